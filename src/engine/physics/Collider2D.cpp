/*
 * Keeps a process-wide list of the boxes that take part in contacts and does the geometry for
 * point tests and world rectangles. Construction, SetContacts and destruction keep that list in
 * step with contacts_, and the contact pass walks it through WithContacts. The geometry reads the
 * object's world matrix afresh or takes it from the caller, so nothing is cached here.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Collider2D*>& Registry() {
    // Never destroyed: boxes of objects torn down at exit still take themselves off.
    static auto* boxes = new std::vector<Collider2D*>;
    return *boxes;
}
void Forget(Collider2D* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

Collider2D::Collider2D() {
    Registry().push_back(this);
}

Collider2D::~Collider2D() {
    if (contacts_) Forget(this);
}

void Collider2D::SetContacts(bool on) {
    // Without this return, a repeated call with true would list the box twice.
    if (on == contacts_) return;
    contacts_ = on;
    if (on)
        Registry().push_back(this);
    else
        Forget(this);
}

const std::vector<Collider2D*>& Collider2D::WithContacts() {
    return Registry();
}

bool Collider2D::Live() const {
    const Object* o = GetObject();
    return enabled() && o && o->ActiveInHierarchy() && !o->IsDestroying();
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    Affine m = GetObject()->WorldMatrix();
    if (m.a * m.d - m.b * m.c == 0) return false;  // flattened to nothing
    // Testing in local space turns a rotated box into an upright one. Edges count as inside, and
    // fabs lets a negative size work like a positive one.
    Vec2 local = m.Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= std::fabs(size.x) / 2 &&
           std::fabs(local.y) <= std::fabs(size.y) / 2;
}

Rect Collider2D::WorldBounds(const Affine& m) const {
    Vec2 h = size / 2;
    if (m.b == 0 && m.c == 0) {  // upright: two corners give the same box
        float x0 = m.a * (offset.x - h.x) + m.tx, x1 = m.a * (offset.x + h.x) + m.tx;
        float y0 = m.d * (offset.y - h.y) + m.ty, y1 = m.d * (offset.y + h.y) + m.ty;
        // A negative scale swaps the corners: m.a = -2, size.x = 1 and tx = 10 give x0 = 11 and x1
        // = 9, so x is 9 and the width 2.
        float lx = std::min(x0, x1), ly = std::min(y0, y1);
        return {lx, ly, std::max(x0, x1) - lx, std::max(y0, y1) - ly};
    }
    Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                       offset + Vec2{-h.x, h.y}};
    Vec2 lo = m.Apply(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 p = m.Apply(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
