#pragma once
// The layout of an interface element inside its parent's rectangle: anchors (0..1 of the
// parent), a pivot, an anchored position and a size delta, in canvas units. The object's
// localScale and localRotation apply around the pivot when the element is drawn and hit.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle in canvas units (origin bottom left of the canvas, y up),
    // before scale and rotation.
    Rect CanvasRect() const;
    // This element's rectangle when its parent's rectangle is `parent`.
    Rect RectIn(Rect parent) const;
    // Width and height in canvas units.
    Vec2 Size() const;

    // Stretches the element over its parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size at an anchor point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    // The rectangle of any object under a canvas: a root canvas covers the whole canvas,
    // an object without a RectTransform covers its parent.
    static Rect CanvasRectOf(const Object* o);
    // The rectangle of `o` inside `parent`, honouring a missing RectTransform.
    static Rect RectOf(const Object* o, Rect parent);
    // The local rectangle relative to the pivot (what scale and rotation act on).
    static Rect PivotRect(const Object* o, Rect canvasRect);
    static Vec2 PivotOf(const Object* o);

    // `rect`: [x, y, w, h] on the screen (null while not shown); `inView`: its centre is
    // inside the scroll view that holds it, or it is in none.
    void Describe(nlohmann::ordered_json& out) override;
};

}  // namespace engine
