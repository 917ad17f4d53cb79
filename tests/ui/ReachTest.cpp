#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"
#include "partners/UISelectPartnerPanel.h"
#include "ui/CameraData.h"
#include "ui/CameraMove.h"
#include "ui/ClickManager.h"
#include "ui/RoomPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

// The real game scene at a chosen screen, pressed the way the host passes input on.
struct ReachTest : test::RealGameFixture {
    int savedW = 0, savedH = 0;

    void SetUp() override {
        RealGameFixture::SetUp();
        savedW = Camera::screenWidth;
        savedH = Camera::screenHeight;
        Input::Reset();
        UIEventSystem::Reset();
    }
    void TearDown() override {
        RealGameFixture::TearDown();
        Input::Reset();
        UIEventSystem::Reset();
        Camera::FitWindow(savedW, savedH);
    }
    void Open(int w, int h) {
        Camera::FitWindow(w, h);
        OpenGame();
        Step(90);  // the cover has opened
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UIEventSystem::Process();
            SceneManager::Frame(1 / 60.f);
            Input::BeginFrame();
        }
    }
    void TapScreen(Vec2 p) {
        Input::PointerMove(p);
        Input::PointerDown(p);
        Step();
        Input::PointerUp(p);
        Step();
    }
    Vec2 OnScreen(Object* o) {
        Vec3 s = Camera::main()->WorldToScreenPoint(o->Position());
        return {s.x, s.y};
    }
    Seat* SeatAt(int i) { return FishSeatsManager::Instance()->seatList[i].get(); }
    // The object lies on screen, no interface covers it and a tap there reaches it.
    void ExpectReachable(Object* o) {
        Camera* cam = Camera::main();
        Vec3 sp = cam->WorldToScreenPoint(o->Position());
        ASSERT_TRUE(sp.x >= 0 && sp.y >= 0 && sp.x < Camera::screenWidth &&
                    sp.y < Camera::screenHeight)
            << sp.x << "," << sp.y;
        auto over = UIEventSystem::RaycastAll({sp.x, sp.y});
        EXPECT_TRUE(over.empty()) << "under " << over.front()->Path();
        if (!o->ActiveInHierarchy()) return;  // shown later (the mini-game's entry)
        Object* hit = cam->GetObject()->GetComponent<ClickManager>()->ObjectAt({sp.x, sp.y});
        EXPECT_EQ(hit, o) << (hit ? hit->Path() : "nothing");
    }
    bool PickerShown() { return UISelectPartnerPanel::Instance()->GetObject()->ActiveSelf(); }
};

}  // namespace

