/*
 * Checks the tween engine from the outside: a test makes Objects or plain variables, starts tweens
 * on them through the static Tweens calls, steps time by hand with Tweens::Tick, and then reads
 * the fields the tweens wrote and the counters their callbacks raised. No real clock is involved,
 * so a frame count fixes the expected value. The running tweens, the random seed and timeScale are
 * static and outlast a test, so the fixture resets them. The later groups build on the earlier
 * ones, from bare curves up to callbacks that change the tween list while it is being stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

// 1/60 has no exact binary form, so sums of it drift a little. It is used where a tween must still
// end on the expected frame, or come back exactly, despite that drift.
constexpr float kFrame = 1 / 60.f;
// 1/64 is a power of two: 64 ticks make exactly 1 s and 32 make exactly 0.5 s. That is what lets
// tests name the very frame on which something happens and compare many values with EXPECT_EQ.
constexpr float kExact = 1 / 64.f;  // a frame time that sums without rounding

// Tweens keeps its state in statics, so a tween or time scale left by one test would leak into the
// next. The seed is fixed as well, which makes random effects repeat from run to run.
struct TweenFixture : ::testing::Test {
    void SetUp() override {
        Tweens::Clear();
        Tweens::SetSeed(1);
        Tweens::timeScale = 1;
    }
    // The test body's locals are already gone when this runs. A tween still registered may hold
    // lambdas that captured them, so it has to be dropped before anything ticks again.
    void TearDown() override {
        Tweens::Clear();
        Tweens::timeScale = 1;
    }
    // With the default dt, Run(64) is one second of unscaled time. Calls add up, so a test can
    // stop midway, look at the values and then run the rest.
    static void Run(int frames, float dt = kExact) {
        for (int i = 0; i < frames; ++i) Tweens::Tick(dt);
    }
};

// Written out by hand: a new Ease value has to be added here too, or the test of the curve ends
// will not cover it.
const Ease kAllEases[] = {Ease::Default,   Ease::Linear,    Ease::InSine,     Ease::OutSine,
                          Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                          Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,
                          Ease::OutBack,   Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

// Samples 1001 points, both ends included. Both bounds start at 0, so lo cannot come out above 0
// and hi cannot come out below it; a lo of exactly 0 means that no sample dipped under the start.
std::pair<float, float> Extremes(Ease e) {
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
        float v = EaseAt(e, i / 1000.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

}  // namespace

// --- Eases ------------------------------------------------------------------------------

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // The comparison is exact because a tween's last frame depends on it: a curve ending at
    // 0.9999999 would leave the target just short. Inputs of -0.5 and 1.5 have to clamp to the two
    // ends.
    for (Ease e : kAllEases) {
        SCOPED_TRACE((int)e);
        EXPECT_EQ(EaseAt(e, 0), 0.f);
        EXPECT_EQ(EaseAt(e, 1), 1.f);
        EXPECT_EQ(EaseAt(e, -0.5f), 0.f);
        EXPECT_EQ(EaseAt(e, 1.5f), 1.f);
    }
}

TEST(TweenEase, ValuesAtKeyPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // Most rows can be worked out by hand. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and Default at
    // 0.2 is 1 - 0.8 * 0.8 = 0.36, so Default follows the OutQuad curve. InOutQuad at 0.25 is 2 *
    // 0.0625 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},      {Ease::Default, 0.2f, 0.36f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << (int)c.ease << " at " << c.t);
        // The irrational results are written to about seven digits, so this comparison needs a
        // tolerance where the one at the curve ends does not.
        EXPECT_NEAR(EaseAt(c.ease, c.t), c.want, 1e-5f);
    }
}

TEST(TweenEase, BackCurvesLeaveTheUnitRange) {
    // InBack goes outside the range only at its start and OutBack only at its end, so one bound of
    // each is checked as exact and the other as a minimum overshoot. InOutBack has to leave the
    // range on both sides.
    auto [inLo, inHi] = Extremes(Ease::InBack);
    EXPECT_LT(inLo, -0.09f);  // dips about 10% below the start
    EXPECT_EQ(inHi, 1.f);
    auto [outLo, outHi] = Extremes(Ease::OutBack);
    EXPECT_GT(outHi, 1.09f);  // overshoots about 10% past the end
    EXPECT_EQ(outLo, 0.f);
    auto [ioLo, ioHi] = Extremes(Ease::InOutBack);
    EXPECT_LT(ioLo, -0.05f);
    EXPECT_GT(ioHi, 1.05f);
    // A plain curve as the counterexample: it stays within 0..1, which shows that Extremes does
    // not report an overshoot by itself.
    auto [qLo, qHi] = Extremes(Ease::OutQuad);
    EXPECT_EQ(qLo, 0.f);
    EXPECT_EQ(qHi, 1.f);
}

// --- Shortcuts reach their end ----------------------------------------------------------

TEST_F(TweenFixture, EachShortcutLandsExactlyOnItsEndOnTheLastFrameAndCompletesOnce) {
    // A case holds how to start a shortcut, how to read back the fields it drives, and the values
    // expected there. Reading into a vector of floats lets one loop compare scalars, vectors and
    // colours alike.
    struct Case {
        const char* name;
        std::function<Tween(Object&)> start;
        std::function<std::vector<float>(Object&)> read;
        std::vector<float> end;
    };
    // Reads all three axes even for the single-axis shortcuts. LocalMoveX expects {-2.9, 2, 0},
    // where the 2 is the starting y, so the case also fails if the tween touches an axis it should
    // leave alone.
    auto pos = [](Object& o) {
        return std::vector<float>{o.localPosition.x, o.localPosition.y, o.localPosition.z};
    };
    auto scale = [](Object& o) {
        return std::vector<float>{o.localScale.x, o.localScale.y, o.localScale.z};
    };
    const std::vector<Case> cases = {
        {"Move",
         [](Object& o) {
             // The target has no parent here, so its world position and its local position are the
             // same and the local reader can check a world move.
             return Tweens::Move(&o, {3.3f, -1.7f, 0.2f}, 0.5f);
         },
         pos,
         {3.3f, -1.7f, 0.2f}},
        {"LocalMove",
         [](Object& o) {
             return Tweens::LocalMove(&o, {0.1f, 0.7f, 0}, 0.5f);
         },
         pos,
         {0.1f, 0.7f, 0}},
        {"LocalMoveX",
         [](Object& o) { return Tweens::LocalMoveX(&o, -2.9f, 0.5f); },
         pos,
         {-2.9f, 2, 0}},
        {"LocalMoveY",
         [](Object& o) { return Tweens::LocalMoveY(&o, 150, 0.5f); },
         pos,
         {1, 150, 0}},
        {"ScaleUniform",
         [](Object& o) { return Tweens::Scale(&o, 0.3f, 0.5f); },
         scale,
         {0.3f, 0.3f, 0.3f}},
        {"ScaleVec3",
         [](Object& o) {
             return Tweens::Scale(&o, Vec3{5, 0.1f, 1}, 0.5f);
         },
         scale,
         {5, 0.1f, 1}},
        {"Rotate",
         [](Object& o) { return Tweens::Rotate(&o, 37.3f, 0.5f); },
         [](Object& o) { return std::vector<float>{o.localRotation}; },
         {37.3f}},
        {"AnchorPos",
         [](Object& o) {
             return Tweens::AnchorPos(o.GetComponent<RectTransform>(), {-120.3f, 77.7f}, 0.5f);
         },
         [](Object& o) {
             auto p = o.GetComponent<RectTransform>()->anchoredPosition;
             return std::vector<float>{p.x, p.y};
         },
         {-120.3f, 77.7f}},
        {"Fill",
         [](Object& o) { return Tweens::Fill(o.GetComponent<UIImage>(), 0.33f, 0.5f); },
         [](Object& o) { return std::vector<float>{o.GetComponent<UIImage>()->fillAmount}; },
         {0.33f}},
        {"Fade",
         [](Object& o) { return Tweens::Fade(o.GetComponent<UIImage>(), 0.1f, 0.5f); },
         [](Object& o) { return std::vector<float>{o.GetComponent<UIImage>()->color.a}; },
         {0.1f}},
        {"Tint",
         [](Object& o) {
             return Tweens::Tint(o.GetComponent<UIImage>(), Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.5f);
         },
         [](Object& o) {
             auto c = o.GetComponent<UIImage>()->color;
             return std::vector<float>{c.r, c.g, c.b, c.a};
         },
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"OrthoSize",
         [](Object& o) { return Tweens::OrthoSize(o.GetComponent<Camera>(), 7.3f, 0.5f); },
         [](Object& o) { return std::vector<float>{o.GetComponent<Camera>()->orthographicSize}; },
         {7.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object o("Target");
        // The starting values differ from the ends, since a tween that starts where it ends could
        // not show that frame 29 is not yet the end.
        o.localPosition = {1, 2, 0};
        o.AddComponent<RectTransform>()->anchoredPosition = {10, 10};
        o.AddComponent<UIImage>()->fillAmount = 1;
        o.AddComponent<Camera>();
        int completes = 0, updates = 0;
        // OutBack comes to the end from beyond it. At frame 29 of 30 the curve is about 1.0018, so
        // the target is slightly past its goal and the last frame has to write the exact end
        // value.
        Tween t = c.start(o).SetEase(Ease::OutBack);
        t.OnComplete([&] { completes++; }).OnUpdate([&] { updates++; });
        Run(29, kFrame);  // 0.5 s at 60 frames a second: the 30th frame is the last
        EXPECT_NE(c.read(o), c.end);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completes, 0);
        Run(1, kFrame);
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_EQ(completes, 1);
        // The last frame counts as an update too: 29 before it and one on it make 30.
        EXPECT_EQ(updates, 30);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        // Ticking on after the end shows that a finished tween neither writes to its target nor
        // completes a second time.
        Run(10, kFrame);
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_EQ(completes, 1);
    }
}

// The world end point has to be turned into the parent's space. With the parent at x = 10 and
// scale 2, world x 1 means 1 = 10 + 2 * local, so the local x ends at -4.5.
TEST_F(TweenFixture, WorldMoveUnderAScaledParentEndsAtTheWorldPoint) {
    Object parent("P");
    parent.localPosition = {10, -4, 0};
    parent.localScale = {2, 2, 1};
    Object* child = parent.CreateChild("C");
    Tweens::Move(child, {1, 1, 0}, 1);
    Run(64);
    EXPECT_NEAR(child->Position().x, 1, 1e-5f);
    EXPECT_NEAR(child->Position().y, 1, 1e-5f);
    EXPECT_NEAR(child->localPosition.x, -4.5f, 1e-5f);
}

TEST_F(TweenFixture, GenericValueTweensCoverEveryValueType) {
    // These locals are driven through getters and setters that capture them by reference, so they
    // have to stay alive for as long as the tweens are ticked.
    float f = 2;
    Vec2 v2{1, 1};
    Vec3 v3{0, 0, 0};
    Color col{1, 1, 1, 1};
    std::vector<float> seen;
    // A null target is allowed here and means the tween is bound to no object. That differs from
    // Tweens::Move, where a null object yields a handle that is not active.
    Tweens::To(
        nullptr, [&] { return f; }, [&](float v) { f = v; }, 4.f, 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{3, -1}, 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{2, 4, 6}, 1)
        .SetEase(Ease::Linear);
    // Fade reads the whole colour but changes only its alpha: at the halfway frame the colour is
    // {1, 1, 1, 0.5}, with red, green and blue as they were.
    Tweens::Fade(
        nullptr, [&] { return col; }, [&](Color c) { col = c; }, 0, 1)
        .SetEase(Ease::Linear);
    // Value has no getter; it hands each frame's number to the callback. After 32 of 64 frames
    // there are 32 entries, the last of them 10 + 10 * 0.5 = 15.
    Tweens::Value(10, 20, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Run(32);
    EXPECT_FLOAT_EQ(f, 3);
    EXPECT_EQ(v2, (Vec2{2, 0}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(col, (Color{1, 1, 1, 0.5f}));
    ASSERT_EQ(seen.size(), 32u);
    EXPECT_FLOAT_EQ(seen.back(), 15);
    Run(32);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(col.a, 0);
    EXPECT_EQ(seen.back(), 20);
}

// --- Timing ----------------------------------------------------------------------------

TEST_F(TweenFixture, DelayPostponesTheStartAndTheReadOfTheStartValue) {
    Object o("O");
    int starts = 0;
    // The 0.5 s delay is 32 ticks. The start value is read when the wait ends and not when the
    // tween is made, so whatever moved the object meanwhile sets where the tween begins.
    Tween t = Tweens::LocalMoveX(&o, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    t.OnStart([&] { starts++; });
    Run(16);
    EXPECT_EQ(o.localPosition.x, 0);
    o.localPosition.x = 4;  // moved by something else while the tween waits
    Run(15);
    EXPECT_EQ(o.localPosition.x, 4);
    EXPECT_EQ(starts, 0);
    Run(1);  // the wait ends exactly here
    EXPECT_EQ(starts, 1);
    // The tick that ends the wait leaves no time over for the tween itself, so OnStart has fired
    // but x still has the value that was just read, 4.
    EXPECT_EQ(o.localPosition.x, 4);
    Run(32);
    EXPECT_FLOAT_EQ(o.localPosition.x, 7);  // halfway from 4, not from 0
    Run(32);
    EXPECT_EQ(o.localPosition.x, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenFixture, LoopsRestartOrComeBackAndEndOnTheRightSide) {
    struct Case {
        int loops;
        LoopType type;
        int sampleFrame;  // 64 frames a loop
        float atSample, atEnd;
    };
    // With 64 frames a pass, frame 80 is a quarter into the second one: Yoyo is on its way back at
    // 10 - 2.5 = 7.5, while Restart is at 2.5. At frame 64 exactly, Yoyo shows the end, 10, and
    // Restart already shows the new start, 0. An even number of Yoyo passes ends at the start, an
    // odd number at the end.
    const Case cases[] = {
        {2, LoopType::Yoyo, 64, 10, 0},    {2, LoopType::Yoyo, 80, 7.5f, 0},
        {3, LoopType::Yoyo, 160, 5, 10},   {2, LoopType::Restart, 80, 2.5f, 10},
        {2, LoopType::Restart, 64, 0, 10}, {1, LoopType::Yoyo, 32, 5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, type " << (int)c.type << ", frame " << c.sampleFrame);
        // The cases share one registry, so it is emptied first. That way the ActiveCount check at
        // the end of the loop speaks for this case alone.
        Tweens::Clear();
        Object o("O");
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(&o, 10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { steps++; })
            .OnComplete([&] { completes++; });
        Run(c.sampleFrame);
        EXPECT_FLOAT_EQ(o.localPosition.x, c.atSample);
        // Runs whatever is left of the total, so the last tick falls exactly on the end of the
        // last loop.
        Run(64 * c.loops - c.sampleFrame);
        EXPECT_EQ(o.localPosition.x, c.atEnd);
        // The step callback fires at the end of every loop, the last one included, while
        // OnComplete fires once for the whole tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenFixture, EndlessLoopsKeepGoingUntilKilled) {
    Object yo("Yoyo"), re("Restart");
    int yoSteps = 0, completes = 0;
    Tween y = Tweens::LocalMoveY(&yo, 300, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { yoSteps++; })
                  .OnComplete([&] { completes++; });
    // SetLoops without a type restarts, as the values of this tween further down show.
    Tween r = Tweens::LocalMoveX(&re, 8, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    // 100 s at 0.5 s a pass is 200 passes. The number is even, so the Yoyo tween stands at its
    // start, 0, and its step callback has run 200 times.
    Run(64 * 100);  // 100 s
    EXPECT_TRUE(y.IsActive());
    EXPECT_TRUE(r.IsActive());
    EXPECT_EQ(yoSteps, 200);
    EXPECT_EQ(yo.localPosition.y, 0);
    Run(16);
    EXPECT_FLOAT_EQ(yo.localPosition.y, 150);
    EXPECT_FLOAT_EQ(re.localPosition.x, 4);
    // This makes 40 frames since the last even pass: 32 going up and 8 of 32 coming back. The Yoyo
    // tween is at 300 - 75 = 225, and the restarting one at 8 * 8 / 32 = 2.
    Run(24);
    EXPECT_FLOAT_EQ(yo.localPosition.y, 225);  // on its way back down
    EXPECT_FLOAT_EQ(re.localPosition.x, 2);    // started over
    y.Kill();
    float at = yo.localPosition.y;
    Run(64);
    EXPECT_EQ(yo.localPosition.y, at);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenFixture, TimeScaleSlowsTweensThatDoNotIgnoreIt) {
    Object a("A"), b("B");
    Tweens::LocalMoveX(&a, 10, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveX(&b, 10, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // Set after both tweens were made, so the scale has to be applied at each tick and not fixed
    // at creation. After 64 ticks the scaled tween has lived 0.5 s and the other one a full
    // second.
    Tweens::timeScale = 0.5f;
    Run(64);
    EXPECT_FLOAT_EQ(a.localPosition.x, 5);
    EXPECT_EQ(b.localPosition.x, 10);
}

// --- Control ---------------------------------------------------------------------------

TEST_F(TweenFixture, KillStopsWhereItIsOrCompletesToTheEnd) {
    // x and completes are what is expected after the kill. OnKill runs once in both cases, whether
    // or not the tween is completed on the way out.
    struct Case {
        bool complete;
        float x;
        int completes;
    };
    for (const Case& c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        SCOPED_TRACE(c.complete ? "Kill(true)" : "Kill(false)");
        Object o("O");
        int completes = 0, kills = 0;
        Tween t = Tweens::LocalMoveX(&o, 10, 1)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { completes++; })
                      .OnKill([&] { kills++; });
        Run(32);
        EXPECT_EQ(o.localPosition.x, 5);
        t.Kill(c.complete);
        EXPECT_EQ(o.localPosition.x, c.x);
        EXPECT_FALSE(t.IsActive());
        t.Kill(true);  // a second kill does nothing
        Run(32);
        EXPECT_EQ(o.localPosition.x, c.x);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenFixture, CompletingATweenThatHasNotStartedReadsItsStartAndJumpsToTheEnd) {
    Object o("O");
    o.localScale = {0, 0, 0};
    int starts = 0, completes = 0;
    // The delay is 128 ticks and only 3 are run, so the tween has not yet read a start value when
    // it is killed. Completing it still has to go through the start, which is why OnStart is
    // expected once.
    Tween t = Tweens::Scale(&o, 1, 0.5f).SetDelay(2).SetEase(Ease::OutBack);
    t.OnStart([&] { starts++; }).OnComplete([&] { completes++; });
    Run(3);
    t.Kill(true);
    EXPECT_EQ(o.localScale, Vec3::One());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, PausedTweensHoldStillAndResume) {
    Object o("O");
    Tween t = Tweens::LocalMoveX(&o, 10, 1).SetEase(Ease::Linear);
    Run(16);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused is not made up afterwards. 16 ticks before and 16 after the pause give 0.5
    // s of Elapsed, and x goes on from 2.5 to 5.
    Run(100);
    EXPECT_FLOAT_EQ(o.localPosition.x, 2.5f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Run(16);
    EXPECT_FLOAT_EQ(o.localPosition.x, 5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenFixture, HandlesToNothingOrToEndedTweensAreHarmless) {
    // A default handle refers to no tween. Its setters still return something to chain on, and the
    // FAIL inside the callback would report it if the callback ever ran.
    Tween none;
    none.SetEase(Ease::InBack).SetDelay(1).OnComplete([] { FAIL(); });
    none.Kill(true);
    none.Pause();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Target(), nullptr);
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 0}, 1).IsActive());

    Object o("O");
    Tween t = Tweens::LocalMoveX(&o, 1, 0.25f);
    EXPECT_EQ(t.Target(), &o);
    Run(16);
    EXPECT_FALSE(t.IsActive());
    // The tween ended after 16 ticks, but its handle lives on. Settings made through it now must
    // have no effect: no new loops, no late completion and no return to the active list.
    t.OnComplete([] { FAIL(); }).SetLoops(3);
    t.Kill(true);
    t.Play();
    Run(16);
    EXPECT_EQ(o.localPosition.x, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, ClearKillsEverythingSilently) {
    Object o("O");
    int calls = 0;
    for (int i = 0; i < 5; ++i)
        Tweens::LocalMoveX(&o, 10, 1).OnKill([&] { calls++; }).OnComplete([&] { calls++; });
    // The sequence counts as one active entry whatever is placed in it, so the five moves and this
    // make the 6 checked below.
    Tweens::NewSequence().AppendInterval(0.5f).AppendCallback([&] { calls++; });
    Run(3);
    EXPECT_EQ(Tweens::ActiveCount(), 6);
    Tweens::Clear();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Runs well past the end of every tween above, so one that was only hidden from the count
    // would still give itself away by raising calls.
    Run(100);
    EXPECT_EQ(calls, 0);
}

// --- Targets ---------------------------------------------------------------------------

struct TweenSceneFixture : TweenFixture {
    Scene scene{"tweens"};
    void SetUp() override {
        TweenFixture::SetUp();
        // Hooks the tweens into the scene's frame, so they are stepped with the same dt as the
        // scene. The hook is static, and TearDown has to take it off again or other scenes would
        // go on ticking tweens.
        Scene::afterUpdate = [](float dt) { Tweens::Tick(dt); };
        scene.Activate();
    }
    // Goes back in the reverse order of SetUp: first no more ticks from the scene, then the
    // objects, and last the tweens that may still be registered.
    void TearDown() override {
        Scene::afterUpdate = nullptr;
        scene.DestroyNow();
        TweenFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kExact);
    }
};

TEST_F(TweenSceneFixture, TweensDieSilentlyWithTheirTargetObject) {
    Object* fish = scene.CreateObject("Fish");
    Object* other = scene.CreateObject("Other");
    int calls = 0;
    auto count = [&] { calls++; };
    Tween move =
        Tweens::LocalMove(fish, {5, 5, 0}, 1).OnUpdate(count).OnComplete(count).OnKill(count);
    // Value knows no object, so SetTarget ties it to the fish. Without that tie the lambda would
    // go on writing through a pointer to a destroyed object.
    Tween value = Tweens::Value(0, 1, 1,
                                [fish](float v) {
                                    fish->localScale = {v, v, v};
                                })
                      .SetTarget(fish)
                      .OnKill(count);
    Sequence seq = Tweens::NewSequence(fish);
    seq.AppendInterval(0.5f).AppendCallback(count);
    // This sequence has no target of its own, only a child that moves the fish. The child has to
    // die with the fish while the sequence goes on to its next entry.
    Sequence unbound = Tweens::NewSequence();
    Tween nested = Tweens::Scale(fish, 2, 1).OnComplete(count).OnKill(count);
    unbound.Append(nested).Append(Tweens::LocalMoveY(other, 3, 0.25f));
    Tween survivor = Tweens::LocalMoveX(other, 10, 1);
    Frames(4);
    EXPECT_EQ(calls, 4);  // the move's updates
    Object::Destroy(fish);
    Frames(1);  // the fish goes at the end of this frame
    // Taken after the frame in which the fish goes, because the move may still have updated once
    // before that. From here on the count has to stand still.
    int before = calls;
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // the unbound sequence and the survivor
    // Long enough for what remains: the unbound sequence spans 1 s plus 0.25 s, at most 80 frames,
    // and the survivor needs 64.
    Frames(100);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(other->localPosition.x, 10);  // the survivor and the rest of the sequence ran
    EXPECT_EQ(other->localPosition.y, 3);
    EXPECT_FALSE(unbound.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSceneFixture, KillByTargetStopsOnlyThatObjectsTweens) {
    Object* a = scene.CreateObject("A");
    Object* b = scene.CreateObject("B");
    int kills = 0, completes = 0;
    Tweens::LocalMoveX(a, 10, 1).OnKill([&] { kills++; });
    Tweens::Scale(a, 3, 1).OnKill([&] { kills++; });
    Sequence s = Tweens::NewSequence();
    // Both children start together in a sequence with no target. Killing by object A has to reach
    // inside it and take only A's child, leaving B's to finish.
    s.Append(Tweens::LocalMoveY(a, 4, 1).OnComplete([&] {
         completes++;
     })).Join(Tweens::LocalMoveY(b, 4, 1));
    Tweens::LocalMoveX(b, 10, 1);
    Frames(8);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Three tweens belong to A: two on their own and one inside the sequence. Only the first two
    // carry an OnKill, hence the 2 expected for kills. Unlike the death of a target, this kill
    // does call OnKill.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(kills, 2);
    float ax = a->localPosition.x, ay = a->localPosition.y;
    Frames(64);
    EXPECT_EQ(a->localPosition.x, ax);
    EXPECT_EQ(a->localPosition.y, ay);
    EXPECT_EQ(b->localPosition.x, 10);
    EXPECT_EQ(b->localPosition.y, 4);
    EXPECT_EQ(completes, 0);

    Tweens::Scale(b, 2, 1);
    Frames(1);
    // B's earlier tweens have run out by now, so only the new Scale is counted, and completing it
    // writes the full end value at once.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->localScale, (Vec3{2, 2, 2}));
}

// --- Sequences -------------------------------------------------------------------------

TEST_F(TweenFixture, SequencePlacesAppendedJoinedInsertedTweensWaitsAndCallbacks) {
    Object a("A"), b("B"), d("D");
    std::vector<std::string> log;
    int frame = 0;
    // The returned callback keeps a copy of its name but refers to frame, so the log entry carries
    // the frame number at the time it runs, not at the time it was made.
    auto note = [&](std::string what) {
        return [&log, &frame, what] { log.push_back(what + "@" + std::to_string(frame)); };
    };
    auto linear = [&](Tween t, const char* name) {
        return t.SetEase(Ease::Linear)
            .OnStart(note(std::string(name) + ".start"))
            .OnComplete(note(std::string(name) + ".end"));
    };
    // The timeline in seconds: A and B 0..1, a wait 1..1.5, the callback at 1.5, C 1.5..2, and D
    // inserted at 0.25..0.5. Insert places D without moving the end, so the duration stays 2.
    Sequence s = Tweens::NewSequence();
    s.Append(linear(Tweens::LocalMoveX(&a, 5, 1), "A"))
        .Join(linear(Tweens::Scale(&b, 2, 1), "B"))
        .AppendInterval(0.5f)
        .AppendCallback(note("cb"))
        .Append(linear(Tweens::LocalMoveX(&a, 10, 0.5f), "C"))
        .Insert(0.25f, linear(Tweens::LocalMoveY(&d, 1, 0.25f), "D"));
    s.OnComplete(note("seq.end"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    std::vector<float> ax;
    for (frame = 1; frame <= 140; ++frame) {
        Tweens::Tick(kExact);
        // ax[i] holds the position after frame i + 1, which is why the checks below use 31, 79 and
        // 111 for frames 32, 80 and 112.
        ax.push_back(a.localPosition.x);
    }
    // Frame = seconds * 64, except that an entry placed at 0 starts on the first tick. Entries
    // falling on the same frame keep their order on the timeline: the callback before C, and the
    // sequence's own end last.
    const std::vector<std::string> want = {"A.start@1", "B.start@1",  "D.start@16", "D.end@32",
                                           "A.end@64",  "B.end@64",   "cb@96",      "C.start@96",
                                           "C.end@128", "seq.end@128"};
    EXPECT_EQ(log, want);
    EXPECT_FLOAT_EQ(ax[31], 2.5f);   // frame 32: A halfway
    EXPECT_EQ(ax[79], 5);            // frame 80: the wait
    EXPECT_FLOAT_EQ(ax[111], 7.5f);  // frame 112: C halfway from where A left it
    EXPECT_EQ(a.localPosition.x, 10);
    EXPECT_EQ(b.localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(d.localPosition.y, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, SequenceLoopsReplayChildrenAndCallbacks) {
    struct Case {
        LoopType type;
        float atOneAndHalf, atEnd;
    };
    // Halfway through the second pass both types stand at 5, one going up and the other coming
    // back. Only the end tells them apart, 10 against 0.
    for (const Case& c : {Case{LoopType::Restart, 5, 10}, Case{LoopType::Yoyo, 5, 0}}) {
        SCOPED_TRACE((int)c.type);
        Tweens::Clear();
        Object o("O");
        int calls = 0, childEnds = 0, completes = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(&o, 10, 1).SetEase(Ease::Linear).OnComplete([&] {
             childEnds++;
         })).AppendCallback([&] { calls++; });
        s.SetLoops(2, c.type).OnComplete([&] { completes++; });
        Run(96);
        EXPECT_FLOAT_EQ(o.localPosition.x, c.atOneAndHalf);
        Run(32);
        EXPECT_EQ(o.localPosition.x, c.atEnd);
        EXPECT_EQ(calls, c.type == LoopType::Restart ? 2 : 1);  // callbacks run going forward
        EXPECT_EQ(childEnds, c.type == LoopType::Restart ? 2 : 1);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenFixture, SequenceControlsItsChildren) {
    Object o("O");
    int childKills = 0, seqCompletes = 0, calls = 0;
    Tween child = Tweens::LocalMoveX(&o, 10, 1).SetEase(Ease::Linear).OnKill([&] { childKills++; });
    Sequence s = Tweens::NewSequence();
    s.Append(child).AppendCallback([&] { calls++; }).OnComplete([&] { seqCompletes++; });
    EXPECT_TRUE(child.IsNested());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Run(16);
    child.Kill();  // ignored: the sequence is in charge
    // Ignored like the Kill before it: 16 more ticks bring x to 5, which is 32 ticks of movement
    // without a gap.
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    Run(16);
    EXPECT_EQ(o.localPosition.x, 5);
    Tween late = Tweens::LocalMoveY(&o, 3, 1);
    s.Append(late);  // too late: the sequence has started, so the tween runs on its own
    EXPECT_FALSE(late.IsNested());
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // Ending the sequence ends its child with it, and the child's own OnKill runs once. The
    // callback at 1 s is not reached, and neither is the sequence's completion.
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    Run(64);
    EXPECT_EQ(o.localPosition.x, 5);
    EXPECT_EQ(o.localPosition.y, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(seqCompletes, 0);
}

TEST_F(TweenFixture, CompletingASequenceFinishesEveryChildInOrder) {
    Object o("O");
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(&o, 4, 1).OnComplete([&] { log.push_back("x"); }))
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(Tweens::LocalMoveY(&o, 2, 1).OnComplete([&] { log.push_back("y"); }))
        .OnComplete([&] { log.push_back("seq"); });
    Run(10);
    // X is partway and Y has not started. Both are taken to their ends in timeline order with the
    // callback between them, and the sequence reports last.
    s.Kill(true);
    EXPECT_EQ(o.localPosition, (Vec3{4, 2, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"x", "cb", "y", "seq"}));
}

TEST_F(TweenFixture, NestedSequencesAndDelaysInsideSequences) {
    Object o("O");
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveX(&o, 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(&o, 4, 0.5f).SetEase(Ease::Linear));
    Tween delayed = Tweens::LocalMoveY(&o, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Sequence outer = Tweens::NewSequence();
    // A child's delay is part of its slot: 1 s for the inner sequence plus 0.5 + 0.5 s for the
    // delayed tween makes 2 s. At 0.75 s the inner one is halfway from 2 to 4, and at 1.25 s the
    // delayed one is still waiting.
    outer.Append(inner).Append(delayed);
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    Run(48);
    EXPECT_FLOAT_EQ(o.localPosition.x, 3);
    Run(32);
    EXPECT_EQ(o.localPosition.x, 4);
    EXPECT_EQ(o.localPosition.y, 0);  // the delayed child waits in its slot
    Run(48);
    EXPECT_FLOAT_EQ(o.localPosition.y, 1);
    EXPECT_FALSE(outer.IsActive());
}

// --- Effects ---------------------------------------------------------------------------

TEST_F(TweenFixture, PunchesSwingAndReturnExactlyToTheStart) {
    struct Case {
        const char* name;
        std::function<Tween(Object&)> start;
        std::function<Vec3(Object&)> read;
        // Has to be the same vector that start passes to the tween, because the swing is measured
        // along it.
        Vec3 punch;
    };
    const std::vector<Case> cases = {
        {"position",
         [](Object& o) {
             return Tweens::PunchPosition(&o, {0, 0.2f, 0}, 0.3f, 2, 1);
         },
         [](Object& o) { return o.localPosition; },
         {0, 0.2f, 0}},
        {"scale",
         [](Object& o) {
             return Tweens::PunchScale(&o, {0.3f, 0.3f, 0}, 0.5f, 5, 0.5f);
         },
         [](Object& o) { return o.localScale; },
         {0.3f, 0.3f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object o("O");
        // 0.7 and -0.3 have no exact binary form, so adding an offset and taking it off again
        // could miss them by a rounding error. The exact check at the end calls for the start
        // value itself to be written back.
        o.localPosition = {0.7f, -0.3f, 0};
        Vec3 start = c.read(o);
        c.start(o);
        float up = 0, down = 0;
        // 40 frames are about 0.67 s, longer than either punch, so the last reading is taken after
        // the tween has ended.
        for (int i = 0; i < 40; ++i) {
            Tweens::Tick(kFrame);
            Vec3 d = c.read(o) - start;
            // The dot product with the punch gives the signed swing along it. A swing by the whole
            // punch gives len2, so up and down can be compared with fractions of len2: for {0,
            // 0.2, 0}, len2 is 0.04 and an offset of 0.1 gives 0.02, one half.
            float along = d.x * c.punch.x + d.y * c.punch.y + d.z * c.punch.z;
            up = std::max(up, along);
            down = std::min(down, along);
        }
        float len2 = c.punch.x * c.punch.x + c.punch.y * c.punch.y + c.punch.z * c.punch.z;
        EXPECT_GT(up, 0.5f * len2);     // swings out towards the punch
        EXPECT_LT(down, -0.1f * len2);  // and back past the start
        EXPECT_LE(up, len2);
        EXPECT_EQ(c.read(o), start);
    }
}

TEST_F(TweenFixture, JumpsLandOnTheEndAndRiseByTheirPower) {
    struct Case {
        Vec3 from, to;
        float power;
        int jumps;
    };
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 0}, 2, 1},
        {{0, -0.5f, 0}, {-0.8f, -0.5f, 0}, 1, 1},
        {{1, 1, 0}, {3, 1, 0}, 0.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps of " << c.power);
        // The parent is moved off the origin so that a jump mixing up local and world positions
        // would miss its end.
        Object parent("Seat");
        parent.localPosition = {5, 5, 0};
        Object* o = parent.CreateChild("Drop");
        o->localPosition = c.from;
        int completes = 0;
        Tweens::LocalJump(o, c.to, c.power, c.jumps, 1).OnComplete([&] { completes++; });
        std::vector<float> lift;  // height above the straight line from start to end
        for (int i = 0; i < 64; ++i) {
            Tweens::Tick(kExact);
            // In each case the start and the end have the same y, so the height above the start is
            // also the height above the line between them.
            lift.push_back(o->localPosition.y - c.from.y);
        }
        EXPECT_EQ(o->localPosition, c.to);
        EXPECT_EQ(completes, 1);
        EXPECT_NEAR(*std::max_element(lift.begin(), lift.end()), c.power, 0.01f * c.power);
        int peaks = 0;
        // A sample is a peak if it lies above the one before and not below the one after. The
        // uneven comparison counts a flat top once: in 1, 2, 2, 1 only the first 2 qualifies. The
        // bounds keep both neighbours inside the vector.
        for (size_t i = 1; i + 1 < lift.size(); ++i)
            if (lift[i] > lift[i - 1] && lift[i] >= lift[i + 1]) peaks++;
        EXPECT_EQ(peaks, c.jumps);
    }
}

TEST_F(TweenFixture, WorldJumpEndsAtTheWorldPoint) {
    Object o("O");
    Tweens::Jump(&o, {2, -3, 0}, 1, 2, 0.5f);
    Run(32);
    EXPECT_EQ(o.Position(), (Vec3{2, -3, 0}));
}

namespace {
// Records the position after each frame of a one-second shake. The registry is cleared and the
// seed set before the tween is made, so the trace depends only on the arguments.
std::vector<Vec3> ShakeTrace(uint64_t seed, float strength) {
    Tweens::Clear();
    Tweens::SetSeed(seed);
    Object o("O");
    o.localPosition = {3, 4, 1};
    Tweens::ShakePosition(&o, 1, strength, 10, 90);
    std::vector<Vec3> trace;
    for (int i = 0; i < 64; ++i) {
        Tweens::Tick(kExact);
        trace.push_back(o.localPosition);
    }
    return trace;
}
}  // namespace

TEST_F(TweenFixture, ShakeJittersWithinItsStrengthAndReturnsToTheStart) {
    auto trace = ShakeTrace(7, 0.5f);
    float maxOff = 0;
    for (const Vec3& p : trace) {
        // The shake stays in the plane: z keeps its start value on every frame.
        EXPECT_EQ(p.z, 1);
        maxOff = std::max(maxOff, Vec2::Distance(p.xy(), {3, 4}));
    }
    EXPECT_GT(maxOff, 0.2f);
    // The limit allows the full strength on both axes at once, 0.5 * sqrt(2) or about 0.707, plus
    // a little for rounding.
    EXPECT_LE(maxOff, 0.5f * std::sqrt(2.f) + 1e-5f);
    EXPECT_EQ(trace.back(), (Vec3{3, 4, 1}));
    // The same seed shakes the same way; another seed shakes another way.
    EXPECT_EQ(ShakeTrace(7, 0.5f), trace);
    EXPECT_NE(ShakeTrace(8, 0.5f), trace);
}

// --- Changes during a Tick -------------------------------------------------------------

TEST_F(TweenFixture, CallbacksMayKillAndMakeTweensDuringATick) {
    Object a("A"), b("B"), c("C"), d("D");
    int bUpdates = 0, aKills = 0, made = 0;
    // Declared empty so that the first tween's callback can capture it by reference. It is filled
    // in below, before the first tick runs that callback.
    Tween tb;
    Tween ta = Tweens::LocalMoveX(&a, 10, 1).OnKill([&] { aKills++; });
    ta.OnUpdate([&] {
        if (a.localPosition.x > 1) tb.Kill();  // one not yet stepped this tick
    });
    tb = Tweens::LocalMoveX(&b, 10, 1).OnUpdate([&] { bUpdates++; });
    // Kills one already stepped this tick, then itself, from its own update.
    Tween tc = Tweens::LocalMoveX(&c, 10, 1);
    // Three kills in a row from inside the tween's own update: the first completes another tween,
    // the second completes this one, and the third finds it already ended. aKills must still come
    // out as 1.
    tc.OnUpdate([&] {
        if (c.localPosition.x > 2) {
            ta.Kill(true);
            tc.Kill(true);
            tc.Kill(false);
        }
    });
    // Makes a tween when it ends; the new one starts on the next tick.
    Tween fresh;
    // Clear wipes the tween whose callback is running, along with the first fresh one. The closure
    // has to survive that, because it goes on to use its captures and make the second fresh tween,
    // the only one left afterwards.
    Tweens::LocalMoveX(&d, 1, 0.25f).OnComplete([&] {
        made++;
        fresh = Tweens::LocalMoveY(&d, 5, 1).SetEase(Ease::Linear);
        Tweens::Clear();  // and wipes the board mid-tick
        fresh = Tweens::LocalMoveY(&d, 5, 1).SetEase(Ease::Linear);
    });
    int bBefore = -1;
    for (int i = 0; i < 16; ++i) {
        Tweens::Tick(kExact);
        // Notes the update count at the end of the tick in which tb died; the comparison after the
        // loop shows that no later tick updated it.
        if (!tb.IsActive() && bBefore < 0) bBefore = bUpdates;
    }
    EXPECT_GE(bBefore, 0);
    EXPECT_EQ(bUpdates, bBefore);
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_EQ(a.localPosition.x, 10);  // completed by tc
    EXPECT_EQ(c.localPosition.x, 10);
    EXPECT_TRUE(fresh.IsActive());
    // The tween made on the sixteenth tick has not moved anything by the end of that tick. The 32
    // ticks that follow bring it halfway, to 2.5.
    EXPECT_EQ(d.localPosition.y, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Run(32);
    EXPECT_FLOAT_EQ(d.localPosition.y, 2.5f);
}

TEST_F(TweenFixture, ATweenCompletingItselfFromItsOwnCallbacksEndsOnce) {
    Object o("O");
    int completes = 0, kills = 0;
    Tween t = Tweens::LocalMoveX(&o, 10, 1);
    // Each callback tries to complete the tween again, from the update through the completion to
    // the kill. The tween has to count as ending before it calls out, or these calls would recurse
    // or report twice.
    t.OnUpdate([&] { t.Kill(true); })
        .OnComplete([&] {
            completes++;
            t.Kill(true);
        })
        .OnKill([&] {
            kills++;
            t.Kill(true);
        });
    Run(2);
    EXPECT_EQ(o.localPosition.x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}
