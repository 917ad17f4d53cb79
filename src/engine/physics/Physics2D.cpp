#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

void CollectLive(Object* o, std::vector<Collider2D*>& out) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    for (auto& c : o->Components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()))
            if (col->enabled()) out.push_back(col);
    for (auto* ch : o->Children()) CollectLive(ch, out);
}

std::vector<Collider2D*> Live(Scene& scene) {
    std::vector<Collider2D*> out;
    for (auto* r : scene.Roots()) CollectLive(r, out);
    return out;
}

int OrderOf(const Collider2D* c) {
    auto* sr = c->GetObject()->GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

// A contact between two colliders, remembered with their objects' life tokens so that a
// destroyed object (or a new one at a reused address) never matches an old contact.
struct Contact {
    Collider2D* a;
    Collider2D* b;
    std::weak_ptr<Life> la, lb;
    bool Same(const Collider2D* x, const Collider2D* y) const {
        if (x == b && y == a) std::swap(x, y);  // tree order may have changed
        if (a != x || b != y) return false;
        auto pa = la.lock(), pb = lb.lock();
        return pa && pb && pa->alive && pb->alive && pa == x->GetObject()->LifeToken() &&
               pb == y->GetObject()->LifeToken();
    }
};

std::unordered_map<const Scene*, std::vector<Contact>>& Contacts() {
    static std::unordered_map<const Scene*, std::vector<Contact>> m;
    return m;
}

bool Overlaps(const Rect& p, const Rect& q) {
    return p.x <= q.x + q.w && q.x <= p.x + p.w && p.y <= q.y + q.h && q.y <= p.y + p.h;
}

void Notify(Collider2D* self, Collider2D* other) {
    Object* o = self->GetObject();
    std::weak_ptr<Life> life = o->LifeToken();
    std::vector<Component*> comps;
    for (auto& c : o->Components()) comps.push_back(c.get());
    for (auto* c : comps) {
        if (life.expired() || !life.lock()->alive) return;
        if (c->enabled()) c->OnTriggerEnter2D(other);
    }
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 world) {
    std::vector<Collider2D*> hits;
    for (auto* c : Live(scene))
        if (c->OverlapPoint(world)) hits.push_back(c);
    // Reverse tree order first, so the stable sort keeps later objects on top within an order.
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(),
                     [](Collider2D* a, Collider2D* b) { return OrderOf(a) > OrderOf(b); });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 world) {
    auto hits = OverlapPointAll(scene, world);
    return hits.empty() ? nullptr : hits.front();
}

void Physics2D::Step(Scene& scene) {
    auto cols = Live(scene);
    std::vector<Rect> bounds;
    bounds.reserve(cols.size());
    for (auto* c : cols) bounds.push_back(c->WorldBounds());

    auto& previous = Contacts()[&scene];
    std::vector<Contact> now;
    std::vector<std::pair<Collider2D*, Collider2D*>> entered;
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D *a = cols[i], *b = cols[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->GetObject() == b->GetObject()) continue;
            if (!Overlaps(bounds[i], bounds[j])) continue;
            now.push_back({a, b, a->GetObject()->LifeToken(), b->GetObject()->LifeToken()});
            bool known = std::any_of(previous.begin(), previous.end(),
                                     [&](const Contact& c) { return c.Same(a, b); });
            if (!known) entered.emplace_back(a, b);
        }
    previous = std::move(now);

    // Handlers may destroy or hide objects: each call checks both are still there.
    for (auto [a, b] : entered) {
        std::weak_ptr<Life> la = a->GetObject()->LifeToken(), lb = b->GetObject()->LifeToken();
        auto alive = [](const std::weak_ptr<Life>& l) {
            auto p = l.lock();
            return p && p->alive;
        };
        if (!alive(la) || !alive(lb)) continue;
        Notify(a, b);
        if (!alive(la) || !alive(lb)) continue;
        Notify(b, a);
    }
}

void Physics2D::Forget(const Scene& scene) {
    Contacts().erase(&scene);
}

}  // namespace engine
