#pragma once
// A butterfly wandering over the pond: legs of a random speed to random points of its area,
// each lasting 21 to 31 count-down steps of a second, then a new leg.
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace pond {

class Butterfly : public engine::Component {
  public:
    // Where legs may go, in the parent's space.
    engine::Rect area{-30, -15, 60, 30};

    void Init();
    engine::Vec3 Target() const { return target; }
    float Speed() const { return speed; }
    float MoveTime() const { return moveTime; }
    bool IsMove() const { return isMove; }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Vec3 RandomPoint() const;

    engine::Ref<engine::SpriteAnimator> animator;
    float speed = 0;
    engine::Vec3 target;
    float timer = 0;
    float moveTime = 0;
    bool isMove = false;
};

}  // namespace pond
