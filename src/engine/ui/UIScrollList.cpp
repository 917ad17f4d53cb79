/*
 * Scrolls by moving the content's anchored position, with the viewport and content rectangles
 * compared in canvas space. Each scrolling call works out a displacement, applies it through Shift
 * and ends in Clamp, which measures the content afresh and pulls it back within its limits. No
 * scroll position is stored: Range and NormalizedPosition derive it from the rectangles. Without a
 * content object that has a RectTransform, nothing moves and the queries return zero.
 */
#include "engine/ui/UIScrollList.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform* ContentRect(const Ref<Object>& c) {
    Object* o = c.get();
    return o ? o->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform* UIScrollList::CreateContent(float height) {
    Object* c = GetObject()->CreateChild("Content");
    auto* rt = c->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    // With the pivot on the top edge, a change of height moves the bottom edge and the first row
    // stays put.
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, height};
    content = Ref<Object>(c);
    return rt;
}

void UIScrollList::Shift(Vec2 d) {
    if (auto* rt = ContentRect(content)) rt->anchoredPosition += d;
}

Vec2 UIScrollList::Range() const {
    auto* rt = ContentRect(content);
    if (!rt) return {};
    Rect view = RectTransform::CanvasRectOf(GetObject()), c = rt->CanvasRect();
    // Content 500 high in a viewport of 200 can travel 300; content that fits gives 0, never a
    // negative range.
    return {std::max(0.f, c.w - view.w), std::max(0.f, c.h - view.h)};
}

// Only the axes that scroll are held: the other axis keeps whatever layout it was given.
void UIScrollList::Clamp() {
    auto* rt = ContentRect(content);
    if (!rt) return;
    Rect view = RectTransform::CanvasRectOf(GetObject()), c = rt->CanvasRect();
    Vec2 d{};
    // Horizontal: left edge in [view right - width, view left].
    float left = c.x, minLeft = std::min(view.x, view.x + view.w - c.w);
    d.x = std::clamp(left, minLeft, view.x) - left;
    // Vertical: top edge in [view top, view bottom + height].
    float top = c.y + c.h, viewTop = view.y + view.h;
    // Content moves up to reveal its end, so the top edge ranges upward: a viewport from 0 to 200
    // with content 500 high allows 200 to 500.
    float maxTop = std::max(viewTop, view.y + c.h);
    d.y = std::clamp(top, viewTop, maxTop) - top;
    Shift({horizontal ? d.x : 0, vertical ? d.y : 0});
}

void UIScrollList::ScrollBy(Vec2 delta) {
    Shift({horizontal ? delta.x : 0, vertical ? delta.y : 0});
    Clamp();
}

void UIScrollList::ScrollTo(float n) {
    auto* rt = ContentRect(content);
    if (!rt) return;
    n = Clamp01(n);
    Rect view = RectTransform::CanvasRectOf(GetObject()), c = rt->CanvasRect();
    Vec2 range = Range();
    Vec2 d{};
    if (horizontal) d.x = (view.x - n * range.x) - c.x;
    // With the viewport's top at 200 and a range of 300, n = 0.5 puts the content's top at 350.
    if (vertical) d.y = (view.y + view.h + n * range.y) - (c.y + c.h);
    Shift(d);
    Clamp();
}

void UIScrollList::ScrollToIndex(int index) {
    Object* c = content.get();
    if (!c || index < 0 || index >= c->ChildCount()) return;
    Rect view = RectTransform::CanvasRectOf(GetObject());
    Rect item = RectTransform::CanvasRectOf(c->Child(index));
    Vec2 d{};
    if (horizontal) d.x = view.x - item.x;
    if (vertical) d.y = (view.y + view.h) - (item.y + item.h);
    Shift(d);
    // Items near the end stop short of the edge here, because the content may not move past its
    // last position.
    Clamp();
}

Vec2 UIScrollList::NormalizedPosition() const {
    auto* rt = ContentRect(content);
    if (!rt) return {};
    Rect view = RectTransform::CanvasRectOf(GetObject()), c = rt->CanvasRect();
    Vec2 range = Range();
    // Content that fits has no range, so it reports the start instead of dividing by zero.
    return {range.x > 0 ? Clamp01((view.x - c.x) / range.x) : 0,
            range.y > 0 ? Clamp01((c.y + c.h - view.y - view.h) / range.y) : 0};
}

}  // namespace engine
