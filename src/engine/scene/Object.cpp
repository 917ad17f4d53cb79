/*
 * Keeps the object tree: who owns whom, where each object stands in the world and whether it is
 * shown. A place in the tree is stored twice, in an owning unique_ptr list and in a raw pointer
 * view of the same order, held by the parent or, for roots, by the scene; a change must update
 * both. World values are not cached but computed from the parent chain on each call. SetActive,
 * SetParent and Attach lead to component callbacks, which may themselves change the tree.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

Object::Object(std::string n) : name(std::move(n)) {}

// The life token is marked dead first, so whoever holds it can tell the object is going while its
// children, and after them its own components, are torn down.
Object::~Object() {
    life_->alive = false;
    ForgetLookups();
    children_.clear();
    components_.clear();
}

int Object::SiblingIndex() const {
    // A free object looks in its own child list, does not find itself there and reports 0.
    const auto& list = parent_ ? parent_->childView_ : (scene_ ? scene_->rootView_ : childView_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : (int)(it - list.begin());
}

void Object::SetSiblingIndex(int i) {
    auto reorder = [&](std::vector<std::unique_ptr<Object>>& own, std::vector<Object*>& view) {
        auto it = std::find_if(own.begin(), own.end(), [&](auto& u) { return u.get() == this; });
        if (it == own.end()) return;
        auto self = std::move(*it);
        own.erase(it);
        // Clamped after the removal, so i is the final index: in [A, B, C], moving A to 1 gives
        // [B, A, C], and a large i means last.
        int at = std::clamp(i, 0, (int)own.size());
        own.insert(own.begin() + at, std::move(self));
        view.clear();
        for (auto& u : own) view.push_back(u.get());
    };
    if (parent_)
        reorder(parent_->children_, parent_->childView_);
    else if (scene_)
        reorder(scene_->roots_, scene_->rootView_);
}

// Hands ownership to the caller, so dropping the result deletes the object. Null means no list
// held it. scene_ keeps its old value.
std::unique_ptr<Object> Object::Detach() {
    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& own, std::vector<Object*>& view) {
        auto it = std::find_if(own.begin(), own.end(), [&](auto& u) { return u.get() == this; });
        if (it == own.end()) return;
        self = std::move(*it);
        own.erase(it);
        view.erase(std::find(view.begin(), view.end(), this));
    };
    if (parent_)
        take(parent_->children_, parent_->childView_);
    else if (scene_)
        take(scene_->roots_, scene_->rootView_);
    parent_ = nullptr;
    return self;
}

static void Decompose(const Affine& m, Vec3& pos, float& rot, Vec3& scale, float z) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float det = m.a * m.d - m.b * m.c;
    // Taking sy from the determinant puts any mirroring on y: a scale of {-1, 1} comes back as {1,
    // -1} with half a turn. Shear, which a turned child under an uneven scale can have, is lost.
    float sy = sx != 0 ? det / sx : 0;
    rot = std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
    // Snaps rounding noise to exactly 0, on which the upright shortcuts in TRS and WorldRenderer
    // depend.
    if (std::fabs(rot) < 1e-4f) rot = 0;
    pos = {m.tx, m.ty, z};
    scale = {sx, sy, scale.z};
}

void Object::SetParent(Object* p, bool keepWorld) {
    if (p == parent_ || p == this) return;
    for (Object* q = p; q; q = q->parent_)
        if (q == this) return;  // would make a cycle
    // These three must be read before the move, since they depend on the old parent chain.
    bool wasActive = ActiveInHierarchy();
    Affine world = WorldMatrix();
    float worldZ = Position().z;
    auto self = Detach();
    if (!self) self.reset(this);  // a free object becomes owned by its new place
    // Without a new parent the object keeps its scene and becomes the last root there.
    Scene* s = p ? p->scene_ : scene_;
    if (p) {
        parent_ = p;
        p->childView_.push_back(this);
        p->children_.push_back(std::move(self));
    } else if (s) {
        s->rootView_.push_back(this);
        s->roots_.push_back(std::move(self));
    } else {
        // With neither parent nor scene the object stays free, so the pointer must let go without
        // deleting it.
        self.release();
    }
    if (s != scene_) SetSceneRecursive(s);
    if (keepWorld) {
        // Solves parent * local = world for local. Under an upright parent at x 3 with scale 2, a
        // world x of 7 becomes local x (7 - 3) / 2 = 2.
        Affine local = (p ? p->WorldMatrix().Inverse() : Affine{}) * world;
        float pz = p ? p->Position().z : 0;
        Decompose(local, localPosition, localRotation, localScale, worldZ - pz);
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && scene_ && scene_->Activated()) HierarchyActiveChanged(nowActive);
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto* c : childView_) c->SetSceneRecursive(s);
}

// The path starts below this object and leaves out its own name. Among siblings of the same name
// the first wins, with no second try if the rest of the path fails under it.
Object* Object::Find(const std::string& path) const {
    const Object* at = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (auto* c : at->childView_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(at);
}

// No callbacks run here: the new object has no components yet, and Attach wakes them as they are
// added.
Object* Object::CreateChild(const std::string& childName) {
    auto o = std::make_unique<Object>(childName);
    Object* raw = o.get();
    raw->parent_ = this;
    raw->scene_ = scene_;
    children_.push_back(std::move(o));
    childView_.push_back(raw);
    return raw;
}

std::string Object::Path() const {
    std::string p = name;
    for (Object* q = parent_; q; q = q->parent_) p = q->name + "/" + p;
    return p;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = on;
    bool now = ActiveInHierarchy();
    // Only a change of the effective state counts; switching on a child of a hidden parent stores
    // the flag and calls nothing.
    if (was != now && scene_ && scene_->Activated()) HierarchyActiveChanged(now);
}

void Object::HierarchyActiveChanged(bool nowActive) {
    // Callbacks may destroy this object or change its lists, hence the weak life token and the
    // copied lists in the loops below.
    std::weak_ptr<Life> life = life_;
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (auto* c : comps) {
        if (life.expired() || activeSelf_ != nowActive) return;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have disabled the component or hidden the object, so both are checked
            // again before OnEnable.
            if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (scene_) scene_->StopRoutines(c);
        }
    }
    std::vector<Object*> kids = childView_;
    for (auto* ch : kids)
        if (!life.expired() && ch->activeSelf_ && ActiveInHierarchy() == nowActive)
            ch->HierarchyActiveChanged(nowActive);
}

void Object::Attach(std::unique_ptr<Component> c, Traits traits) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->framed_ = traits.framed;
    if (traits.framed) ++framedCount_;
    components_.push_back(std::move(c));
    ForgetLookups();
    if (traits.hearsContacts) ++contactListeners_;
    // On an object already shown in an activated scene, Awake and OnEnable run before Attach
    // returns; otherwise the component is only stored.
    if (scene_ && scene_->Activated() && ActiveInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->enableCalled_ && ActiveInHierarchy()) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
}

Affine Object::LocalMatrix() const {
    return Affine::TRS(localPosition.xy(), localRotation, {localScale.x, localScale.y});
}

Affine Object::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Climbs to the root, putting each ancestor on the left, so the cost grows with the depth of
    // the object.
    for (const Object* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Object::Position() const {
    Affine m = WorldMatrix();
    float z = 0;
    // Depth takes no part in the matrix: the z values add up along the chain, untouched by scale.
    for (const Object* o = this; o; o = o->parent_) z += o->localPosition.z;
    return {m.tx, m.ty, z};
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Under an upright parent at {10, 0} with scale 2, world x 14 is stored as local x 2.
    Vec2 l = parent_->WorldMatrix().Inverse().Apply(world.xy());
    localPosition = {l.x, l.y, world.z - parent_->Position().z};
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a turned object
// under an uneven scale.
Vec3 Object::LossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// The plain sum can pass 360 degrees, and a mirrored parent does not reverse the angles below it.
float Object::Rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

void Object::Destroy(Object* o) {
    if (!o || o->destroying_) return;
    // Set first, so a second call cannot queue the object twice. In a scene the deletion is left
    // to the pending list; a free root is deleted at once and must not be used after the call.
    o->destroying_ = true;
    if (o->scene_)
        o->scene_->pendingDestroy_.push_back({o, o->life_});
    else if (!o->parent_)
        delete o;
}

void Object::Walk(const std::function<void(Object*)>& fn) {
    fn(this);
    // Copied after fn has run on this object, so children it added are visited while later changes
    // to the list do not upset the loop. The copied pointers still need those children to stay
    // alive.
    std::vector<Object*> kids = childView_;
    for (auto* c : kids) c->Walk(fn);
}

}  // namespace engine
