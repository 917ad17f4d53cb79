/*
 * Turns an element's rectangle into textured or flat quads, showing either the whole picture or a
 * filled share of it. Draw fits the picture with PictureRect, then issues one DrawPart for full
 * and straight fills or hands the radial case to DrawRadial. DrawPart cuts the texture region
 * matching the piece it is given, so a partial fill uncovers the sprite instead of squashing it.
 * The flat radial pie goes straight to UIRenderer and temporarily replaces the target's clip,
 * which is why the clip in force is passed down.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

Rect UIImage::PictureRect(Rect r) const {
    if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return r;
    float aspect = (float)sprite->Width() / (float)sprite->Height();
    // A rectangle wider than the sprite keeps its height and is centred sideways: 200 by 100 with
    // a square sprite gives 2 > 1, so the width becomes 100 and x moves by 50. The max keeps a
    // zero height from dividing by zero.
    if (r.w / std::max(r.h, 1e-6f) > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void UIImage::DrawPart(RenderTarget& target, const Affine& m, Rect pic, Rect part, Color c) const {
    if (part.w <= 0 || part.h <= 0) return;
    if (!sprite) {
        UIRenderer::DrawQuad(target, m, part, nullptr, {}, c);
        return;
    }
    // Texture rows run top down while pivot space runs bottom up.
    float tw = (float)sprite->Width(), th = (float)sprite->Height();
    // The row offset is measured from the picture's top: the lower half of a 100 high picture at y
    // 0 gives (0 + 100 - 0 - 50) / 100 = 0.5, so reading starts halfway down the texture. Draw has
    // already rejected empty pictures, so the divisors are positive.
    Rect src{(part.x - pic.x) / pic.w * tw, (pic.y + pic.h - part.y - part.h) / pic.h * th,
             part.w / pic.w * tw, part.h / pic.h * th};
    UIRenderer::DrawQuad(target, m, part, sprite.get(), src, c);
}

void UIImage::Draw(RenderTarget& target, const Canvas::Element& e, Color tint,
                   const Rect* clip) const {
    Color c = color * tint;
    if (c.a <= 0) return;
    Rect pic = PictureRect(e.local);
    if (pic.w <= 0 || pic.h <= 0) return;
    float f = filled ? Clamp01(fillAmount) : 1;
    if (f <= 0) return;
    // A full fill is one quad whatever the method, which leaves DrawRadial only the partial fills.
    if (f >= 1) {
        DrawPart(target, e.toScreen, pic, pic, c);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            DrawPart(target, e.toScreen, pic, {pic.x, pic.y, pic.w * f, pic.h}, c);
            break;
        case FillMethod::Vertical:
            DrawPart(target, e.toScreen, pic, {pic.x, pic.y, pic.w, pic.h * f}, c);
            break;
        case FillMethod::Radial360:
            DrawRadial(target, e, pic, c, clip);
            break;
    }
}

void UIImage::DrawRadial(RenderTarget& target, const Canvas::Element& e, Rect pic, Color c,
                         const Rect* clip) const {
    float f = Clamp01(fillAmount);
    Vec2 mid = pic.Center();
    if (sprite) {
        // Quarters clockwise from the top; the quarter in progress grows as a strip from
        // the edge the sweep starts at.
        float hw = pic.w / 2, hh = pic.h / 2;
        Rect quarter[4] = {{mid.x, mid.y, hw, hh},
                           {mid.x, pic.y, hw, hh},
                           {pic.x, pic.y, hw, hh},
                           {pic.x, mid.y, hw, hh}};
        for (int q = 0; q < 4; ++q) {
            // Each quarter takes its share of four: at 0.6 the product is 2.4, so two quarters are
            // whole, the third is 0.4 filled and the fourth ends the loop.
            float part = Clamp01(f * 4 - (float)q);
            if (part <= 0) break;
            Rect r = quarter[q];
            if (part < 1) {
                switch (q) {
                    case 0:
                        r.w *= part;
                        break;
                    case 1:
                        // This quarter grows downward from the middle line, so its origin rises as
                        // its height shrinks. With a height of 40 and a part of 0.25, y moves up
                        // 30 and 10 remain, still touching the middle.
                        r.y += r.h * (1 - part);
                        r.h *= part;
                        break;
                    case 2:
                        r.x += r.w * (1 - part);
                        r.w *= part;
                        break;
                    default:
                        r.h *= part;
                        break;
                }
            }
            DrawPart(target, e.toScreen, pic, r, c);
        }
        return;
    }
    // Flat colour: a pie of thin quads turning clockwise from the top, clipped to the
    // element so their outer ends do not show.
    Rect bounds = ScreenBounds(e.toScreen, pic);
    if (clip) bounds = Intersect(bounds, *clip);
    target.SetClip(&bounds);
    const float step = 5;  // degrees per wedge
    float sweep = 360 * f;
    // Half the diagonal lets the wedges reach the corners.
    float radius = std::sqrt(pic.w * pic.w + pic.h * pic.h) / 2;
    for (float from = 0; from < sweep; from += step) {
        float wedge = std::min(step, sweep - from);
        float bisector = 90 - (from + wedge / 2);  // counter-clockwise from +x
        // Each wedge is a rectangle as wide as its outer end, plus one unit so that neighbours
        // overlap. At radius 100 a full step gives about 8.7 + 1.
        float width = 2 * radius * std::tan(wedge / 2 * 3.14159265f / 180) + 1;
        Affine m = e.toScreen * Affine::TRS(mid, bisector, {1, 1});
        UIRenderer::DrawQuad(target, m, {0, -width / 2, radius, width}, nullptr, {}, c);
    }
    // UIRenderer::Draw sets the clip only when it changes between elements, so the caller's clip
    // must be back in place here.
    target.SetClip(clip);
}

void UIImage::Describe(nlohmann::ordered_json& out) {
    // A bar's own value wins over the picture it fills.
    if (filled && !out.contains("fill")) out["fill"] = DebugState::Round3(fillAmount);
    if (sprite && !out.contains("sprite")) out["sprite"] = sprite->Name();
}

}  // namespace engine
