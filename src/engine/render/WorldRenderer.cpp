/*
 * Turns a scene's object tree into draw calls on a render target. Draw clears the target, derives
 * the world-to-pixel mapping from the camera, has Collect gather the shown sprites and playing
 * puffs, and sorts them. Each picture or particle then goes through Project, which either fills in
 * the draw parameters or reports that there is nothing to draw on the target. items_ holds raw
 * pointers into the scene, so it is refilled before each use.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticlePuff.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// The camera's world-to-pixel mapping for this target's size.
struct View {
    Vec2 center;
    float ppu;  // pixels per world unit
    float w, h;
    Vec2 ToScreen(Vec2 p) const {
        // World y grows upward and pixel y downward, so y is subtracted from the middle: with ppu
        // 100, h 1000 and the centre at 0, world y 2 lands on pixel 300.
        return {(p.x - center.x) * ppu + w / 2, h / 2 - (p.y - center.y) * ppu};
    }
};

struct Quad {
    Vec2 origin;     // world point of the pivot
    Vec2 size;       // world units, signed by scale
    Vec2 pivot;      // fraction from the bottom left
    float rotation;  // degrees, counter-clockwise
    bool flipX, flipY;
};

// Places a quad on the target; false when it lies wholly outside.
bool Project(const View& v, const Quad& q, DrawParams& out) {
    float w = std::fabs(q.size.x) * v.ppu, h = std::fabs(q.size.y) * v.ppu;
    // A zero scale or size leaves nothing to draw; the caller counts it as culled.
    if (w <= 0 || h <= 0) return false;
    // A negative scale mirrors the picture around the pivot.
    float px = q.size.x < 0 ? 1 - q.pivot.x : q.pivot.x;
    float py = q.size.y < 0 ? 1 - q.pivot.y : q.pivot.y;
    Vec2 s = v.ToScreen(q.origin);
    // The pivot is a fraction from the bottom, pixels count from the top: py 0.25 on a quad 80
    // pixels high is 60 pixels down.
    Vec2 pivotPx{px * w, (1 - py) * h};
    // Rotation keeps every corner within this radius of the pivot.
    float reach =
        std::sqrt(std::max(pivotPx.x, w - pivotPx.x) * std::max(pivotPx.x, w - pivotPx.x) +
                  std::max(pivotPx.y, h - pivotPx.y) * std::max(pivotPx.y, h - pivotPx.y));
    // An upright quad is tested by its exact edges. A turned one is tested by the reach around its
    // pivot, which may keep a quad just outside but does not drop a visible one.
    if (q.rotation == 0) {
        if (s.x - pivotPx.x > v.w || s.x - pivotPx.x + w < 0 || s.y - pivotPx.y > v.h ||
            s.y - pivotPx.y + h < 0)
            return false;
    } else if (s.x + reach < 0 || s.x - reach > v.w || s.y + reach < 0 || s.y - reach > v.h) {
        return false;
    }
    out.dst = {s.x - pivotPx.x, s.y - pivotPx.y, w, h};
    out.pivot = pivotPx;
    out.angle = -q.rotation;  // counter-clockwise in the world is clockwise on a y-down screen
    // A flip and a negative scale on the same axis cancel out. The sign has to travel in the flags
    // because w and h are already positive.
    out.flipX = q.flipX != (q.size.x < 0);
    out.flipY = q.flipY != (q.size.y < 0);
    return true;
}

}  // namespace

void WorldRenderer::Collect(Object* o) {
    // Returning here skips the whole subtree, not just this object.
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    for (auto& c : o->Components()) {
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
            if (sr->Shown())
                items_.push_back({sr->sortingOrder, 0, (int)items_.size(), sr, nullptr});
        } else if (auto* pp = dynamic_cast<ParticlePuff*>(c.get())) {
            if (pp->enabled() && pp->IsPlaying())
                items_.push_back({pp->sortingOrder, 0, (int)items_.size(), nullptr, pp});
        }
    }
    for (auto* ch : o->Children()) Collect(ch);
}

void WorldRenderer::Draw(Scene& scene, Camera& camera, RenderTarget& target) {
    drawn_ = culled_ = 0;
    target.Clear(camera.background);
    float th = (float)target.Height();
    if (th <= 0 || camera.orthographicSize <= 0) return;
    // orthographicSize is half the view height, so a target 1000 pixels high at size 5 gets 100
    // pixels per unit.
    View v{camera.Center(), th / (2 * camera.orthographicSize), (float)target.Width(), th};

    items_.clear();
    for (auto* r : scene.Roots()) Collect(r);
    // Position walks the parent chain, so it is read once per item here and not in each
    // comparison.
    if (sortByY)
        for (auto& it : items_)
            it.y = (it.sprite ? it.sprite->GetObject() : it.puff->GetObject())->Position().y;
    std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (sortByY && a.y != b.y) return a.y > b.y;
        // std::sort may swap equal elements; seq, the place in the tree walk, keeps ties in a
        // steady order from frame to frame.
        return a.seq < b.seq;
    });

    for (const Item& it : items_) {
        if (it.sprite) {
            const SpriteRenderer& sr = *it.sprite;
            const Object& o = *sr.GetObject();
            Vec3 scale = o.LossyScale();
            Vec2 size = sr.DrawSize();
            Quad q{o.Position().xy(), {size.x * scale.x, size.y * scale.y},
                   sr.pivot,          o.Rotation(),
                   sr.flipX,          sr.flipY};
            DrawParams p;
            p.tint = sr.color;
            if (!Project(v, q, p)) {
                ++culled_;
                continue;
            }
            target.Draw(*sr.sprite, p);
            ++drawn_;
            continue;
        }
        const ParticlePuff& pp = *it.puff;
        const Object& o = *pp.GetObject();
        Vec3 scale = o.LossyScale();
        Vec2 origin = o.Position().xy();
        float k = pp.Scale();
        Color tint = pp.color;
        // Alpha() replaces the alpha of the puff's colour, it does not multiply it.
        tint.a = pp.Alpha();
        for (int i = 0; i < (int)pp.Particles().size(); ++i) {
            Vec2 off = pp.Offset(i);
            // Offsets follow the object's scale with its sign but not its rotation, while fabs
            // keeps the particle pictures themselves unmirrored.
            Quad q{origin + Vec2{off.x * scale.x, off.y * scale.y},
                   {pp.particleSize.x * k * std::fabs(scale.x),
                    pp.particleSize.y * k * std::fabs(scale.y)},
                   {0.5f, 0.5f},
                   pp.Angle(i),
                   false,
                   false};
            DrawParams p;
            p.tint = tint;
            if (!Project(v, q, p)) {
                ++culled_;
                continue;
            }
            if (pp.sprite)
                target.Draw(*pp.sprite, p);
            else
                target.FillRect(p.dst, tint);
            ++drawn_;
        }
    }
}

}  // namespace engine
