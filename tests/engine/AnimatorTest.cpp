/*
 * Checks the sprite animator by ticking it directly and reading the name of the sprite it puts on
 * the renderer. Clips are built from one-pixel textures named by prefix and frame number, so
 * "fish0" tells both the clip and the frame. Time is counted in ticks of 1/60 s, which gives a
 * frame every 6 ticks at 10 fps. Only the last test goes through the scene's own frame loop, with
 * Time::deltaTime set by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

// A texture that is only a name: the animator never looks at pixels.
struct Tag : Texture {
    explicit Tag(std::string n) { name_ = std::move(n); }
    int Width() const override { return 1; }
    int Height() const override { return 1; }
};

AnimationClip Clip(const std::string& prefix, int frames, float fps, bool loop) {
    AnimationClip c;
    for (int i = 0; i < frames; ++i)
        c.frames.push_back(std::make_shared<Tag>(prefix + std::to_string(i)));
    c.fps = fps;
    c.loop = loop;
    return c;
}

struct AnimatorFixture : ::testing::Test {
    Scene scene{"anim"};
    SpriteRenderer* sr = nullptr;
    SpriteAnimator* anim = nullptr;
    void SetUp() override {
        Object* o = scene.CreateObject("Partner");
        sr = o->AddComponent<SpriteRenderer>();
        anim = o->AddComponent<SpriteAnimator>();
    }
    void TearDown() override { scene.DestroyNow(); }
    std::string Shown() const { return sr->sprite ? sr->sprite->Name() : "(none)"; }
    // Ticks only the animator that anim points to, without the scene, so other objects in the
    // scene stay still.
    void Run(int ticks, float dt = 1 / 60.f) {
        for (int i = 0; i < ticks; ++i) anim->Tick(dt);
    }
};

}  // namespace

TEST_F(AnimatorFixture, FramesAdvanceByFrameTimeAndLoopOrHoldTheLastFrame) {
    struct Case {
        bool loop;
        // After n ticks the frame index is (n - 1) / 6 rounded down: tick 6 still shows f0, tick 7
        // shows f1. At tick 19 the index is 3, which wraps to f0 in a loop and is held at f2
        // otherwise.
        int ticks;  // of 1/60 s, clip of 3 frames at 10 fps: a frame every 6 ticks
        std::string shown;
    } cases[] = {
        {true, 1, "f0"},   {true, 6, "f0"},   {true, 7, "f1"},
        {true, 13, "f2"},  {true, 19, "f0"},  {true, 25, "f1"},
        {false, 13, "f2"}, {false, 19, "f2"}, {false, 600, "f2"},
    };
    for (const auto& c : cases) {
        // Each case gets a new animator, starting at time zero. Reassigning sr and anim makes
        // Shown and Run act on it instead of the fixture's object.
        Object* o = scene.CreateObject("Case");
        sr = o->AddComponent<SpriteRenderer>();
        anim = o->AddComponent<SpriteAnimator>();
        anim->AddState("Idle", Clip("f", 3, 10, c.loop));
        Run(c.ticks);
        EXPECT_EQ(Shown(), c.shown) << (c.loop ? "loop " : "once ") << c.ticks;
        // Three frames of 6 ticks end with tick 18, so a clip that plays once counts as finished
        // from tick 19; a looping one does not finish.
        EXPECT_EQ(anim->ClipFinished(), !c.loop && c.ticks > 18) << c.ticks;
    }
}

TEST_F(AnimatorFixture, IntAndBoolConditionsPickTheTransition) {
    anim->AddState("Idle", Clip("idle", 2, 10, true));
    anim->AddState("Fishing", Clip("fish", 2, 10, true));
    anim->AddState("Resting", Clip("rest", 2, 10, true));
    anim->AddTransition("Idle", "Fishing", {{"Status", SpriteAnimator::Equals, 2}});
    anim->AddTransition("Fishing", "Idle", {{"Status", SpriteAnimator::NotEquals, 2}});
    anim->AddTransition("Idle", "Resting",
                        {{"Tired", SpriteAnimator::IsTrue}, {"Status", SpriteAnimator::Less, 2}});
    anim->AddTransition("Resting", "Idle", {{"Tired", SpriteAnimator::IsFalse}});

    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(Shown(), "idle0");

    anim->SetInteger("Status", 2);
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Fishing");
    EXPECT_EQ(Shown(), "fish0") << "a new state starts at its first frame";

    anim->SetBool("Tired", true);
    Run(3);
    EXPECT_EQ(anim->CurrentState(), "Fishing") << "no route from Fishing to Resting";

    // Leaves two steps to take, one per tick: Fishing goes to Idle because Status is no longer 2,
    // then Idle goes to Resting because Tired is still true and 0 is less than 2.
    anim->SetInteger("Status", 0);
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Resting") << "both conditions hold now";
    EXPECT_TRUE(anim->GetBool("Tired"));
    EXPECT_EQ(anim->GetInteger("Status"), 0);

    anim->SetBool("Tired", false);
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorFixture, AnyStateTransitionsWinAndWaitingForTheClipEndHolds) {
    anim->AddState("Idle", Clip("idle", 2, 10, true));
    anim->AddState("Catch", Clip("catch", 4, 10, false));
    anim->AddState("Sleep", Clip("sleep", 1, 10, true));
    anim->AddTransition("Idle", "Catch", {{"Hooked", SpriteAnimator::IsTrue}});
    // With no conditions, only the end of the clip holds this transition back: 4 frames at 10 fps,
    // or 24 ticks.
    anim->AddTransition("Catch", "Idle", {}, /*afterClipEnds=*/true);
    anim->AddAnyStateTransition("Sleep", {{"Status", SpriteAnimator::Equals, 9}});

    anim->SetBool("Hooked", true);
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Catch");
    // Cleared while Catch plays, so that Idle does not lead straight back to Catch afterwards.
    anim->SetBool("Hooked", false);
    Run(23);  // 0.383 s of a 0.4 s clip
    EXPECT_EQ(anim->CurrentState(), "Catch");
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->SetInteger("Status", 9);
    Run(1);
    EXPECT_EQ(anim->CurrentState(), "Sleep");
    Run(30);
    EXPECT_EQ(anim->CurrentState(), "Sleep")
        << "an any-state transition never re-enters its target";
    EXPECT_EQ(Shown(), "sleep0");
}

