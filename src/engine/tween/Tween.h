#pragma once
// A handle to one animation of the tween service. The service owns the animation; the
// handle only watches it, so a handle may outlive it: once the animation is over (ended,
// killed, or its target object destroyed) every call on the handle does nothing and
// IsActive() reads false. Setters return the handle so they can be chained.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
  public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    // Seconds to wait before starting; the start value is read when the wait ends. Set it
    // before the tween starts and before adding it to a sequence.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease e);
    // n loops (-1: endless). Inside a sequence an endless tween plays once.
    Tween& SetLoops(int n, LoopType type = LoopType::Restart);
    // Binds the animation to an object: it is killed silently when the object goes.
    Tween& SetTarget(Object* o);
    // Runs on the frame time unaffected by Tweens::timeScale (camera zoom, menus).
    Tween& SetIgnoreTimeScale(bool on = true);

    Tween& OnStart(std::function<void()> fn);         // after the delay, once the start is read
    Tween& OnUpdate(std::function<void()> fn);        // after every step
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop
    Tween& OnKill(std::function<void()> fn);          // when it dies, unless its target went first

    // Stops it; complete=true first jumps to the end value and fires OnComplete.
    // A tween inside a sequence is controlled by the sequence: this does nothing.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;   // not yet ended or killed
    bool IsPlaying() const;  // active and not paused
    bool IsNested() const;   // controlled by a sequence
    Object* Target() const;
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // since the start, without the delay

    bool operator==(const Tween& o) const { return Core() == o.Core(); }

  protected:
    friend class Sequence;
    std::shared_ptr<TweenCore> Core() const;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
