/*
 * Plays frame animations through a state machine. Each Tick advances the time, takes at most one
 * ready transition, works out the frame from the time spent in the state, shows it on the object's
 * SpriteRenderer and fires the events of the frames passed. Transitions refer to states by index,
 * so states are added first and never removed.
 */
#include "engine/render/SpriteAnimator.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
const std::string kNone;
// Frame edges are reached even when time summed from 1/60 s steps lands a hair short.
constexpr double kEdge = 1e-6;
// A long stall (the clock moved) must not fire thousands of events in one frame.
constexpr long kMaxFramesPerTick = 1000;
}  // namespace

void SpriteAnimator::AddState(const std::string& name, AnimationClip clip) {
    // Replacing the clip in place keeps the index, so existing transitions still fit.
    if (int i = IndexOf(name); i >= 0) {
        states_[i].clip = std::move(clip);
        return;
    }
    states_.push_back({name, std::move(clip)});
}

void SpriteAnimator::AddTransition(const std::string& from, const std::string& to,
                                   std::vector<Condition> conditions, bool afterClipEnds) {
    int f = IndexOf(from), t = IndexOf(to);
    // Both states must exist already; otherwise the transition is dropped silently.
    if (f < 0 || t < 0) return;
    transitions_.push_back({f, t, std::move(conditions), afterClipEnds});
}

void SpriteAnimator::AddAnyStateTransition(const std::string& to,
                                           std::vector<Condition> conditions) {
    int t = IndexOf(to);
    if (t < 0) return;
    // A from of -1 means any state; Tick skips it while its target is the current state.
    transitions_.push_back({-1, t, std::move(conditions), false});
}

void SpriteAnimator::OnEvent(const std::string& name, std::function<void()> fn) {
    listeners_[name].push_back(std::move(fn));
}

int SpriteAnimator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool SpriteAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int SpriteAnimator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return (int)i;
    return -1;
}

bool SpriteAnimator::Holds(const Condition& c) const {
    int v;
    // An integer hides a bool of the same name; a bool compares as 0 or 1.
    if (auto it = ints_.find(c.parameter); it != ints_.end())
        v = it->second;
    else if (auto b = bools_.find(c.parameter); b != bools_.end())
        v = b->second ? 1 : 0;
    else
        return false;  // a parameter never set satisfies nothing
    switch (c.op) {
        case Equals:
            return v == c.value;
        case NotEquals:
            return v != c.value;
        case Greater:
            return v > c.value;
        case Less:
            return v < c.value;
        case IsTrue:
            return v != 0;
        case IsFalse:
            return v == 0;
    }
    return false;
}

bool SpriteAnimator::Ready(const Transition& t) const {
    if (t.afterClipEnds) {
        const AnimationClip& clip = states_[current_].clip;
        // Six frames at 12 fps end at 0.5 s. time_ does not wrap, so a looping clip passes this
        // from the end of its first round on.
        if (time_ * clip.fps + kEdge < (double)clip.frames.size()) return false;
    }
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

void SpriteAnimator::Enter(int state) {
    current_ = state;
    // Lets Tick notice that a listener entered a state, even the same one again.
    ++entries_;
    time_ = 0;
    // Makes the first tick start at frame 0, so its event fires even if that tick already reaches
    // a later frame.
    lastReached_ = -1;
    frame_ = 0;
}

bool SpriteAnimator::Play(const std::string& state) {
    int i = IndexOf(state);
    if (i < 0) return false;
    Enter(i);
    return true;
}

const std::string& SpriteAnimator::CurrentState() const {
    return current_ >= 0 ? states_[current_].name : kNone;
}

bool SpriteAnimator::ClipFinished() const {
    if (current_ < 0) return false;
    const AnimationClip& clip = states_[current_].clip;
    return !clip.loop && time_ * clip.fps + kEdge >= (double)clip.frames.size();
}

long SpriteAnimator::FramePosition() const {
    const AnimationClip& clip = states_[current_].clip;
    long n = (long)clip.frames.size();
    if (n == 0 || clip.fps <= 0) return 0;
    long pos = (long)std::floor(time_ * clip.fps + kEdge);
    // A looping clip counts on past its end; others stop at the last frame, so its event fires
    // once.
    return clip.loop ? pos : std::min(pos, n - 1);
}

void SpriteAnimator::Fire(const std::string& event) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return;
    // A listener may register others; call the ones present when the event fired.
    std::vector<std::function<void()>> fns = it->second;
    for (auto& fn : fns) fn();
}

void SpriteAnimator::ShowFrame() {
    const AnimationClip& clip = states_[current_].clip;
    if (clip.frames.empty()) return;
    if (auto* sr = GetObject() ? GetObject()->GetComponent<SpriteRenderer>() : nullptr)
        sr->sprite = clip.frames[frame_];
}

void SpriteAnimator::Tick(float dt) {
    if (states_.empty()) return;
    // The first Tick enters the state added first and spends no time in it.
    if (current_ < 0)
        Enter(0);
    else
        time_ += dt;

    // Checked in the order they were added: the first ready one wins.
    for (const auto& t : transitions_) {
        if (t.from == -1 ? t.to == current_ : t.from != current_) continue;
        if (Ready(t)) {
            Enter(t.to);
            break;  // one transition a tick, so a chain of conditions cannot spin
        }
    }

    long n = (long)states_[current_].clip.frames.size();
    if (n == 0) return;
    long pos = FramePosition();
    // With 4 frames, position 9 shows frame 1, in the third round.
    frame_ = (int)(pos % n);
    ShowFrame();
    // Events of every frame passed since the last tick, once per pass.
    long from = std::max(lastReached_ + 1, pos - kMaxFramesPerTick + 1);
    // Set before any listener runs: one that calls Play resets it to -1, and a later assignment
    // would undo that. Going from 2 to 5 fires 3, 4 and 5.
    lastReached_ = pos;
    const int state = current_;
    const long entry = entries_;
    for (long p = from; p <= pos; ++p) {
        // Listeners may add states or jump elsewhere: look the clip up again every time.
        const auto& events = states_[state].clip.events;
        auto ev = events.find((int)(p % n));
        if (ev == events.end()) continue;
        // Copied because a listener may replace this clip, and the string with it.
        std::string name = ev->second;
        Fire(name);
        // The state was entered anew, so the remaining events belong to a playback that is over.
        if (entries_ != entry) break;
    }
}

void SpriteAnimator::Update() {
    Tick(Time::deltaTime);
}

}  // namespace engine
