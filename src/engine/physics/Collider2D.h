#pragma once
// A box that world taps and trigger contacts find: size and offset in the object's local
// units, following its position, scale and rotation.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{};
    bool isTrigger = false;

    Collider2D();
    ~Collider2D() override;
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;

    // Off for a box that only answers taps: the contact pass never looks at it, so a world
    // full of such boxes costs contacts nothing.
    void SetContacts(bool on);
    bool Contacts() const { return contacts_; }
    // Every box alive that takes part in contacts, in the order they were made.
    static const std::vector<Collider2D*>& WithContacts();

    // Takes part in queries and contacts: enabled and shown, not being destroyed.
    bool Live() const;
    // The point lies inside the box (rotation included).
    bool OverlapPoint(Vec2 world) const;
    // The world rectangle that holds the box.
    Rect WorldBounds() const { return WorldBounds(GetObject()->WorldMatrix()); }
    // The same, given the object's world matrix.
    Rect WorldBounds(const Affine& world) const;

  private:
    bool contacts_ = true;
};

}  // namespace engine
