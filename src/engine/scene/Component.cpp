/*
 * Handles a component's enabled switch and passes its timers and routines on to the object's
 * scene. SetEnabled and Object share the awoken_ and enableCalled_ flags, which see to it that
 * OnEnable and OnDisable take turns. Without a scene, the timer and routine calls do nothing or
 * answer false.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While the object is hidden or the component not yet awake, only the flag changes; Object
    // reads enabled_ when it shows the object and calls OnEnable then.
    if (!object_ || !object_->GetScene() || !object_->GetScene()->Activated() ||
        !object_->ActiveInHierarchy() || !awoken_)
        return;
    if (on && !enableCalled_) {
        // Set before the callback, so a SetEnabled made inside it sees the new state.
        enableCalled_ = true;
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    InvokeRepeating(name, std::move(fn), delay, 0);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float firstDelay,
                                float interval) {
    Scene* s = object_ ? object_->GetScene() : nullptr;
    if (!s) return;
    // The due time is absolute: a delay of 3 asked for at clock 12 is stored as 15.
    s->AddTimer(
        {this, object_->LifeToken(), name, std::move(fn), s->Clock() + firstDelay, interval});
}

bool Component::IsInvoking(const std::string& name) const {
    Scene* s = object_ ? object_->GetScene() : nullptr;
    return s && s->HasTimer(this, &name);
}

bool Component::IsInvoking() const {
    Scene* s = object_ ? object_->GetScene() : nullptr;
    return s && s->HasTimer(this, nullptr);
}

void Component::CancelInvoke(const std::string& name) {
    if (Scene* s = object_ ? object_->GetScene() : nullptr) s->CancelTimers(this, &name);
}

void Component::CancelInvoke() {
    if (Scene* s = object_ ? object_->GetScene() : nullptr) s->CancelTimers(this, nullptr);
}

void Component::StartRoutine(Routine r) {
    Scene* s = object_ ? object_->GetScene() : nullptr;
    if (!s || !object_->ActiveInHierarchy()) return;
    // The body runs at once up to its first wait, as a started routine does.
    if (!r.Step(0)) return;
    s->AddRoutine(this, std::move(r));
}

void Component::StopAllRoutines() {
    if (Scene* s = object_ ? object_->GetScene() : nullptr) s->StopRoutines(this);
}

}  // namespace engine
