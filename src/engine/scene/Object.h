#pragma once
// A node of the scene: name, tag, parent and ordered children, shown or hidden, a local
// transform and the components that give it behaviour. Objects are owned by their parent
// (roots by the scene) and destroyed at the end of the frame in which Destroy was asked.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Collider2D;
class Component;
class Scene;

// A life token shared by an object and everything that must notice its destruction.
struct Life {
    bool alive = true;
};

class alignas(64) Object {
    // What every walk over the tree reads of each object, frame after frame, comes first so
    // that it fills as few cache lines as it can: the shown state, the transform, the
    // children and the first answers of lookups.
    bool activeSelf_ = true;
    bool destroying_ = false;
    mutable int nearCount_ = 0;
    int contactListeners_ = 0;
    int framedCount_ = 0;

  public:
    Vec3 localPosition{};
    Vec3 localScale = Vec3::One();
    float localRotation = 0;  // degrees around z, counter-clockwise

  private:
    std::vector<Object*> childView_;
    struct Found {
        const void* key;
        void* first;  // a T*, already adjusted from the Component*
        bool several;
    };
    // Answers of lookups, forgotten when a component is added.
    mutable std::array<Found, 4> near_{};

  public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";

    // Hierarchy ------------------------------------------------------------
    Object* Parent() const { return parent_; }
    // Moves this object under `p` (nullptr: a root of its scene), appended last.
    // keepWorld keeps the world position, scale and rotation where it can.
    void SetParent(Object* p, bool keepWorld = true);
    const std::vector<Object*>& Children() const { return childView_; }
    int ChildCount() const { return (int)childView_.size(); }
    Object* Child(int i) const { return childView_.at(i); }
    int SiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by path of names joined by '/'.
    Object* Find(const std::string& path) const;
    // Creates a new child object, shown.
    Object* CreateChild(const std::string& childName);
    Scene* GetScene() const { return scene_; }
    std::string Path() const;

    // Shown state --------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    // Transform (localPosition, localScale, localRotation: declared first, above) --------
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float Rotation() const;  // world, degrees

    // Components -----------------------------------------------------------------
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), {Listens<T>(), Framed<T>()});
        return raw;
    }
    // The first component that is a T. Each object remembers its answers per class, so a
    // repeated lookup compares one key per class asked instead of casting every component.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    // Calls fn for every component that is a T, in order.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        const Found& f = Lookup<T>();
        if (!f.several) {
            if (f.first) fn(static_cast<T*>(f.first));
            return;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
    }
    // Every component that is a T, appended in order.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : childView_)
            if (includeHidden || ch->ActiveSelf())
                if (auto* t = ch->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = true) const {
        GetComponents(out);
        for (auto* ch : childView_)
            if (includeHidden || ch->ActiveSelf()) ch->GetComponentsInChildren(out, includeHidden);
    }
    // Some component here has its own OnTriggerEnter2D: contacts of this object are heard.
    bool HearsContacts() const { return contactListeners_ > 0; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Life -----------------------------------------------------------------------
    static void Destroy(Object* o);
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }
    // Calls fn for this object and every descendant, parents first.
    void Walk(const std::function<void(Object*)>& fn);

  private:
    friend class Scene;
    friend class Component;
    // A key per class, unique in the program, compared by address.
    template <class T>
    static inline const char typeKey_ = 0;
    // A member pointer names the class that declares the member: a class that declares
    // (or inherits from a base below Component) its own handler gives its own class, one
    // that inherits the empty default gives Component's.
    template <class C, class M>
    static constexpr bool Overrides(M C::*) {
        return !std::is_same_v<C, Component>;
    }
    // An override that cannot be named from here (not public) counts as one.
    template <class T>
    static constexpr bool Framed() {
        if constexpr (requires {
                          &T::Start;
                          &T::Update;
                          &T::LateUpdate;
                      })
            return Overrides(&T::Start) || Overrides(&T::Update) || Overrides(&T::LateUpdate);
        else
            return true;
    }
    template <class T>
    static constexpr bool Listens() {
        if constexpr (requires { &T::OnTriggerEnter2D; })
            return Overrides(&T::OnTriggerEnter2D);
        else
            return true;
    }
    struct Traits {
        bool hearsContacts;  // has its own OnTriggerEnter2D
        bool framed;         // has its own Start, Update or LateUpdate
    };
    template <class T>
    const Found& Lookup() const {
        const void* key = &typeKey_<T>;
        for (int i = 0; i < nearCount_; ++i)
            if (near_[i].key == key) return near_[i];
        for (const Found& f : far_)
            if (f.key == key) return f;
        Found f{key, nullptr, false};
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (f.first) {
                    f.several = true;
                    break;
                }
                f.first = t;
            }
        if (nearCount_ < (int)near_.size()) return near_[nearCount_++] = f;
        far_.push_back(f);
        return far_.back();
    }
    void ForgetLookups() const {
        nearCount_ = 0;
        far_.clear();
    }
    void Attach(std::unique_ptr<Component> c, Traits traits);
    void SetSceneRecursive(Scene* s);
    void HierarchyActiveChanged(bool nowActive);
    std::unique_ptr<Object> Detach();

    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    mutable std::vector<Found> far_;  // lookups past the first few
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// A handle that reads as null once its object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) life_ = LifeOf(p);
    }
    T* get() const { return (p_ && !life_.expired() && life_.lock()->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

  private:
    static std::weak_ptr<Life> LifeOf(Object* o) { return o->LifeToken(); }
    template <class U>
    static std::weak_ptr<Life> LifeOf(U* c) {
        return c->GetObject()->LifeToken();
    }
    T* p_ = nullptr;
    std::weak_ptr<Life> life_;
};

}  // namespace engine
