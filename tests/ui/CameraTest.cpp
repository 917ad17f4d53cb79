#include <gtest/gtest.h>

#include "../core/GameFixture.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "fish/Drop.h"
#include "scenes/CameraScene.h"
#include "ui/CameraData.h"
#include "ui/CameraMove.h"
#include "ui/ClickManager.h"
#include "ui/GameCamera.h"

using namespace engine;
using namespace pond;

namespace {

// Limits unlike the shipped ones, so the tests follow the data and not a copy of it.
const char* kLimits = R"({
  "zoom": { "minDistance": 5, "maxDistance": 9 },
  "tapMaxMove": 10,
  "rooms": {
    "Pond": { "center": [0, 0], "size": [16, 24],
              "bounds": { "xMin": -2, "xMax": 2, "yMin": -3, "yMax": 3 } },
    "StaffRoom": { "center": [20, 0], "size": [10.8, 19.2],
                   "bounds": { "xMin": 20, "xMax": 20, "yMin": 1, "yMax": 1 } },
    "Collection": { "center": [-20, 0], "size": [10.8, 19.2],
                    "bounds": { "xMin": -20, "xMax": -20, "yMin": 1, "yMax": 1 } }
  }
})";

struct CameraTest : test::GameFixture {
    Object* camObj = nullptr;
    Camera* cam = nullptr;
    CameraMove* move = nullptr;
    ClickManager* click = nullptr;
    Object* canvas = nullptr;
    int savedW = 0, savedH = 0;
    Vec3 startAt{0, 0, -10};

    void SetUp() override {
        GameFixture::SetUp();
        savedW = Camera::screenWidth;
        savedH = Camera::screenHeight;
        Screen(540, 960);
        Input::Reset();
        UIEventSystem::Reset();
        std::string err;
        ASSERT_TRUE(CameraData::Parse(nlohmann::json::parse(kLimits), "camera.json", &err)) << err;
        GameManager::isCompletedGuide = true;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Input::Reset();
        UIEventSystem::Reset();
        Camera::screenWidth = savedW;
        Camera::screenHeight = savedH;
        GameManager::isCompletedGuide = false;
    }
    static void Screen(int w, int h) {
        Camera::screenWidth = w;
        Camera::screenHeight = h;
    }

    std::function<void(Scene&)> extra;
    void Open() {
        Launch([this](Scene& s) {
            camObj = s.CreateObject("Main Camera");
            camObj->localPosition = startAt;
            cam = camObj->AddComponent<Camera>();
            cam->orthographicSize = 9.6f;
            BuildCamera(s, camObj);
            move = camObj->GetComponent<CameraMove>();
            click = camObj->GetComponent<ClickManager>();
            canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            if (extra) extra(s);
        });
        Step(1);  // the start-of-scene fit
    }
    // One frame the way the host runs it: interface, scene, then the input edges clear.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UIEventSystem::Process();
            SceneManager::Frame(1 / 60.f);
            Input::BeginFrame();
        }
    }
    Vec2 CamAt() const { return camObj->Position().xy(); }

    // A press, a travel to `to` over a few frames, and a release.
    void MouseDrag(Vec2 from, Vec2 to, int steps = 5) {
        Input::PointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::PointerMove(Vec2::Lerp(from, to, (float)i / steps));
            Step();
        }
        Input::PointerUp(to);
        Step(3);
    }
    void FingerDrag(Vec2 from, Vec2 to, int steps = 5) {
        Input::TouchDown(0, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::TouchMove(0, Vec2::Lerp(from, to, (float)i / steps));
            Step();
        }
        Input::TouchUp(0, to);
        Step(3);
    }
    Object* Target(Scene& s, const std::string& name, const std::string& tag, Vec2 at,
                   int order = 0) {
        Object* o = s.CreateObject(name);
        o->localPosition = {at.x, at.y, 0};
        o->tag = tag;
        o->AddComponent<Collider2D>()->size = {2, 2};
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    }
    Object* UIBox(Vec2 size) {
        Object* o = canvas->CreateChild("Button");
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
        o->AddComponent<UIImage>();
        return o;
    }
};

