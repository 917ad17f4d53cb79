#pragma once
// Sits on the main camera: fits its size to the screen's shape once before the first
// frame, so phones of any shape see the same world width, and offers a short shake.
#include "core/Singleton.h"

namespace pond {

class GameCamera : public Singleton<GameCamera> {
  public:
    static constexpr float kDesignSize = 9.6f;     // half height of the view, world units
    static constexpr float kDesignAspect = 0.56f;  // width over height of the design screen
    static constexpr float kPadAspect = 0.7f;      // width over height from which a screen is wide

    void Start() override;
    // A short random shake of the camera; does nothing while one runs.
    void Shake();
    bool IsShaking() const { return !_isCanShake; }

  private:
    bool _isCanShake = true;
    float orthographicsize = kDesignSize;
    float init_aspect_ratio = kDesignAspect;
    float screenHeight = 0, screenWidth = 0;
    float fact_aspect_ratio = 0;
};

}  // namespace pond
