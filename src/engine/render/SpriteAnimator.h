#pragma once
// Plays frame-by-frame sprite clips on the SpriteRenderer of its object. A small state
// machine: named int and bool parameters, states each with a clip, transitions taken when
// all their conditions on the parameters hold, and clip frames that raise named events
// the game listens to.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimationClip {
    std::vector<TextureRef> frames;
    float fps = 12;
    bool loop = true;
    std::map<int, std::string> events;  // frame index -> event name
    AnimationClip& Event(int frame, std::string name) {
        events[frame] = std::move(name);
        return *this;
    }
};

class SpriteAnimator : public Component {
  public:
    enum Op { Equals, NotEquals, Greater, Less, IsTrue, IsFalse };
    // A test of one parameter; a bool reads as 0 or 1, IsTrue/IsFalse ignore value.
    struct Condition {
        std::string parameter;
        Op op = Equals;
        int value = 0;
    };

    // The first state added is where the animator starts.
    void AddState(const std::string& name, AnimationClip clip);
    // Taken from `from` when every condition holds; with afterClipEnds only once the clip
    // has played through (at least one pass for a looping clip).
    void AddTransition(const std::string& from, const std::string& to,
                       std::vector<Condition> conditions, bool afterClipEnds = false);
    // Taken from any state but `to` itself; checked before the state's own transitions.
    void AddAnyStateTransition(const std::string& to, std::vector<Condition> conditions);
    // Calls fn each time a frame carrying this event is reached.
    void OnEvent(const std::string& name, std::function<void()> fn);

    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;

    // Jumps to a state from its first frame; false for an unknown name.
    bool Play(const std::string& state);
    const std::string& CurrentState() const;
    int CurrentFrame() const { return frame_; }
    // A clip that does not loop has shown its last frame for its full time.
    bool ClipFinished() const;

    // Follows transitions, moves the clip on by dt, fires events, sets the sprite.
    void Tick(float dt);
    void Update() override;

  private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool afterClipEnds;
    };
    int IndexOf(const std::string& name) const;
    bool Holds(const Condition& c) const;
    bool Ready(const Transition& t) const;
    void Enter(int state);
    long FramePosition() const;  // frames since the state began, held at the end when once
    void Fire(const std::string& event);
    void ShowFrame();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, std::vector<std::function<void()>>> listeners_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    int current_ = -1;
    double time_ = 0;        // seconds in the current state
    long lastReached_ = -1;  // last frame position whose event has fired
    int frame_ = 0;
    long entries_ = 0;  // states entered so far, to notice a jump made by a listener
};

}  // namespace engine