constexpr float kEps = 1e-4f;

}  // namespace

// Camera fit -----------------------------------------------------------------------------

struct FitCase {
    int w, h;
    float size;
    bool pad;
    float roomSize;
};

TEST_F(CameraTest, FitsTheCameraToTheScreenShapeAtStart) {
    const FitCase cases[] = {
        {540, 960, 9.6f * 0.56f / 0.5625f, false, 5.376f / 0.5625f},            // 9:16 phone
        {1080, 2340, 9.6f * 0.56f * 2340 / 1080, false, 5.376f * 2340 / 1080},  // tall phone
        {768, 1024, 7.6f, true, 9.6f},                                          // 3:4 tablet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen(c.w, c.h);
        startAt = {1, -1, -10};
        Open();
        EXPECT_NEAR(cam->orthographicSize, c.size, kEps);
        EXPECT_NEAR(move->RoomCamSize(), c.roomSize, kEps);
        EXPECT_EQ(move->IsPad(), c.pad);
        // A wide screen also centres the camera on the world.
        EXPECT_EQ(CamAt(), c.pad ? Vec2(0, 0) : Vec2(1, -1));
        SceneManager::Unload();
    }
}

TEST_F(CameraTest, ShakeMovesTheCameraBrieflyAndEndsWhereItBegan) {
    startAt = {1, 2, -10};
    Open();
    auto* shaker = camObj->GetComponent<GameCamera>();
    shaker->Shake();
    EXPECT_TRUE(shaker->IsShaking());
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        Step();
        moved |= Vec2::Distance(CamAt(), {1, 2}) > 1e-3f;
        EXPECT_LE(Vec2::Distance(CamAt(), {1, 2}), 0.5f + kEps);
    }
    EXPECT_TRUE(moved);
    Step(12);  // past 0.2 s
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_NEAR(CamAt().x, 1, kEps);
    EXPECT_NEAR(CamAt().y, 2, kEps);
}

TEST_F(CameraTest, ASecondShakeWhileOneRunsIsIgnored) {
    Open();
    auto* shaker = camObj->GetComponent<GameCamera>();
    shaker->Shake();
    Step(3);
    shaker->Shake();  // would run past the first one's end if it started
    Step(10);         // 13 frames: past the first shake's 0.2 s, short of a second one's end
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_EQ(CamAt(), Vec2(0, 0));
}

// Drag -----------------------------------------------------------------------------------

TEST_F(CameraTest, DragMovesTheCameraOppositeToThePointerByTheDragProportion) {
    Open();
    float k = CameraMove::DragProportion(cam->orthographicSize);
    // 100 px right and 50 px up the screen: the view follows the finger, the camera backs off.
    MouseDrag({270, 480}, {370, 430});
    EXPECT_NEAR(CamAt().x, -100 * k, kEps);
    EXPECT_NEAR(CamAt().y, -50 * k, kEps);
}

TEST_F(CameraTest, AFingerDragsLikeTheMouse) {
    Open();
    float k = CameraMove::DragProportion(cam->orthographicSize);
    FingerDrag({270, 480}, {200, 560});
    EXPECT_NEAR(CamAt().x, 70 * k, kEps);
    EXPECT_NEAR(CamAt().y, 80 * k, kEps);
}

TEST_F(CameraTest, DragProportionFollowsTheSizeBetweenItsLimits) {
    EXPECT_NEAR(CameraMove::DragProportion(9.6f), 9.6f * 0.0007f, 1e-7f);
    EXPECT_FLOAT_EQ(CameraMove::DragProportion(1), 0.006f);
    EXPECT_FLOAT_EQ(CameraMove::DragProportion(100), 0.022f);
}

