#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/UIEventSystem.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"
#include "partners/UISelectPartnerPanel.h"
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
        Camera::screenWidth = savedW;
        Camera::screenHeight = savedH;
    }
    void Open(int w, int h) {
        Camera::screenWidth = w;
        Camera::screenHeight = h;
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