TEST_F(AnimatorFixture, FrameEventsFireOncePerPassWhenTheirFrameIsReached) {
    AnimationClip loop = Clip("cast", 4, 10, true);
    // Events are tied to a frame index counted from 0, so this one fires on the third frame,
    // cast2.
    loop.Event(2, "Splash");
    AnimationClip once = Clip("catch", 4, 10, false);
    once.Event(0, "Grab").Event(3, "Land");
    anim->AddState("Cast", loop);
    anim->AddState("Catch", once);
    anim->AddTransition("Cast", "Catch", {{"Hooked", SpriteAnimator::IsTrue}});

    std::vector<std::string> log;
    anim->OnEvent("Splash", [&] { log.push_back("Splash@" + Shown()); });
    anim->OnEvent("Grab", [&] { log.push_back("Grab@" + Shown()); });
    anim->OnEvent("Land", [&] {
        log.push_back("Land@" + Shown());
        anim->SetBool("Landed", true);  // the game's catch lands here
    });

    Run(12);  // frame 2 reached at tick 13
    EXPECT_TRUE(log.empty());
    Run(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Splash@cast2");
    // A pass lasts 24 ticks, so frame 2 comes round again at tick 13 + 24 = 37; this stops at tick
    // 36.
    Run(23);  // into the second pass, just before frame 2 again
    EXPECT_EQ(log.size(), 1u);
    Run(1);
    EXPECT_EQ(log.size(), 2u) << "once more on the next pass";

    // A long frame still fires every passed frame's event, each once.
    anim->Tick(0.8f);  // two passes
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    anim->SetBool("Hooked", true);
    // Entering Catch reaches its frame 0 in the same tick, so Grab fires at once.
    Run(1);
    EXPECT_EQ((std::vector<std::string>{"Grab@catch0"}), log);
    // Ten seconds on the held last frame must not fire Land again.
    Run(600);
    EXPECT_EQ((std::vector<std::string>{"Grab@catch0", "Land@catch3"}), log)
        << "a clip that plays once fires each event once";
    EXPECT_TRUE(anim->GetBool("Landed"));

    // Playing the state again starts a new pass.
    anim->Play("Catch");
    Run(1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "Grab@catch0");
}

TEST_F(AnimatorFixture, UpdateUsesTheFrameTimeOfTheScene) {
    anim->AddState("Idle", Clip("f", 3, 10, true));
    scene.Activate();
    // Set by hand, because no SceneManager loop runs here to do it.
    Time::deltaTime = 1 / 60.f;
    for (int i = 0; i < 7; ++i) scene.Frame(Time::deltaTime);
    EXPECT_EQ(Shown(), "f1");
    sr->GetObject()->SetActive(false);
    // If hidden time counted, the animation would be at tick 38 after the next frame, with index 6
    // wrapping to f0. Seeing f1 shows that the 30 frames were skipped.
    for (int i = 0; i < 30; ++i) scene.Frame(Time::deltaTime);
    sr->GetObject()->SetActive(true);
    scene.Frame(Time::deltaTime);
    EXPECT_EQ(Shown(), "f1") << "a hidden object's animation does not run";
    // This is shared by the whole process; resetting it keeps later tests from inheriting a
    // running frame time.
    Time::deltaTime = 0;
}