TEST_F(CameraTest, DragIsHeldInsideTheBounds) {
    struct Case {
        Vec2 to;
        Vec2 end;
    };
    // Pond bounds of the test data: x in [-2, 2], y in [-3, 3]; a 5000 px drag goes far past.
    const Case cases[] = {
        {{-4730, 480}, {2, 0}},   // finger far left: camera right, to xMax
        {{5270, 480}, {-2, 0}},   // finger far right: camera to xMin
        {{270, 5480}, {0, 3}},    // finger far down the screen: camera up, to yMax
        {{270, -4520}, {0, -3}},  // finger far up: camera to yMin
        {{5270, -4520}, {-2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        Open();
        MouseDrag({270, 480}, c.to, 20);
        EXPECT_NEAR(CamAt().x, c.end.x, kEps);
        EXPECT_NEAR(CamAt().y, c.end.y, kEps);
        SceneManager::Unload();
    }
}

TEST_F(CameraTest, APressOnTheInterfaceNeitherDragsNorTaps) {
    std::vector<Object*> tapped;
    extra = [&](Scene& s) { Target(s, "Under", "Probe", {0, 0}); };
    Open();
    click->SetHandler("Probe", [&](Object* o) { tapped.push_back(o); });
    UIBox({300, 300});  // over the screen centre, above the probe
    Input::PointerMove({270, 480});
    ASSERT_TRUE(Common::IsPointerOverUI());

    MouseDrag({270, 480}, {470, 700});  // starts on the button, ends on the world
    EXPECT_EQ(CamAt(), Vec2(0, 0));
    Input::PointerDown({270, 480});
    Step();
    Input::PointerUp({270, 480});
    Step();
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(CamAt(), Vec2(0, 0));
}

TEST_F(CameraTest, DuringTheTutorialTheViewStaysButTapsWork) {
    std::vector<Object*> tapped;
    extra = [&](Scene& s) { Target(s, "Probe", "Probe", {0, 0}); };
    Open();
    GameManager::isCompletedGuide = false;
    click->SetHandler("Probe", [&](Object* o) { tapped.push_back(o); });
    float size = cam->orthographicSize;
    MouseDrag({270, 480}, {470, 480});
    Input::Wheel(1);
    Step(10);
    EXPECT_EQ(CamAt(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
    Input::PointerDown({270, 480});
    Step();
    Input::PointerUp({270, 480});
    Step();
    EXPECT_EQ(tapped.size(), 1u);
}

// Zoom -----------------------------------------------------------------------------------

TEST_F(CameraTest, TheWheelZoomsFromTheSizeOnScreenAndClampsToTheLimits) {
    Open();
    float start = cam->orthographicSize;
    Input::Wheel(1);
    Step(10);
    // The first step works from what is on screen, not from nothing.
    EXPECT_NEAR(cam->orthographicSize, start - 1, kEps);
    for (int i = 0; i < 10; ++i) {
        Input::Wheel(1);
        Step(10);
    }
    EXPECT_NEAR(cam->orthographicSize, 5, kEps);  // minDistance
    for (int i = 0; i < 10; ++i) {
        Input::Wheel(-1.5f);
        Step(10);
    }
    EXPECT_NEAR(cam->orthographicSize, 9, kEps);  // maxDistance
}

TEST_F(CameraTest, TheZoomIgnoresTheGameTimeScale) {
    Open();
    float start = cam->orthographicSize;
    Tweens::timeScale = 0;
    Input::Wheel(1);
    Step(10);
    Tweens::timeScale = 1;
    EXPECT_NEAR(cam->orthographicSize, start - 1, kEps);
}

TEST_F(CameraTest, APinchPassesDragThenScrollAndZoomsByTheFingerDistance) {
    Open();
    float start = cam->orthographicSize;  // 9.557, above maxDistance 9
    Input::TouchDown(0, {200, 480});
    Input::TouchDown(1, {300, 480});
    Step();
    EXPECT_EQ(move->curOperate, Operate::Drag);
    Step();
    EXPECT_EQ(move->curOperate, Operate::Scroll);
    EXPECT_FLOAT_EQ(cam->orthographicSize, start);
    // Spread from 100 px to 125 px: the size shrinks by 100/125.
    Input::TouchMove(1, {325, 480});
    Step(8);
    EXPECT_NEAR(cam->orthographicSize, start * 0.8f, kEps);
    // Spread a lot more: held at minDistance.
    Input::TouchMove(1, {900, 480});
    Step(8);
    EXPECT_NEAR(cam->orthographicSize, 5, kEps);
    // Pinch hard: held at maxDistance.
    Input::TouchMove(0, {399, 480});
    Input::TouchMove(1, {401, 480});
    Step(8);
    EXPECT_NEAR(cam->orthographicSize, 9, kEps);
    // Two fingers never drag the view.
    EXPECT_EQ(CamAt(), Vec2(0, 0));
    // A lifted finger still counts in the frame it lifts.
    Input::TouchUp(1, {401, 480});
    Step(2);
    EXPECT_EQ(move->curOperate, Operate::Exit);
    Input::TouchUp(0, {399, 480});
    Step(3);
    EXPECT_EQ(CamAt(), Vec2(0, 0));
}

TEST_F(CameraTest, TheFingerLeftAfterAPinchDragsFromWhereItIsNotWhereItBegan) {
    Open();
    Input::TouchDown(0, {200, 480});
    Input::TouchDown(1, {300, 480});
    Step(3);
    Input::TouchMove(0, {100, 480});  // finger 0 travels during the pinch
    Step(3);
    Input::TouchUp(1, {300, 480});
    Step(3);
    EXPECT_EQ(CamAt(), Vec2(0, 0));
    float k = CameraMove::DragProportion(cam->orthographicSize);
    Input::TouchMove(0, {140, 480});
    Step(3);
    EXPECT_NEAR(CamAt().x, -40 * k, kEps);
}

// Taps -----------------------------------------------------------------------------------

TEST_F(CameraTest, AShortPressTapsTheTopMostObjectUnderTheFingerAndADragDoesNot) {
    std::vector<Object*> tapped;
    Object* top = nullptr;
    extra = [&](Scene& s) {
        Target(s, "Below", "Probe", {0, 0}, 1);
        top = Target(s, "Above", "Probe", {0.5f, 0}, 4);
        Target(s, "Far", "Probe", {4, 8});
    };
    Open();
    click->SetHandler("Probe", [&](Object* o) { tapped.push_back(o); });
    Input::PointerDown({270, 480});
    Step();
    EXPECT_TRUE(tapped.empty());     // a tap is known once the finger lifts
    Input::PointerMove({275, 484});  // within the tap's travel
    Step();
    Input::PointerUp({275, 484});
    Step();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], top);

    tapped.clear();
    MouseDrag({270, 480}, {330, 480});
    EXPECT_TRUE(tapped.empty());
    // Travelling out and back is still a drag.
    Input::PointerDown({270, 480});
    Step();
    Input::PointerMove({330, 480});
    Step();
    Input::PointerMove({270, 480});
    Step();
    Input::PointerUp({270, 480});
    Step();
    EXPECT_TRUE(tapped.empty());
}

TEST_F(CameraTest, AFingerTapsLikeTheMouse) {
    std::vector<Object*> tapped;
    Object* probe = nullptr;
    extra = [&](Scene& s) { probe = Target(s, "Probe", "Probe", {0, 0}); };
    Open();
    click->SetHandler("Probe", [&](Object* o) { tapped.push_back(o); });
    Input::TouchDown(0, {270, 480});
    Step();
    Input::TouchUp(0, {270, 480});
    Step();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], probe);
}

