/*
 * Exercises the main screen of the launched game: changing rooms, tips, badges, draw order, saved
 * progress and picking up. The fixture waits until the opening cover is gone, then each test calls
 * a panel or manager directly and lets time pass with Run. Many checks sit just before and just
 * after a moment in an animation, so the waits depend on the lengths of those animations. Room,
 * camera and coins belong to the shared game state and are read back from it.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "engine/platform/Audio.h"
#include "engine/render/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/Drop.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerTable.h"
#include "scenes/GameData.h"
#include "scenes/Scenes.h"
#include "tutorial/UIGuidePanel.h"
#include "ui/CameraData.h"
#include "ui/CameraMove.h"
#include "ui/RoomPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

// The real game scene from the shipped data, the tutorial done.
struct MainScreenTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        OpenGame();
        Run(1.5);  // the cover has opened
        // The launch has made sounds of its own; emptying the log keeps them out of later checks.
        Audio::TakeLog();
    }
    UIMain* Main() { return UIMain::Instance(); }
    RoomPanel* Rooms() { return UIMrg::Instance()->RoomPanel(); }
    GameManager* Game() { return GameManager::Instance(); }
    Object* PickUpWidget() { return Game()->pickUpText->Parent(); }
    // The index follows the room order the tests use: button 0 belongs to the pond and button 1 to
    // the staff room. The room one is in has its button hidden.
    bool ButtonShown(int room) { return Rooms()->btnList[room]->GetObject()->ActiveSelf(); }
};

}  // namespace

TEST_F(MainScreenTest, TheChooserOffersTheOtherRoomsAndARoomChangeWaitsForTheCover) {
    Rooms()->Active();
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_TRUE(ButtonShown(2));

    Rooms()->MoveToRoom(RoomType::StaffRoom);
    Run(0.9);  // the old room is still current under the growing cover
    EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
    // The waits of 0.9 s and 0.2 s bracket the change, which must come between 0.9 and 1.1 s after
    // the choice. Earlier, the player would see the rooms swap.
    Run(0.2);
    EXPECT_EQ(Game()->nowRoomType, RoomType::StaffRoom);
    EXPECT_FALSE(Main()->mid->ActiveSelf());
    EXPECT_FALSE(PickUpWidget()->ActiveSelf());
    Run(2);  // the camera glides into the room, to the room's view of the designer's data
    Vec2 at = Camera::main()->GetObject()->Position().xy();
    Vec2 room = CameraData::Room(RoomType::StaffRoom).view;
    EXPECT_NEAR(at.x, room.x, 0.01);
    EXPECT_NEAR(at.y, room.y, 0.01);

    Rooms()->Active();
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_FALSE(ButtonShown(1));
    Rooms()->MoveToRoom(RoomType::Pond);
    Run(2);
    EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
    EXPECT_TRUE(Main()->mid->ActiveSelf());
    EXPECT_TRUE(PickUpWidget()->ActiveSelf());
}

TEST_F(MainScreenTest, ChoosingTheRoomOneIsInOnlyClosesTheChooser) {
    Rooms()->Active();
    Run(0.6);
    Audio::TakeLog();
    // The position is a copy, and the check at the end is exact, so even a glide that starts and
    // comes back slightly off would fail.
    Vec3 camera = Camera::main()->GetObject()->Position();
    Rooms()->MoveToRoom(RoomType::Pond);
    Run(2);
    EXPECT_FALSE(Rooms()->GetObject()->ActiveSelf());
    auto log = Audio::TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "sound UnActive 1.00"), log.end());
    EXPECT_EQ(Camera::main()->GetObject()->Position(), camera);
    EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
}

TEST_F(MainScreenTest, TheChooserClosesFromItsCloseButtonAsFromTheDimmer) {
    for (const char* path : {"Win/UnActive", "Dim"}) {
        Rooms()->Active();
        Run(0.6);
        Object* button = Rooms()->GetObject()->Find(path);
        ASSERT_TRUE(button && button->GetComponent<UIButton>()) << path;
        // The button must be shown along with its parents, since one inside a hidden parent could
        // not be tapped although Click would still find it.
        EXPECT_TRUE(button->ActiveInHierarchy()) << path;
        button->GetComponent<UIButton>()->Click();
        Run(1);
        EXPECT_FALSE(Rooms()->GetObject()->ActiveSelf()) << path;
        EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
    }
}

TEST_F(MainScreenTest, ThePickUpCaptionSitsClearOfItsPicturesAndInsideTheScreen) {
    Game()->FishCount(3);  // drops lying about bring the widget in
    Run(1.1);
    Object* w = PickUpWidget();
    Vec2 screen = Game()->canvasRect->GetComponent<Canvas>()->Size();
    auto rect = [&](const char* name) { return RectTransform::CanvasRectOf(w->Find(name)); };
    auto overlap = [](Rect a, Rect b) {
        // The comparisons are strict, so rectangles that merely touch don't count as overlapping:
        // one ending at 100 beside one starting at 100 passes.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const char* text : {"PickUpText", "TimeText"}) {
        Rect t = rect(text);
        EXPECT_GE(t.x, 0) << text;
        EXPECT_LE(t.x + t.w, screen.x) << text << " is cut at the right edge";
        for (const char* picture : {"Magnet", "Coin"}) {
            EXPECT_FALSE(overlap(t, rect(picture))) << text << " runs under " << picture;
            EXPECT_LE(rect(picture).x + rect(picture).w, screen.x) << picture;
        }
    }
}

TEST_F(MainScreenTest, TwoTipsInQuickSuccessionRiseOnAndOnlyTheNewestShows) {
    Object* line = Main()->msgTips.get();
    Main()->ShowTips("Coin");
    Run(0.5);
    // The height is taken in mid-rise, so the second tip has something to continue from. A restart
    // would drop the line below it.
    float halfway = line->localPosition.y;
    EXPECT_GT(halfway, 0);
    Main()->ShowTips("Ticket");
    Run(0.05);
    EXPECT_GE(line->localPosition.y, halfway);  // no drop back to the start
    Object* coin = line->Find("Coin");
    Object* ticket = line->Find("Ticket");
    EXPECT_FALSE(coin->ActiveSelf()) << "the cut-short tip leaves no text behind";
    EXPECT_TRUE(ticket->ActiveSelf());
    Run(1.0);
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_FALSE(ticket->ActiveSelf());
    EXPECT_FALSE(coin->ActiveSelf());
    // The line has to return to its origin once it is hidden, or the next tip would start from
    // where this one ended.
    EXPECT_EQ(line->localPosition, Vec3(0, 0, 0));

    // Whatever came before, a later tip is the only text on the line.
    for (const char* name : {"Tired", "Energy", "Upgrade", "Coin"}) {
        Main()->ShowTips(name);
        // Only 0.2 s pass between tips, so each one cuts the last short and its text must be
        // cleared right then.
        Run(0.2);
        std::vector<std::string> shown;
        for (auto* c : line->Children())
            if (c->ActiveSelf()) shown.push_back(c->name);
        EXPECT_EQ(shown, std::vector<std::string>{name});
    }
}

TEST_F(MainScreenTest, TipsAndTheCoverDrawOverEveryWindow) {
    // The list is in drawing order, so a later element covers an earlier one. It is a snapshot and
    // has to be collected again after each change to what is shown.
    auto elements = Canvas::CollectElements(*SceneManager::Current());
    Main()->ShowTips("Coin");
    elements = Canvas::CollectElements(*SceneManager::Current());
    auto index = [&](const std::string& suffix) {
        for (size_t i = 0; i < elements.size(); ++i) {
            std::string p = elements[i].object->Path();
            // Elements are matched by the end of their path. The length is tested first because
            // the subtraction is unsigned and would wrap around for a path shorter than the
            // suffix. No match gives -1, which the assertions below catch.
            if (p.size() >= suffix.size() &&
                p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
                return (int)i;
        }
        return -1;
    };
    UIMrg::Instance()->BuildingPanel()->GetObject()->SetActive(true);
    elements = Canvas::CollectElements(*SceneManager::Current());
    int tip = index("MsgTips/Coin"), window = index("UIBuildingPanel/Win");
    ASSERT_GE(tip, 0);
    ASSERT_GE(window, 0);
    EXPECT_GT(tip, window);
    Main()->ShowShadow();
    Run(0.5);
    elements = Canvas::CollectElements(*SceneManager::Current());
    EXPECT_EQ(elements.back().object->name, "Shadow");
}

TEST_F(MainScreenTest, BackToThePondFromARoomTakesTheCoverAndFromThePondOnlyTheCamera) {
    Main()->MoveToMid();
    Run(0.5);
    EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
    // The cover's width tells whether it was used: near 0 means it never began to grow.
    EXPECT_NEAR(Main()->shadow->localScale.x, 0, 1e-4);  // no cover for a glide in the pond

    Rooms()->MoveToRoom(RoomType::StaffRoom);
    Run(2);
    ASSERT_EQ(Game()->nowRoomType, RoomType::StaffRoom);
    Main()->MoveToMid();
    // Going back takes longer than choosing a room: the pond must not be current at 1.4 s but must
    // be at 1.6 s.
    Run(1.4);
    EXPECT_EQ(Game()->nowRoomType, RoomType::StaffRoom);
    Run(0.2);
    EXPECT_EQ(Game()->nowRoomType, RoomType::Pond);
    EXPECT_TRUE(Main()->mid->ActiveSelf());
    EXPECT_TRUE(PickUpWidget()->ActiveSelf());
}

TEST_F(MainScreenTest, TheDrawerOpensAndClosesAndTheCoinOfferBadgeGoesForGood) {
    EXPECT_TRUE(Main()->addTips->ActiveSelf());
    Main()->OpenAddCoinPanel();
    EXPECT_FALSE(Main()->addTips->ActiveSelf());
    Main()->OpenMorePanel();
    Run(0.6);
    EXPECT_TRUE(Main()->morePanel->ActiveSelf());
    EXPECT_NEAR(Main()->moreWin->localScale.x, 1, 1e-3);
    Main()->CloseMorePanel();
    Run(0.6);
    EXPECT_FALSE(Main()->morePanel->ActiveSelf());
    // The call lights the record badge and with it the outer one, which shows that something
    // inside the drawer is waiting.
    Main()->TaskOrRecordTips(false);
    EXPECT_TRUE(Main()->recordTips->ActiveSelf());
    EXPECT_TRUE(Main()->outTips->ActiveSelf());
    // Hiding the inner badge directly leaves the outer one as it was, so IsShowOutTips is called
    // to bring it in line.
    Main()->recordTips->SetActive(false);
    Main()->IsShowOutTips();
    EXPECT_FALSE(Main()->outTips->ActiveSelf());
}

TEST_F(MainScreenTest, ANewPlayersProgressSurvivesTheNextLaunchOnceTheTutorialIsDone) {
    // Repeats a full start through the loading scene, where a save without the tutorial mark is
    // erased. Going straight to the game scene would skip that rule. The final check makes sure
    // loading has moved on to scene 1.
    auto relaunch = [this] {
        SceneManager::Unload();
        SceneManager::LoadScene(0);  // the loading screen, with its erase rule
        SceneManager::ApplyPending();
        Run(2.5);
        ASSERT_EQ(SceneManager::CurrentIndex(), 1);
    };
    // The fixture's launch had the mark; a new player starts without it.
    store->DeleteAll();
    relaunch();
    EXPECT_FALSE(store->HasKey(SaveKeys::Guide));
    GameManager::CoinCount(40);
    Run(1.5);
    relaunch();  // left during the tutorial: it all starts again
    EXPECT_EQ(GameManager::totalCoin, 0);
    UIGuidePanel* guide = UIGuidePanel::Instance();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->CurrentStep(), 0);
    // The steps count from 0, so the list's size is one past the last step and asks for the end of
    // the tutorial.
    guide->ExecuteStep((int)guide->stepList.size());  // the last step taken
    Run(1.5);
    relaunch();
    EXPECT_TRUE(store->HasKey(SaveKeys::Guide));
    // Only the tutorial's reward is left, as the 40 coins from before were erased with the
    // unfinished start.
    EXPECT_EQ(GameManager::totalCoin, UIGuidePanel::kReward);
}

TEST_F(MainScreenTest, BuyingAutomaticPickUpTakesEveryDropLyingAbout) {
    Object* seat = SceneManager::Current()->Find("World/SeatList/Seat0");
    ASSERT_NE(seat, nullptr);
    for (int i = 0; i < 3; ++i) FishPools::Instance()->GetObject("Carp", seat);
    Run(3);  // they land
    auto lying = [] {
        int n = 0;
        for (auto* root : SceneManager::Current()->Roots())
            root->Walk([&](Object* o) {
                // Fish waiting in a pool are inactive and must not be counted, so the whole chain
                // of parents has to be active.
                if (o->tag == Drop::kTag && o->ActiveInHierarchy()) ++n;
            });
        return n;
    };
    ASSERT_EQ(lying(), 3);
    Game()->BeginPickUp();
    Run(2);
    EXPECT_EQ(lying(), 0);
    // The saved count shows that the drops were collected and not merely removed.
    EXPECT_EQ(store->GetInt("Carp"), 3);
}

TEST_F(MainScreenTest, ALevelUpNamesThePartnerOnTheUpgradeTip) {
    auto* roster = FishPartnersMrg::Instance();
    PartnerControl* ava = roster->Find("Ava");
    ASSERT_NE(ava, nullptr);
    roster->LevelUp(ava->partnerData);
    Run(0.1);
    Object* tip = Main()->msgTips->Find("Upgrade");
    ASSERT_NE(tip, nullptr);
    // The text may be active while its line is hidden, so the check covers the parents too.
    EXPECT_TRUE(tip->ActiveInHierarchy());
    EXPECT_EQ(tip->Find("Name")->GetComponent<UILabel>()->Text(), "Ava");
}
