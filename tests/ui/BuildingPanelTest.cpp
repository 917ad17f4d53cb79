/*
 * Runs the building list and its detail window in one scene and checks entries, prices, purchases,
 * camera moves and languages. The fixture extends the base scene with the game manager, a camera
 * mover, a tip line and both windows. The detail opens either from an entry's button, which closes
 * the list, or from a tap on a locked seat. A purchase reaches the coins, the income, the entry, a
 * stored status array named after the entry, and the seat or decor in the scene, so tests look at
 * several of these ends. Expected prices and texts come from Data(), and coins have to be added
 * before a purchase that costs something.
 */
#include <gtest/gtest.h>

#include "../facilities/FacilitiesFixture.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/Localization.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/SaveStore.h"
#include "engine/text/TextTables.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "facilities/FurnitureItem.h"
#include "facilities/Seat.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "scenes/BuildingPanelScene.h"
#include "ui/CameraMove.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

// The place the camera must return to. It is off the origin in y, so a mistaken reset to zero
// would show.
const Vec3 kCamStart{0, -1, -10};

struct BuildingPanelTest : test::FacilitiesFixture {
    // These point into the scene, are not owned here, and are set when build runs.
    UIBuildingPanel* panel = nullptr;
    UIBuildingDetailPanel* detail = nullptr;
    Camera* cam = nullptr;
    Object* coinTip = nullptr;

    void SetUp() override {
        FacilitiesFixture::SetUp();
        // The base build is copied before the member is replaced. The new callback calls that
        // copy; calling build from inside itself would never end.
        std::function<void(Scene&)> facilities = build;
        build = [this, facilities](Scene& s) {
            facilities(s);
            s.CreateObject("GameManager")->AddComponent<GameManager>();
            // The camera and the canvas come from the base scene, so facilities(s) has to run
            // before either is used.
            cam = Camera::main();
            cam->GetObject()->localPosition = kCamStart;
            cam->GetObject()->AddComponent<CameraMove>()->mainCam = Ref<Camera>(cam);
            // The main screen's tip line with the one tip the panels show.
            auto* ui = s.CreateObject("UIMain")->AddComponent<UIMain>();
            Object* tips = canvas->CreateChild("MsgTips");
            tips->AddComponent<RectTransform>();
            coinTip = tips->CreateChild("Coin");
            coinTip->AddComponent<RectTransform>();
            // The tip and its parent both start hidden. It counts as visible in the hierarchy only
            // when both are switched on, which is what the test with too few coins looks for.
            coinTip->SetActive(false);
            tips->SetActive(false);
            ui->msgTips = Ref<Object>(tips);
            Object* o = BuildBuildingPanels(s, canvas);
            panel = o->GetComponent<UIBuildingPanel>();
            detail = panel->detailPanel.get();
        };
        // Written before any Start, so scenes begin as after the tutorial. The tutorial test
        // deletes the key again before it starts its own.
        store->SetInt(SaveKeys::Guide, 1);
    }
    // totalCoin is static and outlives the scene; the reset keeps one test's coins out of the
    // next.
    void TearDown() override {
        GameManager::totalCoin = 0;
        FacilitiesFixture::TearDown();
    }

