#pragma once
// Cycles the picture of the UIImage on the same object through a list of frames (the
// loading screen's little animations).
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class UIFrameAnimation : public Component {
  public:
    std::vector<TextureRef> frames;
    float fps = 6;
    void OnEnable() override;
    void Update() override;
    int Frame() const { return frame_; }

  private:
    void Apply();
    float clock_ = 0;
    int frame_ = 0;
};

}  // namespace engine