TEST_F(CameraTest, TheTagTableKnowsEveryWorldTagAndIgnoresOthers) {
    Open();
    for (const char* tag :
         {"Partner", "Travel", "Fish", "Collection", "Rest", "CollectionRoom", "FishGame", "Income",
          "Bag", "StaffRoom", "Hire", "Collector", "Seat", "Furniture"}) {
        SCOPED_TRACE(tag);
        int calls = 0;
        click->SetHandler(tag, [&](Object*) { ++calls; });
        Object* o = SceneManager::Current()->CreateObject("Thing");
        o->tag = tag;
        click->ControlByTag(o);
        o->tag = std::string(tag) + "s";  // a near miss is another tag
        click->ControlByTag(o);
        o->tag = "Untagged";
        click->ControlByTag(o);
        EXPECT_EQ(calls, 1);
    }
    click->ControlByTag(nullptr);  // an empty spot does nothing
}

TEST_F(CameraTest, ATapOnALyingDropPicksItUp) {
    Drop* drop = nullptr;
    extra = [&](Scene& s) {
        Object* o = Target(s, "Carp", Drop::kTag, {0, 0});
        drop = o->AddComponent<Drop>();
    };
    Open();
    ASSERT_TRUE(click->Handles(Drop::kTag));
    Step(120);  // jumps out and lands
    ASSERT_TRUE(drop->IsClick());
    Input::PointerDown({270, 480});
    Step();
    Input::PointerUp({270, 480});
    Step();
    EXPECT_FALSE(drop->IsClick());
}