    // Finds entries whether or not the panel or tab is showing, so tests can look at one after the
    // list has closed. The name must exist on that tab, since a reference is returned.
    FurnitureItem& Entry(int tab, const std::string& name) {
        Object* o = panel->roomList.at(tab)->Find("Content/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<FurnitureItem>();
    }
    // Insists that the button is visible through all its parents, as a player could not press it
    // otherwise. A failed ASSERT leaves only this helper; the calling test runs on.
    void Click(Object* root, const std::string& path) {
        Object* o = root->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        o->GetComponent<UIButton>()->Click();
    }
    // Opens the panel, then the detail of an entry through its button.
    void OpenFromList(int tab, const std::string& name) {
        // The entry must be visible to be clicked, so tab has to be the one the panel opens on for
        // the current room; the tests pass 1, the tab of the Pond. Afterwards the list is closed
        // and the detail is fully open.
        panel->Active();
        Run(0.6);
        Click(Entry(tab, name).GetObject(), "ShowDetail");
        Run(0.6);
    }
    bool Shown(const Ref<UIButton>& b) { return b->GetObject()->ActiveInHierarchy(); }
    // The buy, free and use buttons as shown.
    std::string Buttons() {
        // The words are joined so that one comparison also proves the other buttons hidden: a use
        // button showing beside the buy button would give "buyuse".
        return std::string(Shown(detail->buyBtn) ? "buy" : "") +
               (Shown(detail->freeBtn) ? "free" : "") + (Shown(detail->useBtn) ? "use" : "");
    }
    // One number per level: 0 not bought, 1 bought, 2 in use. Buying the first level and then the
    // second gives {2, 0, 0, 0} and then {1, 2, 0, 0}.
    std::vector<int> Statuses(const std::string& name) { return SaveValues::GetIntArray(name); }
    // A reference has to refer to something, so an unknown name records a failure and yields the
    // first line; mismatches reported after that follow from it.
    const FurnitureUpgrade& DecorLineNamed(const std::string& name) {
        for (const auto& d : Data().decor)
            if (d.line.name == name) return d.line;
        ADD_FAILURE() << name;
        return Data().decor.front().line;
    }
    const PriceData& Prices(const FurniturePrice& list, const std::string& name) {
        const PriceData* p = list.Find(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
};

// Keeps the order of the children, so comparing two such lists checks the order as well as the
// names.
std::vector<std::string> EntryNames(Object* list) {
    std::vector<std::string> out;
    for (Object* o : list->Find("Content")->Children()) out.push_back(o->name);
    return out;
}

}  // namespace

// Tabs and entries -------------------------------------------------------------------------

TEST_F(BuildingPanelTest, EachTabListsItsRoomsEntriesSeatsAndRestsFirstInPlaceOrder) {
    Start();
    // Indexed by tab. Seats and rests are added before the decor, which is what puts them first in
    // the expected order; tab 0 gets decor alone.
    std::vector<std::string> want[3];
    for (const auto& p : Data().seatPrices.List) want[1].push_back(p.Name);
    for (const auto& p : Data().restPrices.List) want[2].push_back(p.Name);
    for (const auto& d : Data().decor)
        want[UIBuildingPanel::TabOfRoom(d.room)].push_back(d.line.name);
    // Pins the Pond tab at twelve seats and three pieces of decor, so the comparison below cannot
    // pass with short lists on both sides.
    ASSERT_EQ(want[1].size(), 12u + 3u);
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(EntryNames(panel->roomList[tab].get()), want[tab]) << tab;

    panel->Active();
    Run(0.1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Entry(1, want[1][i]).NoText->Text(), std::to_string(i + 1));
    panel->SwitchRoom(2);
    Run(0.1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Entry(2, want[2][i]).NoText->Text(), std::to_string(i + 1));
    // An entry without a place number leaves NoText empty, so code that uses it has to test it
    // first.
    EXPECT_FALSE(Entry(2, "TeaTable").NoText);
}

TEST_F(BuildingPanelTest, OpeningShowsTheTabOfTheRoomOnScreenAndTheTabButtonsSwitch) {
    Start();
    struct Case {
        RoomType room;
        int tab;
    };
    for (Case c :
         {Case{RoomType::Pond, 1}, Case{RoomType::StaffRoom, 2}, Case{RoomType::Collection, 0}}) {
        // Set while the panel is closed, because the tab is chosen from the room at the moment of
        // opening.
        GameManager::Instance()->nowRoomType = c.room;
        panel->Active();
        Run(0.6);
        EXPECT_TRUE(panel->GetObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(panel->win->localScale.x, 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->roomList[i]->ActiveSelf(), i == c.tab)
                << "room " << (int)c.room << " list " << i;
            EXPECT_EQ(panel->tabImageList[i]->GetObject()->ActiveSelf(), i == c.tab);
            EXPECT_EQ(panel->tabImageList[i]->sprite,
                      i == c.tab ? panel->openTabList[i] : panel->closeTabList[i]);
        }
        panel->UnActive();
        Run(0.4);
        EXPECT_FALSE(panel->GetObject()->ActiveSelf());
    }
    panel->Active();
    Run(0.6);
    Click(panel->win.get(), "SwitchRoom0");
    EXPECT_EQ(panel->ShownTab(), 0);
    EXPECT_TRUE(panel->roomList[0]->ActiveSelf());
    EXPECT_FALSE(panel->roomList[1]->ActiveSelf());
    EXPECT_FALSE(panel->roomList[2]->ActiveSelf());
}

TEST_F(BuildingPanelTest, DuringTheTutorialThePanelOpensAtFullSizeOnTheTabItHad) {
    // Has to go before Start for the scene to come up with isCompletedGuide false.
    store->DeleteKey(SaveKeys::Guide);
    Start();
    ASSERT_FALSE(GameManager::isCompletedGuide);
    GameManager::Instance()->nowRoomType = RoomType::StaffRoom;
    panel->Active();
    EXPECT_FLOAT_EQ(panel->win->localScale.x, 1);
    // The StaffRoom would lead to tab 2 after the tutorial; staying on 1 shows that the room is
    // ignored here.
    EXPECT_EQ(panel->ShownTab(), 1);
    EXPECT_TRUE(panel->roomList[1]->ActiveSelf());
}

// Detail window ----------------------------------------------------------------------------

TEST_F(BuildingPanelTest, ALineWithNothingBoughtOpensOnLevelZeroWithItsPriceAndTheBuyButton) {
    Start();
    OpenFromList(1, "FishSeat1");
    const PriceData& prices = Prices(Data().seatPrices, "FishSeat1");
    EXPECT_FALSE(panel->GetObject()->ActiveSelf());
    ASSERT_TRUE(detail->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(detail->win->anchoredPosition.y, detail->shownY);
    EXPECT_EQ(detail->NowSelectUpgradeIndex(), 0);
    EXPECT_TRUE(detail->btnList[0]->IsOn());
    EXPECT_EQ(detail->Price(), prices.PriceList[0]);
    EXPECT_EQ(detail->priceText->Text(), Common::GetStrByIntger(prices.PriceList[0]));
    EXPECT_EQ(Buttons(), "buy");
    // Names, texts and icons come from one line shared by the seats, while each seat has its own
    // list of prices.
    const FurnitureData& level0 = Data().seatLine.List[0];
    EXPECT_EQ(detail->nameText->Text(), level0.Name_en);
    EXPECT_EQ(detail->descText->Text(), level0.Des_en);
    EXPECT_EQ(detail->icon->sprite, level0.Icon);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(detail->toggleIconList[i]->sprite, Data().seatLine.List[i].Icon);
}

TEST_F(BuildingPanelTest, TheLevelTogglesShowEachLevelWithItsPriceAndOnlyTheRowsThatAreNotZero) {
    Start();
    OpenFromList(1, "FishSeat2");
    const PriceData& prices = Prices(Data().seatPrices, "FishSeat2");
    // The window opens on level 0, so that level comes last: each click then makes a real change,
    // with jumps in both directions.
    for (int i : {3, 1, 2, 0}) {
        detail->btnList[i]->Click();
        const FurnitureData& d = Data().seatLine.List[i];
        EXPECT_EQ(detail->NowSelectUpgradeIndex(), i);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(detail->btnList[j]->IsOn(), j == i);
        EXPECT_EQ(detail->priceText->Text(), Common::GetStrByIntger(prices.PriceList[i]));
        EXPECT_EQ(detail->nameText->Text(), d.Name_en);
        // The row is the label's parent, and it is hidden as a whole when its value is 0.
        EXPECT_EQ(detail->CDText->GetObject()->Parent()->ActiveSelf(), d.ReduceCD != 0);
        EXPECT_FALSE(detail->incomeText->GetObject()->Parent()->ActiveSelf());
        EXPECT_FALSE(detail->restTimeText->GetObject()->Parent()->ActiveSelf());
    }
    // Floats in their shortest form, whole numbers plain, each with its unit.
    detail->SelectUpgradeItem(0);
    EXPECT_EQ(detail->CDText->Text(), "0.5s");
    detail->SelectUpgradeItem(1);
    EXPECT_EQ(detail->CDText->Text(), "1s");

    // The detail has to be closed, and its animation over, before the list is opened again for
    // another entry.
    detail->UnActive();
    Run(0.6);
    OpenFromList(1, "LampPost");
    const FurnitureData& lamp = DecorLineNamed("LampPost").List[0];
    // With no income the row would be hidden, and the checks below would not test its text.
    ASSERT_GT(lamp.Income, 0);
    EXPECT_TRUE(detail->incomeText->GetObject()->Parent()->ActiveSelf());
    EXPECT_EQ(detail->incomeText->Text(), std::to_string(lamp.Income) + "/m");
    EXPECT_FALSE(detail->CDText->GetObject()->Parent()->ActiveSelf());
}

TEST_F(BuildingPanelTest, ExactlyThePriceBuysTheSeatLevelAndLeavesNoCoins) {
    Start();
    const int cost = Prices(Data().seatPrices, "FishSeat1").PriceList[0];
    // A free level would leave no coins without anything having been paid.
    ASSERT_GT(cost, 0);
    GameManager::CoinCount(cost);
    Run(2.1);
    OpenFromList(1, "FishSeat1");
    Click(detail->win->GetObject(), "BuyFurniture");
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_EQ(Statuses("FishSeat1"), (std::vector<int>{2, 0, 0, 0}));
    // The seat array holds the index of the level in use, with -1 for nothing built, so 0 here
    // means the first level and not an empty place.
    EXPECT_EQ(Seats().fishSeatsArray[1], 0);
    EXPECT_EQ(SaveValues::GetIntArray(SaveKeys::FishSeatsArray)[1], 0);
    // isUnlock is true while the seat can still be bought and turns false with the purchase, the
    // reverse of what its name suggests.
    EXPECT_FALSE(SeatAt(1).isUnlock);
    EXPECT_EQ(Entry(1, "FishSeat1").icon->sprite, Data().seatLine.List[0].Icon);
    // Read before any time runs: the window is still up and has already changed to the new status,
    // and it closes by itself afterwards.
    EXPECT_EQ(Buttons(), "use");
    Run(0.6);
    EXPECT_FALSE(detail->GetObject()->ActiveSelf());
    // totalCoin is right at once, but the stored total is expected only after the game has run on.
    Run(2);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin, -1), 0);

    // The next opening starts from the stored statuses: the level in use.
    OpenFromList(1, "FishSeat1");
    // After opening, NowSelectIndex gives the level in use. NowSelectUpgradeIndex gives the level
    // on view, which the toggles move.
    EXPECT_EQ(detail->NowSelectIndex(), 0);
    EXPECT_EQ(Buttons(), "use");
    detail->SelectUpgradeItem(1);
    EXPECT_EQ(Buttons(), "buy");
}

TEST_F(BuildingPanelTest, TooFewCoinsBuyNothingAndChangeNothing) {
    Start();
    const int cost = Prices(Data().seatPrices, "FishSeat3").PriceList[0];
    // One coin short is the closest case that must still be refused.
    GameManager::CoinCount(cost - 1);
    Run(2.1);
    int income = GameManager::incomeMinute;
    OpenFromList(1, "FishSeat3");
    ASSERT_FALSE(coinTip->ActiveInHierarchy());
    Click(detail->win->GetObject(), "BuyFurniture");
    EXPECT_TRUE(coinTip->ActiveInHierarchy());
    Run(2);
    EXPECT_EQ(GameManager::totalCoin, cost - 1);
    EXPECT_EQ(GameManager::incomeMinute, income);
    // A refused purchase must not even create the status array, since a stored array of zeros
    // would be a change too.
    EXPECT_FALSE(store->HasKey("FishSeat3"));
    EXPECT_EQ(Seats().fishSeatsArray[3], -1);
    EXPECT_TRUE(SeatAt(3).isUnlock);
    // Unlike after a purchase, the window stays open with the same button.
    EXPECT_TRUE(detail->GetObject()->ActiveSelf());
    EXPECT_EQ(Buttons(), "buy");
}

TEST_F(BuildingPanelTest, BuyingLevelTwoWhileLevelOneIsInUseSwapsTheIncomesAndSwitchingBackIsFree) {
    Start();
    const FurnitureUpgrade& line = DecorLineNamed("LampPost");
    const PriceData& prices = Prices(Data().furniturePrices, "LampPost");
    const int in0 = line.List[0].Income, in1 = line.List[1].Income;
    // Equal incomes would hide a swap that never took place.
    ASSERT_NE(in0, in1);
    // The 7 coins left over show that each level was paid for once and that going back to the
    // first cost nothing.
    GameManager::CoinCount(prices.PriceList[0] + prices.PriceList[1] + 7);
    Run(2.1);
    // The scene may already earn something, so the changes are measured from here.
    const int base = GameManager::incomeMinute;

    OpenFromList(1, "LampPost");
    Click(detail->win->GetObject(), "BuyFurniture");
    Run(0.6);
    EXPECT_EQ(GameManager::incomeMinute, base + in0);
    EXPECT_EQ(Statuses("LampPost"), (std::vector<int>{2, 0, 0, 0}));

    OpenFromList(1, "LampPost");
    EXPECT_EQ(detail->NowSelectIndex(), 0);
    detail->btnList[1]->Click();
    ASSERT_EQ(detail->NowSelectUpgradeIndex(), 1);
    Click(detail->win->GetObject(), "BuyFurniture");
    Run(0.6);
    // The new level's income replaces the old one; both together would give base + in0 + in1.
    EXPECT_EQ(GameManager::incomeMinute, base + in1);
    EXPECT_EQ(Statuses("LampPost"), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(GameManager::totalCoin, 7);
    EXPECT_EQ(DecorNamed("LampPost").furnitureData.Level, line.List[1].Level);

    OpenFromList(1, "LampPost");
    EXPECT_EQ(detail->NowSelectIndex(), 1);
    detail->btnList[0]->Click();
    // The free button belongs to a level that is bought but not in use: status 1 in the array.
    EXPECT_EQ(Buttons(), "free");
    Click(detail->win->GetObject(), "ChangeFurniture");
    Run(0.6);
    EXPECT_EQ(GameManager::incomeMinute, base + in0);
    EXPECT_EQ(Statuses("LampPost"), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(GameManager::totalCoin, 7);
    EXPECT_EQ(DecorNamed("LampPost").furnitureData.Level, line.List[0].Level);
}

TEST_F(BuildingPanelTest, AnyLevelCanBeBoughtFirst) {
    Start();
    const PriceData& prices = Prices(Data().seatPrices, "FishSeat4");
    GameManager::CoinCount(prices.PriceList[2]);
    Run(2.1);
    OpenFromList(1, "FishSeat4");
    detail->btnList[2]->Click();
    Click(detail->win->GetObject(), "BuyFurniture");
    EXPECT_EQ(GameManager::totalCoin, 0);
    // The levels below stay at 0, as none of them is needed first. The 2 here is the status for in
    // use, while the 2 in the seat array is the level's index.
    EXPECT_EQ(Statuses("FishSeat4"), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(Seats().fishSeatsArray[4], 2);
}

// Camera -----------------------------------------------------------------------------------

TEST_F(BuildingPanelTest, ASeatOpenedFromTheListBringsTheCameraToItAndClosingPutsItBack) {
    Start();
    Vec3 seat = SeatAt(5).GetObject()->Position();
    OpenFromList(1, "FishSeat5");
    Vec3 at = cam->GetObject()->Position();
    EXPECT_NEAR(at.x, seat.x, 1e-3);
    // The camera stops 2 units below the seat, which leaves the seat above the middle of the view.
    EXPECT_NEAR(at.y, seat.y - 2, 1e-3);
    // IsBack records that the detail was opened from the list, for decor as well as seats; a tap
    // on a seat leaves it false.
    EXPECT_TRUE(detail->IsBack());
    Click(detail->win->GetObject(), "UnActive");
    Run(1);
    EXPECT_FALSE(detail->GetObject()->ActiveSelf());
    at = cam->GetObject()->Position();
    EXPECT_NEAR(at.x, kCamStart.x, 1e-3);
    EXPECT_NEAR(at.y, kCamStart.y, 1e-3);
}

TEST_F(BuildingPanelTest, ATapOnALockedSeatOpensItsDetailAndLeavesPanelAndCameraAlone) {
    Start();
    SeatAt(6).Selected();
    Run(0.6);
    ASSERT_TRUE(detail->GetObject()->ActiveSelf());
    EXPECT_FALSE(detail->IsBack());
    EXPECT_FALSE(panel->GetObject()->ActiveSelf());
    // A tap selects the seat's entry although the list never opens, and the price on show is that
    // entry's.
    EXPECT_EQ(panel->selectedFurnitureItem->GetObject()->name, "FishSeat6");
    EXPECT_EQ(detail->Price(), Prices(Data().seatPrices, "FishSeat6").PriceList[0]);
    detail->UnActive();
    Run(1);
    Vec3 at = cam->GetObject()->Position();
    EXPECT_NEAR(at.x, kCamStart.x, 1e-3);
    EXPECT_NEAR(at.y, kCamStart.y, 1e-3);
}

TEST_F(BuildingPanelTest, ClosingOutsideThePondLeavesTheCameraWhereItIs) {
    Start();
    OpenFromList(1, "FishSeat7");
    Vec3 at = cam->GetObject()->Position();
    // The room changes while the detail is open: the return depends on the room at closing, not at
    // opening.
    GameManager::Instance()->nowRoomType = RoomType::StaffRoom;
    detail->UnActive();
    Run(1);
    EXPECT_NEAR(cam->GetObject()->Position().x, at.x, 1e-3);
    EXPECT_NEAR(cam->GetObject()->Position().y, at.y, 1e-3);
}

TEST_F(BuildingPanelTest, ADecorEntryFromTheListNeitherMovesNorResetsTheCamera) {
    Start();
    OpenFromList(1, "FishSeat8");  // a first move leaves a place to return to
    detail->UnActive();
    Run(1);
    // A spot that is neither the start nor a seat, so a move to the bench and a return to the
    // earlier place would both be noticed.
    cam->GetObject()->localPosition = {1, 2, -10};
    OpenFromList(1, "Bench");
    EXPECT_TRUE(detail->IsBack());
    detail->UnActive();
    Run(1);
    EXPECT_NEAR(cam->GetObject()->Position().x, 1, 1e-3);
    EXPECT_NEAR(cam->GetObject()->Position().y, 2, 1e-3);
}

TEST_F(BuildingPanelTest, DecorNamesAndTheDetailSpeakTheStoredLanguageAndFollowAChange) {
    UILabel::versionHook = TextTables::Version;  // as the game has it: labels see a change
    // The language is stored and loaded before Start, so the entries are already built in Arabic.
    store->SetString(SaveKeys::LanguageTypeKey, "Arabic");
    Localization::LanguageInit();
    Start();
    const FurnitureData& bench = DecorLineNamed("Bench").List.front();
    auto title = [&] {
        return Entry(1, "Bench").GetObject()->Find("Title")->GetComponent<UILabel>()->Text();
    };
    EXPECT_EQ(title(), bench.Name_ar);
    OpenFromList(1, "Bench");
    EXPECT_EQ(detail->nameText->Text(), bench.Name_ar);
    EXPECT_EQ(detail->descText->Text(), bench.Des_ar);
    detail->UnActive();
    Run(1);

    Localization::ChangeLanguage("ChineseTraditional");
    EXPECT_EQ(title(), bench.Name_cntr);  // the built list follows without being made again
    // The language and the hook are shared by the whole program; both are put back so that later
    // tests do not inherit them.
    Localization::ChangeLanguage("English");
    UILabel::versionHook = nullptr;
}

// Entries ------------------------------------------------------------------------------------

TEST_F(BuildingPanelTest, EntriesShowTheStarsOfTheLevelInUseOrThatNothingIsBuilt) {
    // The third level is in use and the first two are only bought, so the stars must follow that
    // level's Level and not the number of levels owned.
    SaveValues::SetIntArray("FishSeat0", {1, 1, 2, 0});
    Start();
    panel->Active();
    Run(0.1);
    Object* built = Entry(1, "FishSeat0").GetObject();
    EXPECT_TRUE(built->Find("Stars")->ActiveSelf());
    EXPECT_FALSE(built->Find("NotBuilt")->ActiveSelf());
    int lit = 0;
    // All the stars stay in place, lit or not; only full alpha marks a lit one.
    for (Object* s : built->Find("Stars")->Children())
        lit += s->GetComponent<UIImage>()->color.a == 1;
    EXPECT_EQ(lit, Data().seatLine.List[2].Level);
    Object* empty = Entry(1, "FishSeat1").GetObject();
    EXPECT_FALSE(empty->Find("Stars")->ActiveSelf());
    EXPECT_TRUE(empty->Find("NotBuilt")->ActiveSelf());
}

TEST_F(BuildingPanelTest, AnUnbuiltEntryOffersToBuildABuiltOneToUpgradeAndAFreeLevelReadsFree) {
    // Seat 1 has its first level in use and the rest have nothing. That 0 must count as built, or
    // its caption would offer to build anew.
    SaveValues::SetIntArray(SaveKeys::FishSeatsArray,
                            {-1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    Start();
    panel->Active();
    Run(0.1);
    struct Case {
        const char* entry;
        const char* caption;
    } cases[] = {
        {"FishSeat0", "BuildNew"}, {"FishSeat1", "BuildUpgrade"}, {"FishSeat2", "BuildNew"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* label =
            Entry(1, c.entry).GetObject()->Find("ShowDetail/Text")->GetComponent<UILabel>();
        // Compares the text's key and not its words, so the check holds in any language.
        EXPECT_EQ(label->Key(), c.caption);
    }
    // The first seat's first level costs nothing: its price says so, the others show digits.
    ASSERT_EQ(Prices(Data().seatPrices, "FishSeat0").PriceList[0], 0);
    OpenFromList(1, "FishSeat0");
    EXPECT_EQ(detail->priceText->Key(), "PriceFree");
    detail->SelectUpgradeItem(1);
    // Moving from a free level to a priced one has to drop the key as well as set the digits.
    EXPECT_EQ(detail->priceText->Key(), "");
    EXPECT_EQ(detail->priceText->Text(),
              Common::GetStrByIntger(Prices(Data().seatPrices, "FishSeat0").PriceList[1]));
    // Buying the free level turns the entry's button into an upgrade.
    detail->SelectUpgradeItem(0);
    // No coins are added in this test, since a price of 0 needs none.
    detail->buyBtn->Click();
    Run(0.1);
    Object* entry = Entry(1, "FishSeat0").GetObject();
    EXPECT_EQ(entry->Find("ShowDetail/Text")->GetComponent<UILabel>()->Key(), "BuildUpgrade");
}
