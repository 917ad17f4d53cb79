/*
 * Turns anchors, pivot and offsets into a rectangle, given the parent's rectangle. CanvasRectOf
 * climbs to the root canvas, or to the topmost object when there is none, and RectOf resolves each
 * level on the way back down. Nothing is cached here, so a changed field shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The anchors span lo to hi, sizeDelta is added to that span, and the pivot sits at its own
// fraction of it. In a 200 by 100 parent the default fields give lo = hi = (100, 50) and the
// rectangle (50, 0, 100, 100).
Rect RectTransform::RectIn(Rect p) const {
    Vec2 lo{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 hi{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 size = hi - lo + sizeDelta;
    Vec2 at{Lerp(lo.x, hi.x, pivot.x) + anchoredPosition.x,
            Lerp(lo.y, hi.y, pivot.y) + anchoredPosition.y};
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    return CanvasRectOf(GetObject());
}

Vec2 RectTransform::Size() const {
    Rect r = CanvasRect();
    return {r.w, r.h};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With margins of 10 left and 30 right, a parent 200 wide and pivot 0.5, the width is 160 and
    // the offset -10, so the element runs from 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot point sits between the inset edges; offset it so the margins hold.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x,
                        bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

Rect RectTransform::CanvasRectOf(const Object* o) {
    if (!o) return {0, 0, (float)Camera::screenWidth, (float)Camera::screenHeight};
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRoot()) {
        Vec2 s = c->Size();
        return {0, 0, s.x, s.y};
    }
    if (!o->Parent()) {
        // Outside any canvas: lay out against the screen.
        return RectOf(o, {0, 0, (float)Camera::screenWidth, (float)Camera::screenHeight});
    }
    return RectOf(o, CanvasRectOf(o->Parent()));
}

Rect RectTransform::RectOf(const Object* o, Rect parent) {
    // Tested before the RectTransform, so a root canvas ignores its own anchors.
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRoot()) {
        Vec2 s = c->Size();
        return {0, 0, s.x, s.y};
    }
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->RectIn(parent);
    return parent;
}

Vec2 RectTransform::PivotOf(const Object* o) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return {0.5f, 0.5f};
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRoot()) return {0.5f, 0.5f};
    return rt->pivot;
}

Rect RectTransform::PivotRect(const Object* o, Rect r) {
    Vec2 p = PivotOf(o);
    return {-p.x * r.w, -p.y * r.h, r.w, r.h};
}

void RectTransform::Describe(nlohmann::ordered_json& out) {
    // Set first, so an object that is in no scene or not among the collected elements still
    // reports both keys.
    out["rect"] = nullptr;
    out["inView"] = false;
    const Scene* scene = GetObject()->GetScene();
    if (!scene) return;
    for (const auto& e : Canvas::CollectElements(*scene)) {
        if (e.object != GetObject()) continue;
        Rect r = ScreenBounds(e.toScreen, e.local);
        out["rect"] =
            nlohmann::ordered_json::array({DebugState::Round3(r.x), DebugState::Round3(r.y),
                                           DebugState::Round3(r.w), DebugState::Round3(r.h)});
        out["inView"] = !e.clipped || e.clip.Contains(r.Center());
        return;
    }
}

}  // namespace engine
