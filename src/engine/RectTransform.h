#pragma once
// The layout of an interface element inside its parent's rectangle: anchors (0..1 of the
// parent), a pivot, an anchored position and a size delta, in canvas units.
#include "Component.h"
#include "Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle in canvas units (origin bottom left of the canvas, y up).
    Rect CanvasRect() const;
};

}  // namespace engine
