/*
 * Checks the tutorial in two settings. The mask tests build a small canvas by hand, run single
 * steps through the controller and read the hole's place and size and which taps get through. The
 * tutorial tests open the real game as a first start and move it on by raising the events its
 * steps wait for. Screen size, input state and the completed flag are static and shared by all
 * tests, so they are put back after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../core/RealGameFixture.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIHoleMask.h"
#include "engine/ui/UIImage.h"
#include "progression/UIDailyPanel.h"
#include "tutorial/CircleGuide.h"
#include "tutorial/GuideController.h"
#include "tutorial/RectGuide.h"
#include "tutorial/UIGuidePanel.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

// The mask over a screen with two buttons, at one screen pixel per canvas unit.
struct MaskTest : ::testing::Test {
    Scene scene{"guide"};
    Object* canvas = nullptr;
    Object* target = nullptr;  // 200 x 100 at (200, 300) from the centre
    Object* other = nullptr;   // 100 x 100 at (-300, -500)
    GuideController* controller = nullptr;
    UIHoleMask* mask = nullptr;
    int clicks = 0, otherClicks = 0;
    // These are read while the fixture is constructed, which is before SetUp changes the screen
    // size.
    int savedW = Camera::screenWidth, savedH = Camera::screenHeight;

    void SetUp() override {
        Camera::screenWidth = 1080;
        Camera::screenHeight = 1920;
        Input::Reset();
        UIEventSystem::Reset();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        target = Button("Target", {200, 300}, {200, 100}, &clicks);
        other = Button("Other", {-300, -500}, {100, 100}, &otherClicks);
        // The mask is made after the buttons and stretched over the canvas, so it lies on top and
        // decides which taps reach them.
        Object* m = canvas->CreateChild("Mask");
        m->AddComponent<RectTransform>()->Stretch();
        mask = m->AddComponent<UIHoleMask>();
        m->AddComponent<CircleGuide>();
        m->AddComponent<RectGuide>();
        controller = m->AddComponent<GuideController>();
        scene.Activate();
    }
    void TearDown() override {
        UIEventSystem::Reset();
        Input::Reset();
        scene.DestroyNow();
        Camera::screenWidth = savedW;
        Camera::screenHeight = savedH;
    }
    // The listener keeps the pointer, so the counter must live as long as the button. The
    // fixture's members do, since TearDown destroys the scene first.
    Object* Button(const std::string& name, Vec2 pos, Vec2 size, int* counter) {
        Object* o = canvas->CreateChild(name);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, size);
        o->AddComponent<UIImage>();
        o->AddComponent<UIButton>()->AddListener([counter] { ++*counter; });
        return o;
    }
    // A null target is allowed and makes a step that points at nothing.
    Step* MakeStep(Object* at, GuideType shape, float scale, float scaleTime, TranslateType move,
                   float tranTime) {
        auto* s = canvas->CreateChild("Step")->AddComponent<Step>();
        s->target = Ref<Object>(at);
        s->guideType = shape;
        s->scale = scale;
        s->scaleTime = scaleTime;
        s->translateType = move;
        s->tranTime = tranTime;
        return s;
    }
    void Start(Step* s) { s->Excute(*controller, canvas); }
    void Frames(int n) {
        // The global time step and the frame's argument get the same value, so code reading either
        // one agrees. Sixty frames make one second.
        Time::deltaTime = 1 / 60.f;
        for (int i = 0; i < n; ++i) scene.Frame(1 / 60.f);
    }
    // The hole's size along x: a circle's radius, a rectangle's half width.
    float Size() const {
        return mask->shape == UIHoleMask::Shape::Circle ? mask->radius : mask->halfSize.x;
    }
    // A press and release at a canvas point (from the centre, y up).
    void Tap(Vec2 at) {
        // Canvas points count from the centre with y up, screen points from the top left with y
        // down: (200, 380) becomes (740, 580).
        Vec2 screen{540 + at.x, 960 - at.y};
        // Press and release each get an input frame of their own, so the event system sees them
        // one after the other.
        for (bool down : {true, false}) {
            Input::BeginFrame();
            down ? Input::PointerDown(screen) : Input::PointerUp(screen);
            UIEventSystem::Process(scene);
        }
    }
};

TEST_F(MaskTest, AScaledHoleShrinksLinearlyToTheTargetWithinItsTime) {
    // The circle has to reach the target's corners, so its radius is half the diagonal of 200 x
    // 100, about 111.8. The rectangle needs only half the width.
    const struct {
        GuideType shape;
        float size;  // the final radius or half width
    } cases[] = {{GuideType::Circle, std::hypot(100.f, 50.f)}, {GuideType::Rect, 100}};
    for (const auto& c : cases) {
        Start(MakeStep(target, c.shape, 2, 1, TranslateType::Direct, 1));
        EXPECT_FLOAT_EQ(Size(), 2 * c.size);
        Frames(15);
        // A quarter of the second has gone, so a quarter of the way from 2 to 1 is done. An eased
        // motion would miss this value or the next.
        EXPECT_NEAR(Size(), 1.75f * c.size, 0.01f * c.size);
        Frames(15);
        EXPECT_NEAR(Size(), 1.5f * c.size, 0.01f * c.size);
        Frames(30);
        EXPECT_NEAR(Size(), c.size, 0.01f * c.size);
        Frames(30);
        // Well past the end the size must be exact: the shrinking stops at the target's size and
        // does not run on below it.
        EXPECT_FLOAT_EQ(Size(), c.size);
        if (c.shape == GuideType::Rect) {
            EXPECT_FLOAT_EQ(mask->halfSize.y, 50);
        }
    }
}

TEST_F(MaskTest, ASlowStepGlidesStraightOverItsTimeAndADirectStepJumps) {
    // A direct step first puts the hole at a known place for the glide to start from.
    Start(MakeStep(other, GuideType::Circle, 1, 0, TranslateType::Direct, 1));
    EXPECT_EQ(mask->center, (Vec2{-300, -500}));
    Start(MakeStep(target, GuideType::Circle, 1, 0, TranslateType::Slow, 0.5f));
    EXPECT_EQ(mask->center, (Vec2{-300, -500}));  // the glide starts where the hole was
    const Vec2 from{-300, -500}, to{200, 300};
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        Vec2 d = mask->center - from, whole = to - from;
        // On the line between the two centres, as far along as the time gone.
        EXPECT_NEAR(d.x * whole.y - d.y * whole.x, 0, 1);
        // Half a second is 30 frames, so frame 15 is halfway, at (-50, -100). With the point known
        // to be on the line, checking x is enough.
        EXPECT_NEAR(d.x / whole.x, std::min(frame / 30.f, 1.f), 0.002f) << frame;
    }
    Frames(10);
    EXPECT_NEAR(mask->center.x, 200, 0.01f);
    EXPECT_NEAR(mask->center.y, 300, 0.01f);
    // The direct step also carries a time of 0.5, which it must ignore by being at its target
    // before a frame has run.
    Start(MakeStep(other, GuideType::Rect, 1, 0, TranslateType::Direct, 0.5f));
    EXPECT_EQ(mask->center, (Vec2{-300, -500}));
}

TEST_F(MaskTest, TapsOutsideTheTargetAreBlockedAndInsideItPass) {
    // At scale 3 the circle starts with a radius of about 335, far beyond the target, so a tap
    // area taken from the hole would let too much through.
    Start(MakeStep(target, GuideType::Circle, 3, 1, TranslateType::Direct, 1));
    Tap({-300, -500});
    // This point is 80 above the target's centre, and the target reaches only 50.
    Tap({200, 380});  // inside the growing circle, outside the target
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(clicks, 0);
    Tap({290, 340});  // the target's corner
    EXPECT_EQ(clicks, 1);
}

TEST_F(MaskTest, AStepWithoutTargetDarkensNothingAndBlocksNoTap) {
    Start(MakeStep(target, GuideType::Circle, 1, 0, TranslateType::Direct, 1));
    // The step before left a hole and a blocking mask, so this one has to undo both and not merely
    // leave them alone.
    Start(MakeStep(nullptr, GuideType::Circle, 1.5f, 1, TranslateType::Slow, 1));
    Frames(60);
    EXPECT_FALSE(mask->blocking);
    // Wherever the hole is centred, it covers the whole canvas.
    Vec2 c = mask->center;
    // The right side is the distance from the hole's centre to the farthest corner of the canvas:
    // about 1101 from the middle, about 1461 from (200, 300).
    EXPECT_GT(mask->radius, std::hypot(540 + std::fabs(c.x), 960 + std::fabs(c.y)));
    Tap({-300, -500});
    Tap({200, 300});
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 1);
}

// The shipped tutorial in the real game, from a save without the tutorial mark.
struct TutorialTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        // Both keys must go before the game opens, so that it finds a first start with the
        // tutorial still to do.
        store->DeleteKey(SaveKeys::Guide);
        store->DeleteKey(SaveKeys::LastTime);
        OpenGame();
        Frames(30);
    }
    void TearDown() override {
        // The flag is static and outlives the game, so a finished tutorial would carry over into
        // the next test.
        GameManager::isCompletedGuide = false;
        RealGameFixture::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) SceneManager::Frame(1 / 60.f);
    }
    static void Raise(const std::string& name) {
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{name});
    }
    static UIGuidePanel* Guide() { return UIGuidePanel::Instance(); }
    static bool DailyShown() {
        auto* d = UIDailyPanel::Instance();
        return d && d->GetObject()->ActiveSelf();
    }
};

TEST_F(TutorialTest, OnlyTheEventTheCurrentStepWaitsForAdvancesIt) {
    ASSERT_NE(Guide(), nullptr);
    ASSERT_GE(Guide()->stepList.size(), 3u);
    ASSERT_EQ(Guide()->CurrentStep(), 0);
    Step* first = Guide()->Current();
    const std::string later = Guide()->stepList[2]->eventName;
    // None of these may count: the event of a step further on, a name in lower case and a name
    // that is unknown.
    for (const std::string& name : {later, std::string("clickbuilding"), std::string("Nothing")})
        Raise(name);
    EXPECT_EQ(Guide()->CurrentStep(), 0);
    EXPECT_EQ(Guide()->Current(), first);
    EXPECT_TRUE(first->GetObject()->ActiveSelf());
    Raise(first->eventName);
    EXPECT_EQ(Guide()->CurrentStep(), 1);
    EXPECT_FALSE(first->GetObject()->ActiveSelf());
    EXPECT_TRUE(Guide()->Current()->GetObject()->ActiveSelf());
}

TEST_F(TutorialTest, TheLastStepPaysOnceStoresTheMarkAndOpensTheDailyWindowThreeSecondsLater) {
    const int before = GameManager::totalCoin;
    EXPECT_FALSE(DailyShown());  // none at a first start
    // The names are copied beforehand, so they can be raised a second time after the panel has
    // closed.
    std::vector<std::string> names;
    for (auto& s : Guide()->stepList) names.push_back(s->eventName);
    for (const std::string& name : names) {
        // Checked before each event, the last one included, so the mark can come only from
        // finishing the final step.
        EXPECT_FALSE(store->HasKey(SaveKeys::Guide)) << name;
        Raise(name);
    }
    EXPECT_EQ(GameManager::totalCoin, before + UIGuidePanel::kReward);
    EXPECT_EQ(UIGuidePanel::kReward, 5000);
    EXPECT_TRUE(store->HasKey(SaveKeys::Guide));
    EXPECT_TRUE(GameManager::isCompletedGuide);
    EXPECT_FALSE(Guide()->GetObject()->ActiveSelf());
    for (const std::string& name : names) Raise(name);
    // An index one past the last step, called directly, must not pay the reward again either.
    Guide()->ExecuteStep((int)names.size());
    EXPECT_EQ(GameManager::totalCoin, before + UIGuidePanel::kReward);
    // 170 frames are about 2.83 seconds and 190 about 3.17, so the window has to open between the
    // two.
    Frames(170);
    EXPECT_FALSE(DailyShown());
    Frames(20);
    EXPECT_TRUE(DailyShown());
}

TEST_F(TutorialTest, AScreenOfAnotherShapeMovesTheHoleAndItsTapAreaOntoTheTarget) {
    const int w = Camera::windowWidth, h = Camera::windowHeight;
    // The hire step points at a place laid over a world object.
    for (int i = 0; i < 3; ++i) Raise(Guide()->Current()->eventName);
    Step* s = Guide()->Current();
    ASSERT_EQ(s->eventName, "Hire");
    ASSERT_NE(s->target.get(), nullptr);
    Object* canvas = Guide()->canvas.get();
    UIHoleMask* mask = Guide()->guideController->mask.get();
    Frames(60);
    const auto before = GuideBase::CornersOf(canvas, s->target.get());
    Camera::FitWindow(540, 1170);
    Frames(60);
    const auto c = GuideBase::CornersOf(canvas, s->target.get());
    UIMain::Instance()->Guide();  // placing it again changes nothing: it is up to date
    const auto again = GuideBase::CornersOf(canvas, s->target.get());
    // The window is put back before anything is compared. No frame runs afterwards, so the mask
    // still holds its values for the narrow window, the same state in which the corners were
    // measured.
    Camera::FitWindow(w, h);
    EXPECT_NE(c[0].x, before[0].x);  // the place followed its world object
    EXPECT_EQ(again, c);
    EXPECT_EQ(Guide()->Current(), s);
    EXPECT_FLOAT_EQ(mask->passRect.x, c[0].x);
    EXPECT_FLOAT_EQ(mask->passRect.y, c[0].y);
    EXPECT_FLOAT_EQ(mask->passRect.w, c[3].x - c[0].x);
    EXPECT_FLOAT_EQ(mask->center.x, (c[0].x + c[3].x) / 2);
    EXPECT_FLOAT_EQ(mask->center.y, (c[0].y + c[1].y) / 2);
}

}  // namespace
