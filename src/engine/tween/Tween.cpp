/*
 * Lets game code steer an animation through a weak pointer: each call asks Core() for a live core
 * and falls back to doing nothing, or to false, null or zero, when there is none. Delay, loops,
 * kill, pause and play also check the parent, because a nested tween gets its timing from its
 * sequence; ease, target and callbacks can still be changed.
 */
#include "engine/tween/Tween.h"

namespace engine {

std::shared_ptr<TweenCore> Tween::Core() const {
    // A killed core can stay in the service's list until the Tick ends, so a successful lock is
    // not enough and alive is checked too.
    auto c = core_.lock();
    return (c && c->alive) ? c : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative or NaN delay becomes 0.
    if (auto c = Core(); c && !c->started && !c->parent) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease e) {
    if (auto c = Core()) c->ease = e;
    return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
    if (auto c = Core(); c && !c->parent) {
        c->loops = n < 0 ? -1 : (n == 0 ? 1 : n);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* o) {
    if (auto c = Core()) c->SetTarget(o);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool on) {
    if (auto c = Core()) c->ignoreTimeScale = on;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Core()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Core()) c->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Core()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Core();
    if (!c || c->parent) return;
    // The lost target is tested first, so neither OnComplete nor OnKill runs for a destroyed
    // object, even when complete is true.
    if (c->TargetLost())
        c->Kill(true);
    else if (complete)
        c->Complete();
    else
        c->Kill(false);
}

void Tween::Pause() {
    if (auto c = Core(); c && !c->parent) c->paused = true;
}

void Tween::Play() {
    if (auto c = Core(); c && !c->parent) c->paused = false;
}

bool Tween::IsActive() const {
    auto c = Core();
    return c && !c->TargetLost();
}

bool Tween::IsPlaying() const {
    auto c = Core();
    return c && !c->TargetLost() && !c->paused;
}

bool Tween::IsNested() const {
    auto c = Core();
    return c && c->parent;
}

Object* Tween::Target() const {
    auto c = Core();
    return c ? c->target.get() : nullptr;
}

float Tween::Duration() const {
    auto c = Core();
    return c ? c->duration : 0;
}

float Tween::Elapsed() const {
    auto c = Core();
    return c ? (float)c->elapsed : 0;
}

}  // namespace engine
