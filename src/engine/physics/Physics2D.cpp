#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

void CollectLive(Object* o, std::vector<Collider2D*>& out) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    size_t from = out.size();
    o->GetComponents(out);
    out.erase(std::remove_if(out.begin() + (long)from, out.end(),
                             [](Collider2D* c) { return !c->enabled(); }),
              out.end());
    for (auto* ch : o->Children()) CollectLive(ch, out);
}

void Live(Scene& scene, std::vector<Collider2D*>& out) {
    out.clear();
    for (auto* r : scene.Roots()) CollectLive(r, out);
}

int OrderOf(const Collider2D* c) {
    auto* sr = c->GetObject()->GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

bool Alive(const std::weak_ptr<Life>& l) {
    auto p = l.lock();
    return p && p->alive;
}

// A contact between two colliders, remembered with their objects' life tokens so that a
// destroyed object (or a new one at a reused address) never matches an old contact. The
// pair is keyed by address, lower first, since tree order may change between frames.
struct PairKey {
    const Collider2D* lo;
    const Collider2D* hi;
    PairKey(const Collider2D* a, const Collider2D* b)
        : lo(std::less<>()(a, b) ? a : b), hi(std::less<>()(a, b) ? b : a) {}
    bool operator==(const PairKey&) const = default;
};
struct PairHash {
    size_t operator()(const PairKey& k) const {
        size_t h = std::hash<const void*>()(k.lo);
        return h ^ (std::hash<const void*>()(k.hi) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
struct Lives {
    std::weak_ptr<Life> lo, hi;
    bool Match(const PairKey& k) const {
        auto pl = lo.lock(), ph = hi.lock();
        return pl && ph && pl->alive && ph->alive && pl == k.lo->GetObject()->LifeToken() &&
               ph == k.hi->GetObject()->LifeToken();
    }
};
using ContactSet = std::unordered_map<PairKey, Lives, PairHash>;

std::unordered_map<const Scene*, ContactSet>& Contacts() {
    static std::unordered_map<const Scene*, ContactSet> m;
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
        if (!Alive(life)) return;
        if (c->enabled()) c->OnTriggerEnter2D(other);
    }
}

struct Body {
    Collider2D* collider;
    Object* object;
    Rect bounds;
    bool trigger;
    bool heard;
    // Can start a contact that someone hears: a trigger, or a box whose object listens.
    bool Keen() const { return trigger || heard; }
};

// Sibling indices from the scene's roots down: sorting by it gives tree order.
void TreePath(const Object* o, std::vector<int>& path) {
    path.clear();
    for (; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
}

// The live colliders that take part in contacts, in tree order, with their world boxes.
// They come from the list of such boxes, so boxes that only answer taps cost nothing.
void CollectBodies(const Scene& scene, std::vector<Body>& out) {
    static std::vector<std::pair<std::vector<int>, size_t>> order;
    static std::vector<Body> found;
    found.clear();
    for (Collider2D* c : Collider2D::WithContacts()) {
        Object* o = c->GetObject();
        if (!o || o->GetScene() != &scene || !c->enabled()) continue;
        bool live = true;
        for (const Object* p = o; p && live; p = p->Parent())
            live = p->ActiveSelf() && !p->IsDestroying();
        if (!live) continue;
        Body& b = found.emplace_back();
        b.collider = c;
        b.object = o;
        b.bounds = c->WorldBounds(o->WorldMatrix());
        b.trigger = c->isTrigger;
        b.heard = o->HearsContacts();
    }
    order.resize(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        TreePath(found[i].object, order[i].first);
        order[i].second = i;
    }
    // Boxes of one object keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    out.clear();
    for (const auto& [path, i] : order) out.push_back(found[i]);
}

// The overlapping pairs (i < j in tree order) with a trigger on one side and a listener on
// either. Sort and sweep: only keen boxes can take part in such a pair, and they are few,
// so they are sorted by left edge and every box sweeps the stretch of them it could touch.
void HeardPairs(const std::vector<Body>& bodies, std::vector<std::pair<uint32_t, uint32_t>>& out) {
    out.clear();
    static std::vector<uint32_t> keen;
    keen.clear();
    float widest = 0;
    Rect reach{};  // holds every keen box
    for (uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].Keen()) {
            const Rect& r = bodies[i].bounds;
            float x1 = keen.empty() ? r.x + r.w : std::max(reach.x + reach.w, r.x + r.w);
            float y1 = keen.empty() ? r.y + r.h : std::max(reach.y + reach.h, r.y + r.h);
            reach.x = keen.empty() ? r.x : std::min(reach.x, r.x);
            reach.y = keen.empty() ? r.y : std::min(reach.y, r.y);
            reach.w = x1 - reach.x;
            reach.h = y1 - reach.y;
            keen.push_back(i);
            widest = std::max(widest, r.w);
        }
    if (keen.empty()) return;
    std::sort(keen.begin(), keen.end(),
              [&](uint32_t a, uint32_t b) { return bodies[a].bounds.x < bodies[b].bounds.x; });
    for (uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& p = bodies[i];
        if (!p.Keen() && !Overlaps(p.bounds, reach)) continue;
        // Boxes no wider than `widest` that end before p's left edge start before this.
        auto first = std::partition_point(keen.begin(), keen.end(), [&](uint32_t k) {
            return bodies[k].bounds.x + widest < p.bounds.x;
        });
        float right = p.bounds.x + p.bounds.w;
        for (auto it = first; it != keen.end() && bodies[*it].bounds.x <= right; ++it) {
            uint32_t j = *it;
            if (j == i || (p.Keen() && j < i)) continue;  // keen pairs: from the first only
            const Body& q = bodies[j];
            if (!p.trigger && !q.trigger) continue;
            if (!p.heard && !q.heard) continue;
            if (p.object == q.object) continue;
            if (!Overlaps(p.bounds, q.bounds)) continue;
            out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(out.begin(), out.end());
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 world) {
    std::vector<Collider2D*> live, hits;
    Live(scene, live);
    for (auto* c : live)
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
    // Kept between frames so that a frame allocates nothing once they have grown.
    static std::vector<Body> bodies;
    static std::vector<std::pair<uint32_t, uint32_t>> pairs;
    static std::vector<std::pair<Collider2D*, Collider2D*>> entered;
    bodies.clear();
    CollectBodies(scene, bodies);
    HeardPairs(bodies, pairs);

    ContactSet& previous = Contacts()[&scene];
    ContactSet now;
    entered.clear();
    for (auto [i, j] : pairs) {
        Collider2D *a = bodies[i].collider, *b = bodies[j].collider;
        PairKey key(a, b);
        auto it = previous.find(key);
        if (it == previous.end() || !it->second.Match(key)) entered.emplace_back(a, b);
        now.emplace(key, Lives{key.lo->GetObject()->LifeToken(), key.hi->GetObject()->LifeToken()});
    }
    previous = std::move(now);

    // Handlers may destroy or hide objects: each call checks both are still there. They
    // may also step physics again, so the list is copied out of the shared scratch.
    auto calls = entered;
    for (auto [a, b] : calls) {
        std::weak_ptr<Life> la = a->GetObject()->LifeToken(), lb = b->GetObject()->LifeToken();
        if (!Alive(la) || !Alive(lb)) continue;
        Notify(a, b);
        if (!Alive(la) || !Alive(lb)) continue;
        Notify(b, a);
    }
}

void Physics2D::Forget(const Scene& scene) {
    Contacts().erase(&scene);
}

}  // namespace engine
