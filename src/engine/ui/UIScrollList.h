#pragma once
// A scrolling viewport: its own rectangle shows a window onto a larger content child.
// Dragging and the wheel move the content, held inside the viewport's edges; whatever
// lies outside the viewport is clipped and cannot be hit.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class RectTransform;

class UIScrollList : public Component {
  public:
    Ref<Object> content;  // a child whose RectTransform is moved
    bool vertical = true;
    bool horizontal = false;
    float wheelStep = 80;  // canvas units per wheel notch

    // Moves the content by delta (canvas units, y up) along the enabled axes, clamped.
    void ScrollBy(Vec2 delta);
    // Keeps the content's edges at or beyond the viewport's; content smaller than the
    // viewport sits at the top (left).
    void Clamp();
    // 0 shows the start (top, left), 1 the end.
    void ScrollTo(float normalized);
    // Brings content child `index` to the top (left) edge, as far as the content allows.
    void ScrollToIndex(int index);
    // Where the view is along each axis: 0 at the start, 1 at the end.
    Vec2 NormalizedPosition() const;
    // How far the content can travel along each axis, canvas units.
    Vec2 Range() const;

    // Makes the usual content: a child "Content" as wide as the viewport and `height`
    // tall, hung from its top edge; rows go inside it.
    RectTransform* CreateContent(float height);

    void Start() override { Clamp(); }

  private:
    void Shift(Vec2 d);
};

}  // namespace engine
