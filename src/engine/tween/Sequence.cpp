/*
 * Plays child tweens and callbacks along one timeline, kept as a list sorted by start time. The
 * Sequence methods build that list before the start, each placing its item by the current end, the
 * last start or a given time. While playing, Render turns the eased share into seconds and MoveTo
 * steps the items that this time touches, first to last on a forward pass and last to first on a
 * reversed one.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr double kEps = 1e-6;

}  // namespace

// The timeline behind a Sequence handle: children sorted by start time, stepped forward
// (starting and finishing them in order) or backward (yoyo passes).
class SequenceCore final : public TweenCore {
  public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> call;
        bool done = false;   // tween finished this pass
        bool fired = false;  // callback ran this pass
        // A callback takes no time, so it ends where it starts.
        double End() const { return at + (tween ? tween->delay + tween->Span() : 0); }
    };

    // A child must be alive, unstarted and without a parent. Walking up the parents also refuses
    // an ancestor, which would make the sequence contain itself.
    bool Accepts(const std::shared_ptr<TweenCore>& c) const {
        if (!c || !c->alive || c->started || c->parent || c.get() == this) return false;
        for (const TweenCore* p = parent; p; p = p->parent)
            if (p == c.get()) return false;
        return true;
    }

    void Add(double at, std::shared_ptr<TweenCore> t, std::function<void()> fn) {
        Item it;
        it.at = std::max(0.0, at);
        it.tween = std::move(t);
        it.call = std::move(fn);
        if (it.tween) {
            it.tween->parent = this;
            // Has to come before End is read below, so that the duration is computed from the
            // corrected loop count.
            if (it.tween->loops < 0) it.tween->loops = 1;
            it.tween->paused = false;
        }
        lastAt = it.at;
        duration = (float)std::max((double)duration, it.End());
        // upper_bound places the item behind those with the same start, so items starting together
        // run in the order they were added.
        auto pos = std::upper_bound(items.begin(), items.end(), it.at,
                                    [](double a, const Item& b) { return a < b.at; });
        items.insert(pos, std::move(it));
    }

    void ForEachChild(const ChildFn& fn) override {
        for (auto& it : items)
            if (it.tween) {
                fn(it.tween);
                it.tween->ForEachChild(fn);
            }
    }

    std::vector<Item> items;
    double lastAt = 0;

  protected:
    void Render(float eased, float) override { MoveTo((double)eased * duration); }

    void RestartLoop() override {
        // Goes from last to first, so where two children drive the same value, the earlier one is
        // rewound last and its start value stands.
        for (size_t i = items.size(); i-- > 0;) {
            TweenCore* c = items[i].tween.get();
            if (Gone()) return;
            if (!c || !c->alive || !c->started) continue;
            if (c->TargetLost()) {
                c->Kill(true);
                continue;
            }
            c->GotoInSequence(0);
        }
        time_ = 0;
    }

    // Clears the marks that make MoveTo skip finished tweens and callbacks that already ran, so
    // both can run again in the next pass.
    void NewPass() override {
        for (auto& it : items) {
            it.done = it.fired = false;
            if (it.tween) it.tween->completedPass_ = false;
        }
    }

    void KillChildren(bool silent) override {
        // A child whose target is lost is killed silently even when the others are not.
        for (auto& it : items)
            if (it.tween) it.tween->Kill(silent || it.tween->TargetLost());
    }

  private:
    void MoveTo(double t) {
        double from = time_;
        time_ = t;
        if (!reversedPass) {
            for (size_t i = 0; i < items.size(); ++i) {
                // Asked again before every item, because a callback or child step may have ended
                // the sequence.
                if (Gone()) return;
                Item& it = items[i];
                if (it.at > t + kEps) break;
                if (!it.tween) {
                    if (!it.fired) {
                        // Marked before the call, so a step triggered from inside the callback
                        // doesn't run it a second time.
                        it.fired = true;
                        if (it.call) it.call();
                    }
                    continue;
                }
                TweenCore& c = *it.tween;
                if (it.done || !c.alive) continue;
                if (c.TargetLost()) {
                    c.Kill(true);
                    continue;
                }
                // The child gets time counted from its own start, delay included. For a child from
                // 1 to 3, t = 2 passes 1, and a jump to 3.5 passes 2.5 and marks it done.
                c.GotoInSequence(t - it.at);
                if (t >= it.End() - kEps) it.done = true;
            }
        } else {
            for (size_t i = items.size(); i-- > 0;) {
                if (Gone()) return;
                Item& it = items[i];
                it.done = false;
                if (!it.tween) continue;
                TweenCore& c = *it.tween;
                // Only started children that overlap the stretch from t to from are moved. Going
                // from 3 back to 1, a child at 4 to 5 is skipped, while one at 2 to 2.5 is put at
                // its start, as 1 - 2 is raised to 0. Callbacks don't run on the way back.
                if (!c.alive || !c.started || it.at > from + kEps || it.End() < t - kEps) continue;
                if (c.TargetLost()) {
                    c.Kill(true);
                    continue;
                }
                c.GotoInSequence(std::max(0.0, t - it.at));
            }
        }
    }

    double time_ = 0;
};

std::shared_ptr<TweenCore> Sequence::MakeCore() {
    auto c = std::make_shared<SequenceCore>();
    // Keeps sequence time even. The default curve gives 0.75 at half progress, which would put a 4
    // second timeline at 3 seconds instead of 2.
    c->ease = Ease::Linear;
    return c;
}

// Does nothing once the sequence has started or when the child is refused. Appending A of 2
// seconds, joining B and appending C, all without delay, starts A and B at 0 and C at 2.
Sequence& Sequence::Add(Place where, float time, const Tween* t, std::function<void()> fn) {
    auto self = std::dynamic_pointer_cast<SequenceCore>(Core());
    if (!self || self->started) return *this;
    std::shared_ptr<TweenCore> child;
    if (t) {
        child = t->Core();
        if (!self->Accepts(child)) return *this;
    }
    double at =
        where == Place::End ? self->duration : (where == Place::WithLast ? self->lastAt : time);
    self->Add(at, std::move(child), std::move(fn));
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    return Add(Place::End, 0, &t, nullptr);
}
Sequence& Sequence::Join(const Tween& t) {
    return Add(Place::WithLast, 0, &t, nullptr);
}
Sequence& Sequence::Insert(float time, const Tween& t) {
    return Add(Place::At, time, &t, nullptr);
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto self = std::dynamic_pointer_cast<SequenceCore>(Core());
    if (!self || self->started || seconds <= 0) return *this;
    // The gap adds no item but counts as the last start. After 2 seconds of content and a 1 second
    // gap, Append starts at 3 and Join at 2.
    self->lastAt = self->duration;
    self->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return Add(Place::End, 0, nullptr, std::move(fn));
}

// A time past the current end lengthens the sequence to reach it.
Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    return Add(Place::At, time, nullptr, std::move(fn));
}

}  // namespace engine
