/*
 * Checks that calls from the world reach the interface over the event bus, and that tapped tags
 * find their handlers. The fixture launches the real game, whose own panels do the listening; a
 * seat, a rest place or a test sends the event, and the effect is read off the picker or the main
 * screen. The tag test runs without a scene.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/InterfaceEvents.h"
#include "core/TapHandlers.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "facilities/StaffRoomManager.h"
#include "partners/UISelectPartnerPanel.h"
#include "ui/ClickManager.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

// The world's calls on the interface travel on the event bus; the listeners are the real
// game's main screen, camera and panel registry.
struct InterfaceEventsTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        OpenGame();
        Run(0.1);
    }
    UISelectPartnerPanel* Picker() { return UIMrg::Instance()->SelectPartnerPanel(); }
};

TEST_F(InterfaceEventsTest, APlaceTappedOpensThePickerForItself) {
    Seat* seat = FishSeatsManager::Instance()->seatList.at(2).get();
    Rest* rest = StaffRoomManager::Instance()->reatList.at(1).get();
    ASSERT_TRUE(seat && rest);
    // Both places are put into the same known state by hand, whatever the launch gave them.
    seat->isUnlock = false;
    rest->isUnlock = false;

    seat->Selected();
    ASSERT_TRUE(Picker()->GetObject()->ActiveSelf());
    EXPECT_EQ(Picker()->selectedType, SelectedType::Seat);
    EXPECT_EQ(Picker()->selectedSeat.get(), seat);

    // The picker is still open for the seat, so this also shows that a second place replaces the
    // first.
    rest->Selected();
    EXPECT_EQ(Picker()->selectedType, SelectedType::Rest);
    EXPECT_EQ(Picker()->selectedRest.get(), rest);
}

TEST_F(InterfaceEventsTest, ATipAsksTheMainScreenAndTheListenersGoWithTheScene) {
    const std::vector<std::type_index> calls = {
        typeid(Tool::ShowTipsEvent),    typeid(Tool::QuicklyPickEvent),
        typeid(Tool::MoveToMidEvent),   typeid(Tool::MoveCamToBuildEvent),
        typeid(Tool::ResetCamPosEvent), typeid(Tool::OpenSelectPartnerEvent)};
    // An entry for each type shows that somebody listens, before any event is sent.
    for (auto type : calls) EXPECT_TRUE(Tool::EventManager::HasEntry(type)) << type.name();

    Object* coin = UIMain::Instance()->msgTips->Find("Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_FALSE(coin->ActiveSelf());
    Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});
    EXPECT_TRUE(coin->ActiveSelf());

    SceneManager::Unload();
    // Listeners must leave with their scene. An entry kept here would point at destroyed objects
    // when the next event is sent.
    for (auto type : calls) EXPECT_FALSE(Tool::EventManager::HasEntry(type)) << type.name();
    Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});  // nobody hears it
}

TEST(TapHandlers, EachWorldTagIsAnsweredByItsOwnSubsystem) {
    // A bare click manager is enough, as the handlers are found without a launched game.
    ClickManager click;
    for (const char* tag :
         {"Seat", "Rest", "Partner", "Fish", "Furniture", "Travel", "Collector"}) {
        SCOPED_TRACE(tag);
        EXPECT_NE(TapHandlers::Find(tag), nullptr);
        EXPECT_TRUE(click.Handles(tag));
    }
    // Unknown.
    EXPECT_FALSE(click.Handles("Seats"));
    EXPECT_EQ(TapHandlers::Find("Seats"), nullptr);
}

}  // namespace
