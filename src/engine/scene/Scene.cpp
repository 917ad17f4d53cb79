/*
 * Creating, searching and tearing down an object tree, and running its frames, comes first here,
 * followed by the static registry that swaps one scene for the next. SceneManager::Frame applies a
 * pending load, advances the global time, then hands dt to Scene::Frame. There one snapshot of
 * live components serves start, update and late update, with timers and routines run in between.
 * Destruction waits in pendingDestroy_ until the last step, so the raw pointers in that snapshot
 * outlast the callbacks using them. Timers and routines carry a weak life token, checked before
 * their owner is used.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/scene/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    DestroyNow();
}

Object* Scene::CreateObject(const std::string& name, Object* parent) {
    if (parent) return parent->CreateChild(name);
    auto o = std::make_unique<Object>(name);
    Object* raw = o.get();
    raw->scene_ = this;
    roots_.push_back(std::move(o));
    rootView_.push_back(raw);
    return raw;
}

// When several roots share the first name, a failed search below one moves on to the next, so
// "A/B" is found even if the first A has no child B.
Object* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* r : rootView_)
        if (r->name == first) {
            if (slash == std::string::npos) return r;
            if (Object* f = r->Find(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

void Scene::Activate() {
    activated_ = true;
    // Iterate a copy, because callbacks run by the activation may create roots and reallocate
    // rootView_.
    std::vector<Object*> roots = rootView_;
    for (auto* r : roots)
        if (r->ActiveSelf()) r->HierarchyActiveChanged(true);
}

void Scene::CollectLive(std::vector<Component*>& out) {
    out.clear();
    // Reversed pushes make the stack yield tree order: roots A (children B, C) and D come out as
    // A, B, C, D. Skipping a hidden object skips its subtree too.
    std::vector<Object*> stack(rootView_.rbegin(), rootView_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() || o->IsDestroying()) continue;
        if (o->framedCount_ > 0)
            for (auto& c : o->components_)
                if (c->framed_) out.push_back(c.get());
        for (auto it = o->childView_.rbegin(); it != o->childView_.rend(); ++it)
            stack.push_back(*it);
    }
}

void Scene::Frame(float dt) {
    clock_ += dt;
    if (beforeUpdate) beforeUpdate(*this);
    CollectLive(scratch_);
    std::vector<Component*> live = scratch_;
    // Enabled state is tested again before each call, since an earlier callback may have hidden
    // the object. Components created during this frame are not in live and wait for the next one.
    for (auto* c : live)
        if (c->IsActiveAndEnabled() && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    for (auto* c : live)
        if (c->IsActiveAndEnabled() && c->started_) c->Update();
    RunTimers();
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& r = routines_[i];
        // A routine whose owner is dead or hidden is dropped, not paused; showing the object again
        // does not resume it.
        if (r.life.expired() || !r.life.lock()->alive ||
            !r.owner->GetObject()->ActiveInHierarchy()) {
            r.r = Routine();
            continue;
        }
        // The body may call AddRoutine and reallocate routines_, so it runs from a local and the
        // slot is looked up again by index. A finished body leaves an empty slot, which erase_if
        // removes.
        Routine body = std::move(r.r);
        if (body.Step(dt)) routines_[i].r = std::move(body);
    }
    std::erase_if(routines_, [](const Running& r) { return r.r.Done(); });
    if (afterUpdate) afterUpdate(dt);
    for (auto* c : live)
        if (c->IsActiveAndEnabled() && c->started_) c->LateUpdate();
    FlushDestroyed();
}

void Scene::AddTimer(Timer t) {
    t.seq = timerSeq_++;
    timers_.push_back(std::move(t));
}

bool Scene::HasTimer(const Component* c, const std::string* name) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == c && (!name || t.name == *name) && !t.life.expired())
            return true;
    return false;
}

void Scene::CancelTimers(const Component* c, const std::string* name) {
    // Timers are only marked here: RunTimers may be holding indices into the list, and it erases
    // them at its end.
    for (auto& t : timers_)
        if (t.owner == c && (!name || t.name == *name)) t.cancelled = true;
}

void Scene::RunTimers() {
    // Fire what is due in due order. Calls may add or cancel timers; the list only grows
    // while firing, so indices stay valid, and new due timers are picked up next round.
    std::vector<size_t> due;
    // Rounds let a repeating timer catch up: due 1.0, interval 0.5 and clock 2.1 fire for 1.0, 1.5
    // and 2.0, then it waits for 2.5.
    for (;;) {
        due.clear();
        for (size_t i = 0; i < timers_.size(); ++i) {
            Timer& t = timers_[i];
            if (!t.cancelled && (t.life.expired() || !t.life.lock()->alive)) t.cancelled = true;
            if (!t.cancelled && t.due <= clock_ + 1e-9) due.push_back(i);
        }
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
            const Timer &x = timers_[a], &y = timers_[b];
            return x.due != y.due ? x.due < y.due : x.seq < y.seq;
        });
        for (size_t i : due) {
            Timer& t = timers_[i];
            // An earlier call in this round may have cancelled this timer or killed its owner.
            if (t.cancelled || t.life.expired() || !t.life.lock()->alive) continue;
            // Copy the function and reschedule before calling it: fn may add timers, which can
            // reallocate the list and invalidate t, or cancel this very timer.
            std::function<void()> fn = t.fn;
            if (t.interval > 0) {
                t.due += t.interval;
                t.seq = timerSeq_++;
            } else {
                t.cancelled = true;
            }
            fn();
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Scene::AddRoutine(Component* c, Routine r) {
    routines_.push_back({c, c->GetObject()->LifeToken(), std::move(r)});
}

void Scene::StopRoutines(const Component* c) {
    for (auto& r : routines_)
        if (r.owner == c) r.r = Routine();
}

static void CallDestroy(Object* o) {
    // Children go first, and the token dies after the object's own handlers. A Ref to the object
    // still works in its OnDestroy, while Refs to its children already read null.
    for (auto* ch : std::vector<Object*>(o->Children())) CallDestroy(ch);
    for (auto& c : o->Components()) {
        if (c->IsActiveAndEnabled()) c->OnDisable();
        c->OnDestroy();
    }
    o->LifeToken()->alive = false;
}

void Scene::FlushDestroyed() {
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy, because OnDestroy may queue more objects and reallocate the list; the index loop
        // reaches those as well. An object already destroyed along with its parent is skipped.
        auto d = pendingDestroy_[i];
        if (d.life.expired() || !d.life.lock()->alive) continue;
        CallDestroy(d.o);
        auto owned = d.o->Detach();  // deleting it deletes the subtree
    }
    pendingDestroy_.clear();
}

void Scene::DestroyNow() {
    // Handlers run for every root before anything is freed. Callbacks and coroutine frames are
    // then released while the components they may point to still exist.
    for (auto* r : std::vector<Object*>(rootView_)) CallDestroy(r);
    timers_.clear();
    routines_.clear();
    roots_.clear();
    rootView_.clear();
    pendingDestroy_.clear();
}

// --- SceneManager ---------------------------------------------------------------------

namespace {
struct Registry {
    std::map<int, std::pair<std::string, SceneManager::Builder>> builders;
    std::unique_ptr<Scene> current;
    int currentIndex = -1;
    int pending = -1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

void SceneManager::Register(int index, std::string name, Builder b) {
    Reg().builders[index] = {std::move(name), std::move(b)};
}

void SceneManager::LoadScene(int index) {
    Reg().pending = index;
}

Scene* SceneManager::Current() {
    return Reg().current.get();
}
int SceneManager::CurrentIndex() {
    return Reg().currentIndex;
}

void SceneManager::Unload() {
    auto& r = Reg();
    if (r.current) {
        if (onSceneUnloading) onSceneUnloading(*r.current);
        r.current.reset();
    }
    r.currentIndex = -1;
}

bool SceneManager::ApplyPending() {
    auto& r = Reg();
    if (r.pending < 0) return false;
    int index = r.pending;
    // Cleared before building, so a LoadScene made by the builder or by Activate stays pending for
    // the next frame.
    r.pending = -1;
    auto it = r.builders.find(index);
    // An unknown index leaves the current scene running, as the lookup comes before Unload.
    if (it == r.builders.end()) return false;
    Unload();
    r.current = std::make_unique<Scene>(it->second.first);
    r.currentIndex = index;
    it->second.second(*r.current);
    r.current->Activate();
    if (onSceneLoaded) onSceneLoaded(*r.current);
    return true;
}

void SceneManager::Frame(float dt) {
    ApplyPending();
    Time::deltaTime = dt;
    Time::time += dt;
    Time::frameCount++;
    if (auto* s = Current()) s->Frame(dt);
}

void SceneManager::Clear() {
    Unload();
    Reg().builders.clear();
    Reg().pending = -1;
}

}  // namespace engine
