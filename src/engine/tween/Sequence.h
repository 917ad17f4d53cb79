#pragma once
// A timeline of tweens, waits and callbacks that plays as one tween. Children are placed
// when added: Append at the current end, Join beside the last thing added, Insert at a
// given time. Each child reads its start value when the timeline reaches it. The sequence
// controls its children: their own Kill, Pause and Play do nothing; they die with it.
// Add children before the first frame of the sequence; later additions are ignored, as
// are tweens that have already started or belong to another sequence.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<TweenCore>& core) : Tween(core) {}
    // A new, empty timeline core (Tweens::NewSequence registers and wraps it).
    static std::shared_ptr<TweenCore> MakeCore();

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float time, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

  private:
    enum class Place { End, WithLast, At };
    Sequence& Add(Place where, float time, const Tween* t, std::function<void()> fn);
};

}  // namespace engine
