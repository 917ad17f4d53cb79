/*
 * Draws the overlay as plain rectangles around the hole instead of cutting it out, and answers
 * whether a point lies in the hole. Draw works in screen space: full-width bands cover the rows
 * before and after the hole, and side pieces fill the rows it crosses. A circle is approximated
 * one pixel row at a time.
 */
#include "engine/ui/UIHoleMask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/DebugState.h"

namespace engine {

bool UIHoleMask::InHole(Vec2 p) const {
    Vec2 d = p - center;
    if (shape == Shape::Circle) return d.x * d.x + d.y * d.y <= radius * radius;
    return std::fabs(d.x) <= halfSize.x && std::fabs(d.y) <= halfSize.y;
}

void UIHoleMask::Draw(RenderTarget& target, const Canvas::Element& e, Color tint) const {
    Color c = color * tint;
    if (c.a <= 0) return;
    const Affine& m = e.toScreen;
    Rect area = ScreenBounds(m, e.local);
    const float right = area.x + area.w, bottom = area.y + area.h;
    // Everything but the rows [top, low) is covered edge to edge; inside them, what lies
    // left and right of the hole.
    auto band = [&](float y0, float y1) {
        y0 = std::max(y0, area.y);
        y1 = std::min(y1, bottom);
        if (y1 > y0) target.FillRect({area.x, y0, area.w, y1 - y0}, c);
    };
    auto sides = [&](float y0, float y1, float x0, float x1) {
        // Clamping copes with a hole outside the area: off the left edge both ends become area.x,
        // and the second fill covers the whole row.
        x0 = std::clamp(x0, area.x, right);
        x1 = std::clamp(x1, area.x, right);
        if (x0 > area.x) target.FillRect({area.x, y0, x0 - area.x, y1 - y0}, c);
        if (x1 < right) target.FillRect({x1, y0, right - x1, y1 - y0}, c);
    };
    Vec2 at = m.Apply(center);
    // The lengths of the transformed axes give the scale alone, whatever the rotation.
    float kx = std::sqrt(m.a * m.a + m.b * m.b), ky = std::sqrt(m.c * m.c + m.d * m.d);
    if (shape == Shape::Rect) {
        float hx = halfSize.x * kx, hy = halfSize.y * ky;
        float top = std::clamp(at.y - hy, area.y, bottom),
              low = std::clamp(at.y + hy, area.y, bottom);
        // An empty hole, or one wholly before or after the area's rows, leaves a solid overlay.
        if (hx <= 0 || hy <= 0 || low <= top) return band(area.y, bottom);
        band(area.y, top);
        sides(top, low, at.x - hx, at.x + hx);
        band(low, bottom);
        return;
    }
    float rx = radius * kx, ry = radius * ky;
    if (rx <= 0 || ry <= 0) return band(area.y, bottom);
    // Whole pixel rows, so that neighbouring rows neither overlap nor leave a seam.
    float top = std::clamp(std::floor(at.y - ry), std::floor(area.y), bottom);
    float low = std::clamp(std::ceil(at.y + ry), top, bottom);
    band(area.y, top);
    for (float y = top; y < low; ++y) {
        float y1 = std::min(y + 1, low);
        // The width is taken at the row's middle. With at.y 10.5 and ry 2, rows 8 to 12 are
        // visited: row 8 gives dy -1 and is filled whole, row 9 gives -0.5 and a half width of
        // about 0.866 rx.
        float dy = (y + (y1 - y) / 2 - at.y) / ry;
        if (std::fabs(dy) >= 1) {
            band(y, y1);
            continue;
        }
        float half = rx * std::sqrt(1 - dy * dy);
        // top is rounded down and may lie before area.y, so the first row is cut to the area.
        sides(std::max(y, area.y), y1, at.x - half, at.x + half);
    }
    band(low, bottom);
}

void UIHoleMask::Describe(nlohmann::ordered_json& out) {
    auto& o = out["mask"];
    o["shape"] = shape == Shape::Circle ? "circle" : "rect";
    o["center"] = {DebugState::Round3(center.x), DebugState::Round3(center.y)};
    if (shape == Shape::Circle)
        o["radius"] = DebugState::Round3(radius);
    else
        o["halfSize"] = {DebugState::Round3(halfSize.x), DebugState::Round3(halfSize.y)};
    o["blocking"] = blocking;
}

}  // namespace engine
