#pragma once
// A box that world taps and trigger contacts find: size and offset in the object's local
// units, following its position, scale and rotation.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{};
    bool isTrigger = false;

    // Takes part in queries and contacts: enabled and shown, not being destroyed.
    bool Live() const;
    // The point lies inside the box (rotation included).
    bool OverlapPoint(Vec2 world) const;
    // The world rectangle that holds the box.
    Rect WorldBounds() const { return WorldBounds(GetObject()->WorldMatrix()); }
    // The same, given the object's world matrix.
    Rect WorldBounds(const Affine& world) const;
};

}  // namespace engine
