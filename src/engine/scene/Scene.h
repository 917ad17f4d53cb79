#pragma once
// A scene: the roots of an object tree plus the per-frame machinery that drives it
// (start, update, timed calls, routines, late update, deferred destroy).
// SceneManager builds scenes by index from registered builders and swaps them between
// frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& Name() const { return name_; }

    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    const std::vector<Object*>& Roots() const { return rootView_; }
    Object* Find(const std::string& path) const;

    // Every component of class T, hidden objects included, in tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (auto* r : rootView_) r->GetComponentsInChildren(out, true);
        return out;
    }

    // Awake + OnEnable for every shown component, in tree order. Called once the builder
    // has made every object, so creation runs for all before anything starts.
    void Activate();
    bool Activated() const { return activated_; }
    // One frame: start, update, timed calls, routines, late update, destroy.
    void Frame(float dt);
    // Engine services that run inside every frame: contacts before Update, tweens after
    // timed calls and routines, before LateUpdate.
    static inline std::function<void(Scene&)> beforeUpdate;
    static inline std::function<void(float)> afterUpdate;

    // Timed calls ------------------------------------------------------------------
    struct Timer {
        Component* owner;
        std::weak_ptr<Life> life;
        std::string name;
        std::function<void()> fn;
        double due;
        float interval;  // <= 0: once
        bool cancelled = false;
        long seq = 0;
    };
    void AddTimer(Timer t);
    bool HasTimer(const Component* c, const std::string* name) const;
    void CancelTimers(const Component* c, const std::string* name);
    void AddRoutine(Component* c, Routine r);
    void StopRoutines(const Component* c);
    double Clock() const { return clock_; }

    void DestroyNow();  // tears everything down (scene unload)

  private:
    friend class Object;
    void RunTimers();
    void FlushDestroyed();
    void CollectLive(std::vector<Component*>& out);
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Object*> rootView_;
    std::vector<Timer> timers_;
    struct Running {
        Component* owner;
        std::weak_ptr<Life> life;
        Routine r;
    };
    std::vector<Running> routines_;
    struct Doomed {
        Object* o;
        std::weak_ptr<Life> life;
    };
    std::vector<Doomed> pendingDestroy_;
    std::vector<Component*> scratch_;
    double clock_ = 0;
    long timerSeq_ = 0;
    bool activated_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static void Register(int index, std::string name, Builder b);
    // Asks for scene `index` to replace the current one before the next frame.
    static void LoadScene(int index);
    static Scene* Current();
    static int CurrentIndex();
    // Swaps in a requested scene, if any. Returns true when a new scene was built.
    static bool ApplyPending();
    static void Unload();
    static void Frame(float dt);
    static void Clear();  // forget builders and scene (tests)
    // Called after a new scene has been built and activated (the driver, the renderer).
    static inline std::function<void(Scene&)> onSceneLoaded;
    static inline std::function<void(Scene&)> onSceneUnloading;
};

}  // namespace engine
