#pragma once
// A lotus on the water, swaying in one of its two ways, chosen once.
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/Component.h"

namespace pond {

class Lotus : public engine::Component {
  public:
    void Awake() override;
    void Start() override;

  private:
    engine::Ref<engine::SpriteAnimator> animator;
};

}  // namespace pond
