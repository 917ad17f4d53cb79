#pragma once
// The tween service: animates values of objects over time. Every frame Tick advances all
// running tweens by the frame time; nothing else moves them, so runs with the same frame
// times look the same. A tween made for an object is bound to it and is killed silently
// (no callback runs) once the object is destroyed. Start values are read when a tween
// starts, after its delay; tweens made during a Tick start on the next one.
#include <cstdint>
#include <functional>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class RectTransform;
class UIImage;

class Tweens {
  public:
    // Driving -------------------------------------------------------------------------
    // Advances every running tween by dt seconds (scaled by timeScale unless a tween
    // ignores it). Callbacks may make and kill tweens, the running one included.
    static void Tick(float dt);
    // Kills every tween silently (scene unload).
    static void Clear();
    // Running top-level tweens and sequences (children of sequences not counted).
    static int ActiveCount();
    // Kills every tween bound to target, nested ones included; returns how many.
    static int Kill(Object* target, bool complete = false);
    static bool IsTweening(Object* target);
    // Seeds the chance used by shakes; each new tween takes the next seed in turn.
    static void SetSeed(uint64_t seed);
    static inline float timeScale = 1;

    // Generic -------------------------------------------------------------------------
    // Animates from get() (read at the start) to end through set(). target may be null.
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration);
    static Tween To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                    Vec2 end, float duration);
    static Tween To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 end, float duration);
    static Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration);
    // Animates the alpha of a colour, leaving its other channels as they are then.
    static Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                      float alpha, float duration);
    // A plain value from `from` to `to`, handed to onValue at every step. Unbound; use
    // SetTarget to tie it to an object.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Transforms ----------------------------------------------------------------------
    static Tween Move(Object* o, Vec3 world, float duration);
    static Tween LocalMove(Object* o, Vec3 local, float duration);
    static Tween LocalMoveX(Object* o, float x, float duration);
    static Tween LocalMoveY(Object* o, float y, float duration);
    static Tween Scale(Object* o, float uniform, float duration);
    static Tween Scale(Object* o, Vec3 scale, float duration);
    static Tween Rotate(Object* o, float localDegrees, float duration);

    // Interface and camera ------------------------------------------------------------
    static Tween AnchorPos(RectTransform* rt, Vec2 anchoredPosition, float duration);
    static Tween Fill(UIImage* image, float fillAmount, float duration);
    static Tween Tint(UIImage* image, Color color, float duration);
    static Tween Fade(UIImage* image, float alpha, float duration);
    static Tween OrthoSize(Camera* camera, float orthographicSize, float duration);

    // Effects (on local values; each ends exactly where it began, or at `end` for jumps) -
    // Shakes with fading strength, `vibrato` shakes a second; randomness (0..180 degrees)
    // is how far each shake's direction strays from the reverse of the previous one.
    static Tween ShakePosition(Object* o, float duration, float strength, int vibrato = 10,
                               float randomness = 90);
    static Tween ShakePosition(Object* o, float duration, Vec2 strength, int vibrato = 10,
                               float randomness = 90);
    // Swings out by `punch` and back `vibrato` times, fading; elasticity (0..1) is how far
    // it swings past the start on the way back.
    static Tween PunchPosition(Object* o, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Object* o, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // Travels to `end` in `numJumps` arcs that rise `jumpPower` above the straight path.
    static Tween Jump(Object* o, Vec3 worldEnd, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Object* o, Vec3 localEnd, float jumpPower, int numJumps, float duration);

    // Sequences -----------------------------------------------------------------------
    static Sequence NewSequence(Object* target = nullptr);
};

}  // namespace engine