TEST_F(ReachTest, TheRoomChangeCoverTakesEveryPressUntilItHasShrunkAway) {
    Open(540, 960);
    Seat* seat = SeatAt(10);  // in view at the start and on the way back
    seat->isUnlock = false;   // a built seat opens the picker
    Object* room = UIMrg::Instance()->RoomPanel()->GetObject();
    struct Case {
        const char* when;
        int framesIn;  // frames after the room change began
    } cases[] = {{"growing", 6}, {"full", 55}, {"shrinking", 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        GameManager::Instance()->nowRoomType = RoomType::StaffRoom;
        UIMrg::Instance()->RoomPanel()->MoveToRoom(RoomType::Pond);
        Step(c.framesIn);
        TapScreen(OnScreen(seat->GetObject()));
        EXPECT_FALSE(PickerShown());
        EXPECT_FALSE(room->ActiveSelf());
        Step(200);
        UISelectPartnerPanel::Instance()->GetObject()->SetActive(false);
    }
    // Once the cover is gone the same press opens the picker.
    ASSERT_EQ(GameManager::Instance()->nowRoomType, RoomType::Pond);
    TapScreen(OnScreen(seat->GetObject()));
    EXPECT_TRUE(PickerShown());
}

// Every object a tap acts on can be brought, by dragging within the bounds, to a spot of the
// screen that no interface covers, on a phone, a large phone and a landscape window, at the
// start zoom and zoomed in as far as the limits allow.
TEST_F(ReachTest, EveryTappableObjectCanBeBroughtClearOfTheInterface) {
    struct Screen {
        int w, h;
    } screens[] = {{540, 960}, {1080, 1920}, {1280, 720}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        Open(screen.w, screen.h);
        Camera* cam = Camera::main();
        auto* click = cam->GetObject()->GetComponent<ClickManager>();
        std::vector<Object*> targets;
        for (auto* c : SceneManager::Current()->FindAll<Collider2D>()) {
            const std::string& tag = c->GetObject()->tag;
            // Partners, drops and the collector come to the player; everything else waits to
            // be reached.
            if (click->Handles(tag) && tag != "Partner" && tag != "Fish" && tag != "Collector")
                targets.push_back(c->GetObject());
        }
        ASSERT_GE(targets.size(), 25u);
        auto check = [&](Object* o) {
            Vec2 centre = Camera::dragBounds(o->Position().xy());
            cam->GetObject()->SetPosition({centre.x, centre.y, -10});
            ExpectReachable(o);
        };
        auto in = [](Object* o, RoomType room) {
            return CameraData::RoomAt(o->Position().xy()).room == room;
        };
        for (float size : {cam->orthographicSize, CameraData::minDistance})
            for (Object* o : targets)
                if (in(o, RoomType::Pond)) {
                    SCOPED_TRACE(o->Path() + " at size " + std::to_string(size));
                    cam->orthographicSize = size;
                    check(o);
                }
        // A room's view is fixed and shows the room's own interface.
        for (RoomType room : {RoomType::StaffRoom, RoomType::Collection}) {
            UIMrg::Instance()->RoomPanel()->MoveToRoom(room);
            Step(180);
            for (Object* o : targets)
                if (in(o, room)) {
                    SCOPED_TRACE(o->Path());
                    check(o);
                }
        }
        SceneManager::Unload();
    }
}

// A new player's first view, and the view back from a room, show the free first seat, the
// next ones and the income box clear of the interface, at every window shape.
TEST_F(ReachTest, TheStartAndReturnViewsShowTheFirstSeatsAndTheIncomeBox) {
    struct Screen {
        int w, h;
    } screens[] = {{540, 960}, {540, 1170}, {720, 960}, {1280, 720}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        Open(screen.w, screen.h);
        for (bool back : {false, true}) {
            if (back) {
                UIMrg::Instance()->RoomPanel()->MoveToRoom(RoomType::StaffRoom);
                Step(180);
                UIMrg::Instance()->RoomPanel()->MoveToRoom(RoomType::Pond);
                Step(180);
            }
            Object* world = SceneManager::Current()->Find("World");
            for (const char* name : {"SeatList/Seat0", "SeatList/Seat1", "IncomeBox"}) {
                SCOPED_TRACE(std::string(name) + (back ? " back from a room" : " at start"));
                Object* o = world->Find(name);
                ASSERT_NE(o, nullptr);
                ExpectReachable(o);
            }
        }
        SceneManager::Unload();
    }
}

// At any window shape the bottom bar and the counters lie whole on the screen, and the view,
// dragged to any corner of the pond or shown in a room, never shows a neighbouring room.
TEST_F(ReachTest, EveryWindowShapeShowsTheWholeInterfaceAndNoOtherRoom) {
    struct Screen {
        int w, h;
    } screens[] = {{540, 960}, {540, 1170}, {720, 960}, {1280, 720}, {1920, 1080}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        Open(screen.w, screen.h);
        EXPECT_LE(Camera::screenWidth, Camera::screenHeight * Camera::maxAspect + 1);
        // A wider window keeps the game's screen in its middle.
        EXPECT_NEAR(Camera::screenLeft, (screen.w - Camera::screenWidth) / 2.0, 0.5);
        Rect shown{0, 0, (float)Camera::screenWidth, (float)Camera::screenHeight};
        int checked = 0, bars = 0;
        for (const auto& e : Canvas::CollectElements(*SceneManager::Current())) {
            std::string path = e.object->Path();
            if (path.size() >= 16 && path.compare(path.size() - 16, 16, "UIMain/BottomBar") == 0) {
                // The bar itself runs from edge to edge.
                ++bars;
                Rect bar = ScreenBounds(e.toScreen, e.local);
                EXPECT_NEAR(bar.x, 0, 0.5f);
                EXPECT_NEAR(bar.x + bar.w, shown.w, 0.5f);
                EXPECT_NEAR(bar.y + bar.h, shown.h, 0.5f);
            }
            if (path.find("UIMain/BottomBar/") == std::string::npos) continue;
            SCOPED_TRACE(path);
            Rect r = ScreenBounds(e.toScreen, e.local);
            EXPECT_GE(r.x, shown.x - 0.5f);
            EXPECT_LE(r.x + r.w, shown.w + 0.5f);
            EXPECT_LE(r.y + r.h, shown.h + 0.5f);
            ++checked;
        }
        EXPECT_GE(checked, 5);
        EXPECT_EQ(bars, 1);
        Camera* cam = Camera::main();
        auto others = [&](RoomType here) {
            Rect view = cam->WorldView();
            for (const auto& room : CameraData::rooms) {
                if (room.room == here) continue;
                Rect both = Intersect(view, room.area);
                EXPECT_FALSE(both.w > 0 && both.h > 0) << RoomTypeName(room.room);
            }
        };
        for (float size : {cam->orthographicSize, CameraData::minDistance, CameraData::maxDistance})
            for (Vec2 corner :
                 {Vec2{-100, -100}, Vec2{100, 100}, Vec2{-100, 100}, Vec2{100, -100}}) {
                cam->orthographicSize = size;
                // Towards a corner, but still over the pond.
                Vec2 at = Camera::dragBounds(corner * 0.1f);
                cam->GetObject()->SetPosition({at.x, at.y, -10});
                others(RoomType::Pond);
            }
        for (RoomType room : {RoomType::StaffRoom, RoomType::Collection}) {
            UIMrg::Instance()->RoomPanel()->MoveToRoom(room);
            Step(180);
            others(room);
        }
        SceneManager::Unload();
    }
}