TEST_F(CameraTest, ATapOnADropLyingOverAPartnerOrASeatTakesTheDropFirst) {
    for (const char* tag : {"Partner", "Seat", "Furniture"}) {
        SCOPED_TRACE(tag);
        std::vector<Object*> tapped;
        Object* drop = nullptr;
        extra = [&](Scene& s) {
            Target(s, "Holder", tag, {0, 0}, 8);  // drawn over the drop
            drop = Target(s, "Carp", Drop::kTag, {0.4f, 0}, 2);
        };
        Open();
        click->SetHandler(tag, [&](Object* o) { tapped.push_back(o); });
        click->SetHandler(Drop::kTag, [&](Object* o) { tapped.push_back(o); });
        Input::PointerDown({270, 480});
        Step();
        Input::PointerUp({270, 480});
        Step();
        ASSERT_EQ(tapped.size(), 1u);
        EXPECT_EQ(tapped[0], drop);
        // Beside the drop the holder answers.
        tapped.clear();
        Input::PointerDown({230, 480});
        Step();
        Input::PointerUp({230, 480});
        Step();
        ASSERT_EQ(tapped.size(), 1u);
        EXPECT_EQ(tapped[0]->tag, tag);
    }
}

// Programmed moves -----------------------------------------------------------------------

TEST_F(CameraTest, MovesToARoomLockTheViewAndBackToThePondFreeIt) {
    Open();
    float roomSize = move->RoomCamSize();
    Input::Wheel(2);
    Step(10);
    float zoomed = cam->orthographicSize;
    move->MoveCamToRoom({20, 0, 0});
    Step(20);  // past 0.3 s
    EXPECT_NEAR(CamAt().x, 20, kEps);
    EXPECT_NEAR(CamAt().y, 1, kEps);
    EXPECT_NEAR(camObj->Position().z, -10, kEps);
    EXPECT_NEAR(cam->orthographicSize, roomSize, kEps);
    EXPECT_FALSE(move->isCanMove);

    MouseDrag({270, 480}, {470, 480});
    Input::Wheel(1);
    Step(10);
    EXPECT_NEAR(CamAt().x, 20, kEps);
    EXPECT_NEAR(cam->orthographicSize, roomSize, kEps);

    // Back out of the room: ResetCamPos returns to where the last move began.
    move->ResetCamPos();
    Step(20);
    EXPECT_NEAR(CamAt().x, 0, kEps);
    EXPECT_NEAR(CamAt().y, 0, kEps);
    EXPECT_NEAR(cam->orthographicSize, zoomed, kEps);

    move->MoveCamToBuild({0, 4, 0});
    Step(20);
    EXPECT_NEAR(CamAt().x, 0, kEps);
    EXPECT_NEAR(CamAt().y, 2, kEps);
    EXPECT_NEAR(cam->orthographicSize, roomSize, kEps);
    EXPECT_TRUE(move->isCanMove);
    // The next wheel step works from the size on screen.
    Input::Wheel(1);
    Step(10);
    EXPECT_NEAR(cam->orthographicSize, std::clamp(roomSize - 1, 5.f, 9.f), kEps);
    MouseDrag({270, 480}, {370, 480});
    EXPECT_LT(CamAt().x, 0);
}

