#pragma once
// The state and clock of one running animation, shared by the tween service (which owns
// it), the handles given to game code (which only observe it) and, for a nested tween,
// the sequence that drives it. Concrete kinds say how to read their start and how to
// show a point of their curve. Internal to the tween service.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop runs start to end again
    Yoyo,     // every other loop runs back from end to start
};

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings ------------------------------------------------------------------------
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Default;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    Ref<Object> target;
    bool hasTarget = false;
    uint64_t seed = 0;  // for kinds that use chance

    // State ---------------------------------------------------------------------------
    bool alive = true;
    bool paused = false;
    bool started = false;         // its delay has passed and its start value was read
    TweenCore* parent = nullptr;  // the sequence that controls it, if any
    double delayElapsed = 0;
    double elapsed = 0;  // since the start, without the delay

    void SetTarget(Object* o) {
        target = Ref<Object>(o);
        hasTarget = o != nullptr;
    }
    bool TargetLost() const { return hasTarget && !target; }
    // Killed, or its target object is gone: nothing more may be called on its behalf.
    bool Gone() const { return !alive || TargetLost(); }
    bool Endless() const { return loops < 0; }
    int LoopCount() const { return loops < 0 ? 1 : (loops == 0 ? 1 : loops); }
    // Time from the start to the end of the last loop (one loop when endless).
    double Span() const { return (double)duration * LoopCount(); }

    // Advances a top-level tween by dt seconds: delay, start, loops, completion.
    void Step(double dt);
    // Moves to `e` seconds after its start (starting it first if needed) and shows it.
    void Goto(double e);
    // Moves a nested tween to `local` seconds after its place in its sequence.
    void GotoInSequence(double local);
    // Jumps to the end, fires the completion callbacks and kills it.
    void Complete();
    // Kills it and its children; silent kills call nothing (their targets are gone).
    void Kill(bool silent);
    // Calls fn on every tween nested inside this one, depth first.
    using ChildFn = std::function<void(const std::shared_ptr<TweenCore>&)>;
    virtual void ForEachChild(const ChildFn& fn) { (void)fn; }

  protected:
    // The pass being shown runs from end to start (odd loops of a yoyo).
    bool reversedPass = false;
    // Reads the start value(s).
    virtual void Begin() {}
    // Shows the curve at eased share `eased` of the way; `linear` is the uneased share.
    virtual void Render(float eased, float linear) = 0;
    // A Restart loop begins again from its start.
    virtual void RestartLoop() {}
    // A new pass through the curve begins (after any loop boundary).
    virtual void NewPass() {}
    virtual void KillChildren(bool silent) { (void)silent; }

  private:
    void Start();
    void RenderLoop(long loop, double frac);
    bool finishing_ = false;
    bool completedPass_ = false;  // nested: completion already reported this pass
    friend class SequenceCore;
};

}  // namespace engine
