/*
 * Turns elapsed time into points of a curve and fires the callbacks on the way. Step drives
 * top-level tweens and GotoInSequence nested ones; both lead to Goto, which crosses loop
 * boundaries and reports completion. Callbacks can kill the tween or destroy its target, so Gone()
 * is tested after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times summed in floating point land a hair short of round durations.
constexpr double kEps = 1e-6;
}  // namespace

void TweenCore::Start() {
    started = true;
    Begin();
    if (Gone()) return;
    if (onStart) onStart();
}

void TweenCore::RenderLoop(long loop, double frac) {
    // Odd yoyo loops are mirrored before easing, so the way back retraces the same curve: loop 1
    // at frac 0.25 shows position 0.75.
    reversedPass = loopType == LoopType::Yoyo && (loop & 1);
    double pos = reversedPass ? 1 - frac : frac;
    Render(EaseAt(ease, (float)pos), (float)pos);
}

void TweenCore::Step(double dt) {
    if (!started) {
        double need = delay - delayElapsed;
        if (dt < need - kEps) {
            delayElapsed += dt;
            return;
        }
        delayElapsed = delay;
        // Time left over from the delay goes into the animation: with 0.1 s to wait and dt 0.25,
        // it moves on by 0.15.
        dt = std::max(0.0, dt - need);
        Start();
        if (Gone()) return;
    }
    Goto(elapsed + dt);
}

void TweenCore::Goto(double e) {
    if (!started) {
        Start();
        if (Gone()) return;
    }
    const bool endless = Endless();
    const long n = LoopCount();
    const double span = Span();
    if (e < 0) e = 0;
    if (!endless && e >= span - kEps) e = span;
    const bool forward = e > elapsed || duration <= 0;
    if (duration <= 0) {
        RenderLoop(endless ? 0 : n - 1, 1);
    } else {
        auto loopOf = [&](double x, double& frac) -> long {
            // The end belongs to the last loop: with duration 2 and 3 loops, 6 gives loop 2 at
            // share 1, not loop 3 at 0.
            if (!endless && x >= span) {
                frac = 1;
                return n - 1;
            }
            long k = (long)std::floor(x / duration);
            frac = std::clamp((x - k * (double)duration) / duration, 0.0, 1.0);
            return k;
        };
        double pf = 0, nf = 0;
        long pl = loopOf(elapsed, pf), nl = loopOf(e, nf);
        // A long step shows the end of each loop it passes and reports it, so no OnStepComplete is
        // skipped.
        while (pl < nl) {
            RenderLoop(pl, 1);
            if (Gone()) return;
            if (onStepComplete) onStepComplete();
            if (Gone()) return;
            ++pl;
            if (loopType == LoopType::Restart) RestartLoop();
            NewPass();
            if (Gone()) return;
        }
        if (pl > nl) NewPass();  // moved back across a loop boundary (a yoyo parent)
        RenderLoop(nl, nf);
    }
    elapsed = e;
    if (Gone()) return;
    if (onUpdate) onUpdate();
    // Standing still or moving back at the end is not a completion, and completedPass_ stops a
    // second report.
    if (Gone() || endless || e < span || !forward || completedPass_) return;
    completedPass_ = true;
    if (onStepComplete) onStepComplete();
    if (Gone()) return;
    if (onComplete) onComplete();
    if (!parent && alive) Kill(TargetLost());
}

void TweenCore::GotoInSequence(double local) {
    if (local < delay - kEps) {
        if (started) Goto(0);
        return;
    }
    Goto(local - delay);
}

void TweenCore::Complete() {
    if (!alive || finishing_) return;
    // Keeps a callback fired from here from entering Complete again.
    finishing_ = true;
    if (!TargetLost()) {
        if (!started) Start();
        if (!Gone()) {
            if (Endless()) {
                reversedPass = false;
                Render(1, 1);
                if (!Gone() && onUpdate) onUpdate();
                if (!Gone() && onComplete) onComplete();
            } else {
                Goto(Span());
            }
        }
    }
    if (alive) Kill(TargetLost());
}

void TweenCore::Kill(bool silent) {
    if (!alive) return;
    // Cleared before the children and onKill run, so a Kill from inside them returns at once.
    alive = false;
    KillChildren(silent);
    if (!silent && !TargetLost() && onKill) {
        auto fn = std::move(onKill);
        onKill = nullptr;
        fn();
    }
}

}  // namespace engine