TEST_F(CameraTest, ResetWithoutAnEarlierMoveLeavesTheCamera) {
    startAt = {1, 1, -10};
    Open();
    float size = cam->orthographicSize;
    move->ResetCamPos();
    Step(20);
    EXPECT_EQ(CamAt(), Vec2(1, 1));
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
}

TEST_F(CameraTest, ResetReturnsToTheStartOfTheLastBuildingMove) {
    Open();
    MouseDrag({270, 480}, {370, 380});
    Vec2 before = CamAt();
    move->MoveCamToBuild({1.5f, 3, 0});
    Step(20);
    EXPECT_NEAR(CamAt().x, 1.5f, kEps);
    EXPECT_NEAR(CamAt().y, 1, kEps);
    move->ResetCamPos();
    Step(20);
    EXPECT_NEAR(CamAt().x, before.x, kEps);
    EXPECT_NEAR(CamAt().y, before.y, kEps);
}

// Driver view bounds ---------------------------------------------------------------------

// With a reach instead of fixed bounds, a drag keeps the view's edges inside it: zoomed in,
// the centre may go further; a view larger than the reach stays at its middle.
TEST_F(CameraTest, AReachHoldsTheViewsEdgesSoZoomingInWidensTheDrag) {
    auto limits = nlohmann::json::parse(kLimits);
    limits["rooms"]["Pond"].erase("bounds");
    limits["rooms"]["Pond"]["reach"] = {{"xMin", -9}, {"xMax", 9}, {"yMin", -13}, {"yMax", 12}};
    std::string err;
    ASSERT_TRUE(CameraData::Parse(limits, "camera.json", &err)) << err;
    struct Case {
        float size;  // camera size during the drag
        Vec2 to;     // where the finger goes
        Vec2 end;    // where the centre is held
    };
    // 540x960: half the view is size x 0.5625 wide and size high.
    const Case cases[] = {
        {8, {-4730, 480}, {9 - 8 * 0.5625f, 0}},  // right edge at the reach
        {5, {-4730, 480}, {9 - 5 * 0.5625f, 0}},  // zoomed in: further right
        {5, {5270, -4520}, {-9 + 5 * 0.5625f, -13 + 5}},
        {14, {270, 5480}, {0, -0.5f}},  // taller than the reach: its middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.to.x));
        Open();
        move->minDistance = 4;
        move->maxDistance = 16;
        cam->orthographicSize = c.size;
        MouseDrag({270, 480}, c.to, 20);
        EXPECT_NEAR(CamAt().x, c.end.x, 1e-3f);
        EXPECT_NEAR(CamAt().y, c.end.y, 1e-3f);
        // The driver's view holds a centre the same way.
        Vec2 viewed = Camera::dragBounds({c.end.x * 1.3f, c.end.y * 1.3f});
        EXPECT_NEAR(viewed.x, c.end.x, 1e-3f);
        EXPECT_NEAR(viewed.y, c.end.y, 1e-3f);
        SceneManager::Unload();
    }
}

TEST_F(CameraTest, ViewBoundsHoldACentreInsideTheRoomItLooksAt) {
    Open();
    ASSERT_TRUE(Camera::dragBounds);
    struct Case {
        Vec2 in, out;
    };
    const Case cases[] = {
        {{1, -2}, {1, -2}},                        // inside the pond's bounds: unchanged
        {{7, 10}, {2, 3}},                         // a pond corner
        {{-7, -11}, {-2, -3}}, {{10, 0}, {2, 0}},  // between pond and staff room, nearer the pond
        {{21, -5}, {20, 1}},                       // the staff room's one spot
        {{-19, 8}, {-20, 1}},                      // the collection room's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y));
        Vec2 got = Camera::dragBounds(c.in);
        EXPECT_NEAR(got.x, c.out.x, kEps);
        EXPECT_NEAR(got.y, c.out.y, kEps);
    }
    // Closing the game scene leaves the driver's view unbounded.
    SceneManager::Unload();
    EXPECT_FALSE(Camera::dragBounds);
}

