#pragma once
// A bubble rising through the mini-game's water, for looks only.
#include "engine/scene/Component.h"

namespace pond {

class Bubbles : public engine::Component {
  public:
    static constexpr char kTag[] = "Bubbles";
    bool isMove = false;
    float speed = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace pond
