/*
 * Walks the collected canvas elements in order and draws each one's image, label and hole mask, in
 * that order, so a label lies over its own image. Draw owns the clip state and touches the target
 * only when the clip changes, so whatever draws an element must leave the clip as it found it.
 * DrawQuad is the shared last step for images and labels: it breaks an element's matrix down into
 * the position, size, angle and flip that the render target takes.
 */
#include "engine/ui/UIRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SurfaceTexture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHoleMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

const Texture& UIRenderer::White() {
    static std::shared_ptr<SurfaceTexture> white = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return SurfaceTexture::FromSurface(s, "ui-white");
    }();
    return *white;
}

void UIRenderer::DrawQuad(RenderTarget& target, const Affine& m, Rect r, const Texture* tex,
                          Rect src, Color c) {
    // Flip pivot space to y down so the matrix splits into rotation and positive scales.
    float a = m.a, b = m.b, cc = -m.c, d = -m.d;
    float sx = std::sqrt(a * a + b * b);
    if (sx < 1e-6f) return;
    float sy = (a * d - b * cc) / sx;
    if (std::fabs(sy) < 1e-6f) return;
    float left = r.x, top = -(r.y + r.h);
    bool flipY = sy < 0;
    // A negative sy means the element is mirrored. The size must stay positive, so the mirroring
    // moves into flipY and the top edge is taken from the rectangle's other side.
    if (flipY) {
        sy = -sy;
        top = r.y;
    }
    float angle = std::atan2(b, a) * 180 / 3.14159265f;
    DrawParams p;
    p.dst = {m.tx + left * sx, m.ty + top * sy, r.w * sx, r.h * sy};
    // The pivot is relative to dst and lands on (m.tx, m.ty), so the quad turns about the
    // element's own origin, not its centre.
    p.pivot = {-left * sx, -top * sy};
    p.angle = angle;
    p.flipY = flipY;
    p.tint = c;
    if (!tex) {
        // A plain fill has no angle, so only unrotated flat quads can take this path.
        if (std::fabs(angle) < 1e-3f) {
            target.FillRect(p.dst, c);
            return;
        }
        tex = &White();
        src = {};
    }
    p.src = src;
    target.Draw(*tex, p);
}

void UIRenderer::Draw(const Scene& scene, RenderTarget& target) {
    auto elements = Canvas::CollectElements(scene);
    bool clipped = false;
    Rect clip{};
    for (const auto& e : elements) {
        // An element clipped to nothing is skipped before the clip state is touched.
        if (e.clipped && (e.clip.w <= 0 || e.clip.h <= 0)) continue;
        if (e.clipped != clipped || (e.clipped && !(e.clip == clip))) {
            clipped = e.clipped;
            clip = e.clip;
            target.SetClip(clipped ? &clip : nullptr);
        }
        const Rect* active = clipped ? &clip : nullptr;
        if (auto* img = e.object->GetComponent<UIImage>(); img && img->enabled()) {
            Color tint = e.tint;
            // The button's tint reaches the image only; the label keeps the element's tint.
            if (auto* b = e.object->GetComponent<UIButton>(); b && b->enabled())
                tint = tint * b->GraphicTint();
            img->Draw(target, e, tint, active);
        }
        if (auto* l = e.object->GetComponent<UILabel>(); l && l->enabled())
            l->Draw(target, e, e.tint);
        if (auto* h = e.object->GetComponent<UIHoleMask>(); h && h->enabled())
            h->Draw(target, e, e.tint);
    }
    if (clipped) target.SetClip(nullptr);
}

}  // namespace engine
