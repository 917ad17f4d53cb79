#pragma once
// A dark overlay over its element's rectangle with one clear hole, a circle or a
// rectangle, and a tap filter: while it blocks, a press lands on the overlay unless it is
// inside the pass rectangle, where it reaches whatever lies beneath. The hole and the
// pass rectangle are in the element's pivot space (canvas units, y up). The overlay is
// drawn upright: rotation of the element is not honoured.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class RenderTarget;

class UIHoleMask : public Component {
  public:
    enum class Shape { Rect, Circle };
    Color color{0, 0, 0, 0.6f};
    Shape shape = Shape::Circle;
    Vec2 center{};
    float radius = 0;  // a circle's
    Vec2 halfSize{};   // a rectangle's half width and half height
    bool blocking = false;
    Rect passRect{};

    bool InHole(Vec2 local) const;
    bool Blocks(Vec2 local) const { return blocking && !passRect.Contains(local); }
    void Draw(RenderTarget& target, const Canvas::Element& e, Color tint) const;
    // `mask`: shape, center, radius or half size, blocking.
    void Describe(nlohmann::ordered_json& out) override;
};

}  // namespace engine