// Designer data --------------------------------------------------------------------------

TEST(CameraData, TheShippedLimitsLoad) {
    std::string err;
    ASSERT_TRUE(CameraData::Load(std::string(POND_SOURCE_DIR) + "/data", &err)) << err;
    EXPECT_GT(CameraData::minDistance, 0);
    EXPECT_GE(CameraData::maxDistance, CameraData::minDistance);
    ASSERT_EQ(CameraData::rooms.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CameraRoom& r = CameraData::rooms[i];
        EXPECT_EQ(r.room, RoomType(i));
        // Each room's camera spot, or the middle of the box its view may show, lies over the
        // room, and so does the view it is shown from.
        if (r.followsZoom) {
            EXPECT_TRUE(r.area.Contains(r.reach.Center()));
        } else {
            EXPECT_TRUE(r.area.Contains({r.xMin, r.yMin}));
            EXPECT_TRUE(r.area.Contains({r.xMax, r.yMax}));
        }
        EXPECT_TRUE(r.hasView);
        EXPECT_TRUE(r.area.Contains(r.view));
    }
}

TEST(CameraData, ABadFileNamesTheField) {
    struct Case {
        const char* change;  // JSON patch applied to the good document
        const char* field;
    };
    const Case cases[] = {
        {R"([{"op":"remove","path":"/zoom"}])", "zoom: "},
        {R"([{"op":"replace","path":"/zoom/minDistance","value":"six"}])", "zoom.minDistance: "},
        {R"([{"op":"replace","path":"/zoom/minDistance","value":0}])", "zoom.minDistance: "},
        {R"([{"op":"replace","path":"/zoom/maxDistance","value":4}])", "zoom.maxDistance: "},
        {R"([{"op":"remove","path":"/tapMaxMove"}])", "tapMaxMove: "},
        {R"([{"op":"remove","path":"/rooms/StaffRoom"}])", "rooms.StaffRoom: "},
        {R"([{"op":"replace","path":"/rooms/Pond/center","value":[1]}])", "rooms.Pond.center: "},
        {R"([{"op":"replace","path":"/rooms/Collection/size","value":[0, 3]}])",
         "rooms.Collection.size[0]: "},
        {R"([{"op":"remove","path":"/rooms/Pond/bounds/yMax"}])", "rooms.Pond.bounds.yMax: "},
        {R"([{"op":"replace","path":"/rooms/Pond/bounds/xMin","value":-1e300}])",
         "rooms.Pond.bounds.xMin: must be from -1000 to 1000"},
        {R"([{"op":"replace","path":"/zoom/maxDistance","value":1e300}])", "zoom.maxDistance: "},
        {R"([{"op":"replace","path":"/rooms/Pond/bounds/xMax","value":-5}])",
         "rooms.Pond.bounds.xMax: "},
        {R"([{"op":"move","from":"/rooms/Pond/bounds","path":"/rooms/Pond/reach"},
            {"op":"replace","path":"/rooms/Pond/reach/xMax","value":15}])",
         "rooms.Pond.reach: "},
        {R"([{"op":"add","path":"/rooms/Pond/view","value":[0]}])", "rooms.Pond.view: "},
    };
    auto good = nlohmann::json::parse(kLimits);
    std::string first;
    ASSERT_TRUE(CameraData::Parse(good, "data/camera.json", &first)) << first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        std::string err;
        EXPECT_FALSE(CameraData::Parse(good.patch(nlohmann::json::parse(c.change)),
                                       "data/camera.json", &err));
        EXPECT_EQ(err.rfind(std::string("data/camera.json: ") + c.field, 0), 0u) << err;
    }
    // A refused document leaves the limits read before.
    EXPECT_FLOAT_EQ(CameraData::minDistance, 5);
}
