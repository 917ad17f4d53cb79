/*
 * Keeps the list of running tweens, advances them on each Tick and builds the kinds of tween game
 * code asks for. The factory methods put a getter and a setter into a core and register it in the
 * shared State, where it waits in incoming until the next Tick moves it to active. Tick then steps
 * the top-level tweens, whose cores call Begin and Render of their kind, and finally erases those
 * that died or joined a sequence.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Reaches b exactly at t == 1, so a finished tween lands on its end value.
float Mix(float a, float b, float t) {
    // a + (b - a) can round away from b: in float, going from 1e8 to 1 would end at 0. t is not
    // clamped, so an ease that leaves 0..1 overshoots the ends.
    return t == 1 ? b : a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

uint64_t SplitMix(uint64_t x) {
    // The addition comes first because the mixing steps below would map 0 to 0. Neighbouring
    // inputs, such as the running seed count, come out looking unrelated.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A small permuted congruential generator: shakes get their own repeatable chance.
class Pcg32 {
  public:
    // The increment is forced odd, which this kind of generator needs to run through its full
    // period. The two Next calls work the seed into the state before a number is used.
    explicit Pcg32(uint64_t seed) : inc_((seed << 1u) | 1u) {
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        uint32_t xs = (uint32_t)(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = (uint32_t)(old >> 59u);
        // Rotates right by the top five bits of the old state. The mask turns the left shift into
        // 0 when rot is 0, since shifting a 32-bit value by 32 is undefined.
        return (xs >> rot) | (xs << ((0u - rot) & 31u));
    }
    float Range(float a, float b) { return a + (b - a) * (float)(Next() >> 8) / 16777216.f; }

  private:
    uint64_t state_ = 0;
    uint64_t inc_;
};

// A value read through a getter at the start and written through a setter at each step.
template <class T>
class ValueCore final : public TweenCore {
  public:
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{};

  protected:
    void Begin() override {
        // Without a getter the preset from stays, which is how Tweens::Value works. Later loops
        // reuse the start read here.
        if (get) from = get();
    }
    void Render(float eased, float) override {
        if (set) set(Mix(from, to, eased));
    }
};

using Vec3Get = std::function<Vec3()>;
using Vec3Set = std::function<void(Vec3)>;

// Jittering around the start along precomputed, fading waypoints.
class ShakeCore final : public TweenCore {
  public:
    Vec3Get get;
    Vec3Set set;
    Vec2 strength;
    int vibrato = 10;
    float randomness = 90;

  protected:
    void Begin() override {
        start_ = get();
        // At least two gaps, so that even a short shake has a waypoint off the start. Vibrato 10
        // over 0.5 s gives n = 5: points 0 and 5 stay zero, and points 1 to 4 fade by 0.8, 0.6,
        // 0.4 and 0.2.
        int n = std::max(2, (int)std::lround(vibrato * duration));
        Pcg32 rng(seed);
        float angle = rng.Range(0, 360);
        points_.assign(n + 1, Vec2{});
        for (int i = 1; i < n; ++i) {
            float fade = 1 - (float)i / (float)n;
            float r = angle * kPi / 180;
            points_[i] = {std::cos(r) * strength.x * fade, std::sin(r) * strength.y * fade};
            // Half a turn plus a random stray: with randomness 0 the points swap sides along one
            // line, with 90 each turn is between 90 and 270 degrees. The angles come from the
            // seed, so equal seeds and settings give equal paths.
            angle += 180 + rng.Range(-randomness, randomness);
        }
    }
    void Render(float eased, float) override {
        if (eased >= 1 || eased <= 0 || points_.size() < 2) {
            set(start_);
            return;
        }
        // With 6 points, share 0.5 gives x = 2.5, halfway between points 2 and 3. The min keeps i
        // + 1 inside the list if x rounds up to the last index.
        float x = eased * (float)(points_.size() - 1);
        size_t i = std::min((size_t)x, points_.size() - 2);
        Vec2 off = Vec2::Lerp(points_[i], points_[i + 1], x - (float)i);
        set(start_ + Vec3(off));
    }

  private:
    Vec3 start_;
    std::vector<Vec2> points_;
};

// A fading oscillation around the start in the direction of `punch`.
class PunchCore final : public TweenCore {
  public:
    Vec3Get get;
    Vec3Set set;
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1;

  protected:
    void Begin() override { start_ = get(); }
    void Render(float eased, float) override {
        if (eased >= 1 || eased <= 0) {
            set(start_);
            return;
        }
        // One full sine period per vibrato over the whole duration, unlike the shake's count per
        // second. With vibrato 10, share 0.025 is the first peak at 0.975 of punch, and 0.075 the
        // first backswing at 0.925 times elasticity.
        float s = std::sin(2 * kPi * (float)std::max(1, vibrato) * eased);
        if (s < 0) s *= Clamp01(elasticity);
        set(start_ + punch * (s * (1 - eased)));
    }

  private:
    Vec3 start_;
};

// Eased travel to `end` plus parabolic hops over uneased time.
class JumpCore final : public TweenCore {
  public:
    Vec3Get get;
    Vec3Set set;
    Vec3 end;
    float power = 1;
    int jumps = 1;

  protected:
    void Begin() override { start_ = get(); }
    void Render(float eased, float linear) override {
        Vec3 p = Mix(start_, end, eased);
        if (linear > 0 && linear < 1) {
            // s is the share of the current hop, and 4s(1 - s) peaks at 1 in its middle: with 2
            // jumps, linear 0.25 gives s = 0.5 and the full power, while linear 0.5 gives s = 0
            // and touches the path.
            float s = linear * (float)jumps;
            s -= std::floor(s);
            p.y += power * 4 * s * (1 - s);
        }
        set(p);
    }

  private:
    Vec3 start_;
};

struct State {
    std::vector<std::shared_ptr<TweenCore>> active;
    std::vector<std::shared_ptr<TweenCore>> incoming;  // made since the last Tick began
    bool ticking = false;
    uint64_t seedBase = 0x5eed;
    uint64_t seedCount = 0;
};

State& S() {
    static State s;
    return s;
}

void Register(const std::shared_ptr<TweenCore>& c) {
    State& s = S();
    // Each new tween uses up a seed, not just shakes, so a repeatable run has to create its tweens
    // in the same order after SetSeed.
    c->seed = SplitMix(s.seedBase + s.seedCount++);
    s.incoming.push_back(c);
}

template <class Core>
std::shared_ptr<Core> Make(Object* target, float duration) {
    auto c = std::make_shared<Core>();
    // A negative or NaN duration becomes 0, and Goto then jumps straight to the end.
    c->duration = duration > 0 ? duration : 0;
    c->SetTarget(target);
    // Registering before the caller fills in the other fields works because the core is not
    // stepped until the next Tick.
    Register(c);
    return c;
}

template <class T>
Tween MakeValue(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
    auto c = Make<ValueCore<T>>(target, duration);
    c->get = std::move(get);
    c->set = std::move(set);
    c->to = end;
    return Tween(c);
}

template <class Core>
std::shared_ptr<Core> MakeEffect(Object* o, float duration, Vec3Get get, Vec3Set set) {
    auto c = Make<Core>(o, duration);
    c->ease = Ease::Linear;
    c->get = std::move(get);
    c->set = std::move(set);
    return c;
}

Vec3Get LocalPos(Object* o) {
    // Captures a bare pointer: the binding to o is what ends the tween before the pointer is used
    // on a destroyed object, so such a tween has to stay bound to o.
    return [o] { return o->localPosition; };
}
Vec3Set SetLocalPos(Object* o) {
    return [o](Vec3 v) { o->localPosition = v; };
}

// Marks the service busy for the length of a Tick, even if a callback throws.
struct TickScope {
    explicit TickScope(State& s) : s_(s) { s_.ticking = true; }
    ~TickScope() { s_.ticking = false; }
    State& s_;
};

}  // namespace

// --- Driving --------------------------------------------------------------------------

void Tweens::Tick(float dt) {
    State& s = S();
    // A callback that calls Tick again returns here; a nested walk would step tweens twice and
    // erase from active under the outer loop.
    if (s.ticking) return;
    TickScope scope(s);
    for (auto& c : s.incoming)
        if (c->alive && !c->parent) s.active.push_back(std::move(c));
    s.incoming.clear();
    // New tweens go to `incoming`, so `active` keeps its size and its elements meanwhile.
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = s.active[i].get();
        if (!c->alive || c->parent) continue;
        if (c->TargetLost()) {
            c->Kill(true);
            continue;
        }
        if (c->paused) continue;
        // With timeScale 0 the step still runs with dt 0, so a started tween is drawn again and
        // its OnUpdate fires.
        c->Step(c->ignoreTimeScale ? dt : dt * timeScale);
    }
    std::erase_if(s.active, [](const auto& c) { return !c->alive || c->parent; });
}

void Tweens::Clear() {
    State& s = S();
    for (auto* list : {&s.active, &s.incoming})
        for (auto& c : *list) c->Kill(true);
    s.incoming.clear();
    // During a Tick the outer loop still indexes active, so the killed entries are left for its
    // final erase.
    if (!s.ticking) s.active.clear();
}

int Tweens::ActiveCount() {
    State& s = S();
    int n = 0;
    for (auto* list : {&s.active, &s.incoming})
        for (auto& c : *list)
            if (c->alive && !c->parent && !c->TargetLost()) ++n;
    return n;
}

namespace {
// Copies strong references out of the lists, so callbacks run by a kill can add or end tweens
// without disturbing the walk. Nested tweens are reached through their top-level sequence. A null
// target matches nothing, which leaves unbound tweens alone.
std::vector<std::shared_ptr<TweenCore>> BoundTo(Object* target) {
    std::vector<std::shared_ptr<TweenCore>> hits;
    if (!target) return hits;
    auto bound = [target](const TweenCore& c) {
        return c.alive && c.hasTarget && c.target.get() == target;
    };
    State& s = S();
    for (auto* list : {&s.active, &s.incoming})
        for (auto& c : *list) {
            if (!c->alive || c->parent) continue;
            if (bound(*c)) hits.push_back(c);
            c->ForEachChild([&](const std::shared_ptr<TweenCore>& k) {
                if (bound(*k)) hits.push_back(k);
            });
        }
    return hits;
}
}  // namespace

// Works on the cores directly, so unlike Tween::Kill it also ends nested tweens.
int Tweens::Kill(Object* target, bool complete) {
    auto hits = BoundTo(target);
    int n = 0;
    for (auto& c : hits) {
        if (!c->alive) continue;  // went with an earlier one
        ++n;
        if (complete)
            c->Complete();
        else
            c->Kill(false);
    }
    return n;
}

bool Tweens::IsTweening(Object* target) {
    return !BoundTo(target).empty();
}

void Tweens::SetSeed(uint64_t seed) {
    S().seedBase = seed;
    S().seedCount = 0;
}

// --- Generic --------------------------------------------------------------------------

Tween Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                 float duration) {
    return MakeValue<Vec2>(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                 float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color end, float duration) {
    return MakeValue<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                   float alpha, float duration) {
    auto readA = [get] { return get().a; };
    // Reads the colour again at every write, so changes made to red, green and blue during the
    // fade survive. Both get and set have to be callable.
    auto writeA = [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return MakeValue<float>(target, readA, writeA, alpha, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto c = Make<ValueCore<float>>(nullptr, duration);
    c->from = from;
    c->to = to;
    c->set = std::move(onValue);
    return Tween(c);
}

// --- Transforms -----------------------------------------------------------------------

Tween Tweens::Move(Object* o, Vec3 world, float duration) {
    // A null object gives an empty handle on which setters do nothing, so chained calls still
    // work.
    if (!o) return {};
    return MakeValue<Vec3>(
        o, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); }, world, duration);
}

Tween Tweens::LocalMove(Object* o, Vec3 local, float duration) {
    if (!o) return {};
    return MakeValue<Vec3>(o, LocalPos(o), SetLocalPos(o), local, duration);
}

Tween Tweens::LocalMoveX(Object* o, float x, float duration) {
    if (!o) return {};
    // Touches x alone, so it can run beside LocalMoveY on the same object, whereas two LocalMove
    // tweens would overwrite each other.
    return MakeValue<float>(
        o, [o] { return o->localPosition.x; }, [o](float v) { o->localPosition.x = v; }, x,
        duration);
}

Tween Tweens::LocalMoveY(Object* o, float y, float duration) {
    if (!o) return {};
    return MakeValue<float>(
        o, [o] { return o->localPosition.y; }, [o](float v) { o->localPosition.y = v; }, y,
        duration);
}

Tween Tweens::Scale(Object* o, float uniform, float duration) {
    return Scale(o, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Scale(Object* o, Vec3 scale, float duration) {
    if (!o) return {};
    return MakeValue<Vec3>(
        o, [o] { return o->localScale; }, [o](Vec3 v) { o->localScale = v; }, scale, duration);
}

Tween Tweens::Rotate(Object* o, float localDegrees, float duration) {
    if (!o) return {};
    // Interpolates the plain number without looking for the shorter way round: from 350 to 10 it
    // turns back through 340 degrees.
    return MakeValue<float>(
        o, [o] { return o->localRotation; }, [o](float v) { o->localRotation = v; }, localDegrees,
        duration);
}

// --- Interface and camera -------------------------------------------------------------

Tween Tweens::AnchorPos(RectTransform* rt, Vec2 anchoredPosition, float duration) {
    if (!rt) return {};
    return MakeValue<Vec2>(
        rt->GetObject(), [rt] { return rt->anchoredPosition; },
        [rt](Vec2 v) { rt->anchoredPosition = v; }, anchoredPosition, duration);
}

Tween Tweens::Fill(UIImage* image, float fillAmount, float duration) {
    if (!image) return {};
    return MakeValue<float>(
        image->GetObject(), [image] { return image->fillAmount; },
        [image](float v) { image->fillAmount = v; }, fillAmount, duration);
}

Tween Tweens::Tint(UIImage* image, Color color, float duration) {
    if (!image) return {};
    return MakeValue<Color>(
        image->GetObject(), [image] { return image->color; },
        [image](Color v) { image->color = v; }, color, duration);
}

Tween Tweens::Fade(UIImage* image, float alpha, float duration) {
    if (!image) return {};
    return MakeValue<float>(
        image->GetObject(), [image] { return image->color.a; },
        [image](float v) { image->color.a = v; }, alpha, duration);
}

Tween Tweens::OrthoSize(Camera* camera, float orthographicSize, float duration) {
    if (!camera) return {};
    return MakeValue<float>(
        camera->GetObject(), [camera] { return camera->orthographicSize; },
        [camera](float v) { camera->orthographicSize = v; }, orthographicSize, duration);
}

// --- Effects --------------------------------------------------------------------------

Tween Tweens::ShakePosition(Object* o, float duration, float strength, int vibrato,
                            float randomness) {
    return ShakePosition(o, duration, Vec2{strength, strength}, vibrato, randomness);
}

Tween Tweens::ShakePosition(Object* o, float duration, Vec2 strength, int vibrato,
                            float randomness) {
    if (!o) return {};
    auto c = MakeEffect<ShakeCore>(o, duration, LocalPos(o), SetLocalPos(o));
    c->strength = strength;
    // The limits are applied here because ShakeCore uses these values as they are; the punches
    // pass theirs on, and PunchCore limits them while rendering.
    c->vibrato = std::max(1, vibrato);
    c->randomness = Clamp(randomness, 0, 180);
    return Tween(c);
}

Tween Tweens::PunchPosition(Object* o, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!o) return {};
    auto c = MakeEffect<PunchCore>(o, duration, LocalPos(o), SetLocalPos(o));
    c->punch = punch;
    c->vibrato = vibrato;
    c->elasticity = elasticity;
    return Tween(c);
}

Tween Tweens::PunchScale(Object* o, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!o) return {};
    auto c = MakeEffect<PunchCore>(
        o, duration, [o] { return o->localScale; }, [o](Vec3 v) { o->localScale = v; });
    c->punch = punch;
    c->vibrato = vibrato;
    c->elasticity = elasticity;
    return Tween(c);
}

Tween Tweens::Jump(Object* o, Vec3 worldEnd, float jumpPower, int numJumps, float duration) {
    if (!o) return {};
    auto c = MakeEffect<JumpCore>(
        o, duration, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); });
    // Replaces the linear ease set by MakeEffect: the travel is eased while the hops follow
    // uneased time.
    c->ease = Ease::Default;
    c->end = worldEnd;
    c->power = jumpPower;
    c->jumps = std::max(1, numJumps);
    return Tween(c);
}

Tween Tweens::LocalJump(Object* o, Vec3 localEnd, float jumpPower, int numJumps, float duration) {
    if (!o) return {};
    auto c = MakeEffect<JumpCore>(o, duration, LocalPos(o), SetLocalPos(o));
    c->ease = Ease::Default;
    c->end = localEnd;
    c->power = jumpPower;
    c->jumps = std::max(1, numJumps);
    return Tween(c);
}

// --- Sequences ------------------------------------------------------------------------

Sequence Tweens::NewSequence(Object* target) {
    auto c = Sequence::MakeCore();
    c->SetTarget(target);
    // Registered like other tweens, so it starts on the next Tick at the earliest, which leaves
    // the caller time to add children first.
    Register(c);
    return Sequence(c);
}

}  // namespace engine
