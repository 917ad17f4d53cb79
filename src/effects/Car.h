#pragma once
// A car driving along the road at the pond's top edge, from one end to the other, then
// again from its start with another picture and speed.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace pond {

class Car : public engine::Component {
  public:
    // The pictures "car1" to "car" + (skinCount - 1), in that order.
    std::vector<engine::TextureRef> skinSprite;
    int skinCount = 1;
    // Starts on the left and drives right, drawn mirrored; otherwise from the right.
    bool isLeft = false;
    // The road's ends and its two lanes: leftward cars keep to one, rightward to the other.
    float edgeX = 38;
    float leftwardLane = 26.5f;
    float rightwardLane = 28.5f;

    void Init();
    int Skin() const { return skin; }
    float Speed() const { return speed; }
    engine::Vec3 Target() const { return target; }
    bool IsMove() const { return isMove; }

    void Start() override;
    void Update() override;

  private:
    int skin = 0;
    float speed = 0;
    engine::Vec3 target;
    bool isMove = false;
};

}  // namespace pond
