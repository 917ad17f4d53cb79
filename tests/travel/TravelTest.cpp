/*
 * Follows a trip from the picker through the set-up window and the stored record to the return
 * with a souvenir. A trip is a two-part text under the partner's travel key, the end time and then
 * the coins spent, and the partner's status has to agree with it. A repeating check brings home
 * the trips that are over, provided the collection room is unlocked. The coins choose one of three
 * pools, whose entries are item names or a mark for nothing. Since draws are random, several tests
 * refill the pools after Start to make the result certain.
 */
#include <gtest/gtest.h>

#include <set>

#include "TripsFixture.h"
#include "core/GameManager.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "partners/UISelectPartnerPanel.h"
#include "travel/CollectionInfoList.h"
#include "travel/UITravelCompleted.h"
#include "travel/UITravelingPanel.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

struct TravelTest : test::TripsFixture {
    UITravelingPanel* Panel() { return UITravelingPanel::Instance(); }
    UITravelCompleted* Back() { return UITravelCompleted::Instance(); }
    // Both halves are needed: the stored key alone would miss a partner whose status was not
    // updated with it. Pass only owned names, because Owned gives null for others.
    bool Travelling(const std::string& name) {
        return store->HasKey(SaveKeys::PartnerTravel(name)) &&
               Owned(name)->Status == Status::Travel;
    }
    // Every item's stock, summed.
    int StockTotal() {
        int n = 0;
        for (const auto& item : CollectionInfoList::Instance()->collectionList)
            n += SaveValues::GetInt(item.Name_en, 0);
        return n;
    }
};

TEST_F(TravelTest, TheTravelStopOpensThePickerForATripOnceTheRoomIsUnlocked) {
    Own("Ava");
    // Locked has to come first: UnlockRoom writes to the store, which outlives the unloaded scene,
    // so the room could not be locked again by reopening.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        if (unlocked) UnlockRoom();
        Start();
        Object* post = SceneManager::Current()->Find("World/TravelPost");
        ASSERT_NE(post, nullptr);
        (*TapHandlers::Find(post->tag))(post);
        Run(0.6);
        auto* picker = UISelectPartnerPanel::Instance();
        EXPECT_EQ(picker->GetObject()->ActiveSelf(), unlocked);
        // Exactly one of the two answers a tap on the stop: the picker or the tip about the lock.
        EXPECT_EQ(UIMain::Instance()->msgTips->Find("LockCollection")->ActiveSelf(), !unlocked);
        if (!unlocked) {
            SceneManager::Unload();
            continue;
        }
        EXPECT_EQ(picker->selectedType, SelectedType::Travel);
        // Picking the free partner there opens the set-up for them.
        picker->ToTravel(Owned("Ava"));
        Run(0.6);
        EXPECT_TRUE(Panel()->GetObject()->ActiveSelf());
        EXPECT_EQ(Panel()->selectedPartnerData, Owned("Ava"));
        EXPECT_FALSE(picker->GetObject()->ActiveSelf());
    }
}

TEST_F(TravelTest, ExpensesStepByAThousandUpToTheCoinTotalAndConfirmNeedsSome) {
    Own("Ava");
    store->SetInt(SaveKeys::TotalCoin, 2500);
    Start();
    // The window opens with no expenses chosen, which is why confirm starts disabled.
    Panel()->WinInit(Owned("Ava"));
    EXPECT_FALSE(Panel()->confirm->interactable);
    // The rows build on each other. With 2500 coins the third step up would reach 3000 and is held
    // at 2500. Steps down then count from there, giving 1500 and 500, and the last would be -500
    // but stops at 0.
    const struct {
        bool add;
        int expenses;
        const char* shown;
    } steps[] = {{true, 1000, "1000"},  {true, 2000, "2000"}, {true, 2500, "2500"},
                 {false, 1500, "1500"}, {false, 500, "500"},  {false, 0, "0"}};
    for (const auto& s : steps) {
        Panel()->ChangeExpenses(s.add);
        EXPECT_EQ(Panel()->Expenses(), s.expenses);
        EXPECT_EQ(Panel()->expensesText->Text(), s.shown);
        EXPECT_EQ(Panel()->confirm->interactable, s.expenses > 0);
    }
}

TEST_F(TravelTest, ConfirmingStoresTheTripForThreeToFiveHoursAndTakesTheCoins) {
    Own("Ava");
    store->SetInt(SaveKeys::TotalCoin, 5000);
    Start();
    // Taken before confirming, with no Run in between, so the end time minus this is an exact
    // number of hours.
    const DateTime now = trusted->Now();
    Panel()->WinInit(Owned("Ava"));
    Panel()->ChangeExpenses(true);
    Panel()->ChangeExpenses(true);
    // Coins spent while the window was open: the trip does not start.
    GameManager::CoinCount(-4000);
    // The window still asks for 2000 while only 1000 coins are left, so the confirm must store
    // nothing and take nothing.
    Panel()->ConfirmTravel();
    EXPECT_FALSE(store->HasKey(SaveKeys::PartnerTravel("Ava")));
    EXPECT_EQ(GameManager::totalCoin, 1000);
    GameManager::CoinCount(4000);
    // The refused confirm kept the chosen 2000, so the same window can be confirmed again: 1000 +
    // 4000 - 2000 leaves 3000.
    Panel()->ConfirmTravel();
    ASSERT_TRUE(Travelling("Ava"));
    EXPECT_EQ(GameManager::totalCoin, 3000);
    const auto info = SaveValues::GetStringArray(SaveKeys::PartnerTravel("Ava"));
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[1], "2000");
    const auto end = SaveValues::ParseDateTime(info[0]);
    ASSERT_TRUE(end);
    const int64_t seconds = *end - now;
    // Only whole hours are allowed, so the difference is 10800, 14400 or 18000 seconds.
    EXPECT_EQ(seconds % 3600, 0);
    EXPECT_GE(seconds, 3 * 3600);
    EXPECT_LE(seconds, 5 * 3600);
}

TEST_F(TravelTest, TheCoinsSpentChooseThePool) {
    Start();
    auto* list = CollectionInfoList::Instance();
    // The cases sit around the two limits: 10000 is the first amount for the middle pool, 14999
    // still belongs to it, and 15000 opens the high one.
    const struct {
        int coin;
        const std::vector<std::string>* pool;
    } cases[] = {{1000, &list->lowRewardPool},  {9000, &list->lowRewardPool},
                 {10000, &list->midRewardPool}, {14000, &list->midRewardPool},
                 {14999, &list->midRewardPool}, {15000, &list->highRewardPool},
                 {90000, &list->highRewardPool}};
    // The addresses are compared, so PoolFor must hand out the list's own pool and not a copy.
    // That is also why refilling a pool in the tests below steers the draw.
    for (const auto& c : cases) EXPECT_EQ(&UITravelCompleted::PoolFor(c.coin), c.pool) << c.coin;
    // What comes home is an entry of that pool.
    const std::set<std::string> high(list->highRewardPool.begin(), list->highRewardPool.end());
    for (int i = 0; i < 20; ++i) {
        Back()->SouvenirByCoin(15000);
        const std::string got = Back()->LastSouvenir();
        // An empty draw is reported as an empty string, while the pool holds kEmpty for it, so it
        // is turned back before the lookup.
        EXPECT_TRUE(high.count(got.empty() ? CollectionInfoList::kEmpty : got)) << got;
    }
}

TEST_F(TravelTest, AnEmptyDrawShowsNoSouvenirAndChangesNoStock) {
    Start();
    auto* list = CollectionInfoList::Instance();
    list->lowRewardPool.assign(CollectionInfoList::kPoolSize, CollectionInfoList::kEmpty);
    const int before = StockTotal();
    Back()->SouvenirByCoin(1000);
    EXPECT_FALSE(Back()->souvenirInfo->ActiveSelf());
    EXPECT_TRUE(Back()->nothing->ActiveSelf());
    // The window opens even when nothing came home, since the traveller is back all the same.
    EXPECT_TRUE(Back()->GetObject()->ActiveSelf());
    EXPECT_EQ(StockTotal(), before);
    EXPECT_EQ(SaveValues::GetInt("CollectionRecord", 0), 0);
    // The item named by a pool is counted and shown.
    ASSERT_FALSE(list->collectionList.empty());
    const CollectionInfo& first = list->collectionList.front();
    list->lowRewardPool.assign(CollectionInfoList::kPoolSize, first.Name_en);
    Back()->SouvenirByCoin(1000);
    EXPECT_TRUE(Back()->souvenirInfo->ActiveSelf());
    EXPECT_FALSE(Back()->nothing->ActiveSelf());
    EXPECT_EQ(SaveValues::GetInt(first.Name_en, 0), 1);
    EXPECT_EQ(SaveValues::GetInt("CollectionRecord", 0), 1);
}

TEST_F(TravelTest, TwoTripsThatEndedWhileClosedBothReturnAtTheFirstCheck) {
    Own("Ava");
    Own("Ben");
    UnlockRoom();
    StoreTrip("Ava", -7200, 16000);
    StoreTrip("Ben", -60, 3000);
    Start();
    // Opening the game settles no trip, not even one that ended two hours ago. That is left to the
    // first check.
    EXPECT_TRUE(Travelling("Ava"));
    EXPECT_TRUE(Travelling("Ben"));
    // Both pools the trips draw from hold one item only, so both souvenirs are that item.
    auto* list = CollectionInfoList::Instance();
    const std::string item = list->collectionList.front().Name_en;
    list->lowRewardPool.assign(CollectionInfoList::kPoolSize, item);
    list->highRewardPool.assign(CollectionInfoList::kPoolSize, item);
    // With the half second from Start this stops half a second before the first check, and the 1.5
    // seconds below carry the game past it.
    Run(UITravelCompleted::kFirstCheck - 1);
    EXPECT_TRUE(Travelling("Ava"));
    Run(1.5);
    for (const char* name : {"Ava", "Ben"}) {
        EXPECT_FALSE(store->HasKey(SaveKeys::PartnerTravel(name))) << name;
        EXPECT_EQ(Owned(name)->Status, Status::Free) << name;
    }
    // One check must handle both trips. If it stopped after the first, this would be 1 and Ben
    // would still be away.
    EXPECT_EQ(SaveValues::GetInt("TravelRecord", 0), 2);
    EXPECT_EQ(SaveValues::GetInt(item, 0), 2);
    EXPECT_EQ(SaveValues::GetInt("CollectionRecord", 0), 2);
    // The last return is on show, with its traveller's head.
    EXPECT_TRUE(Back()->GetObject()->ActiveSelf());
    // IDs start at 1 and the list at 0, hence the minus one. Both returns use the same window, so
    // Ben's replaces Ava's.
    EXPECT_EQ(Back()->head->sprite, Back()->headList[Owned("Ben")->ID - 1]);
}

TEST_F(TravelTest, TripsWaitForTheRoomAndForTheirEnd) {
    Own("Ava");
    Own("Ben");
    StoreTrip("Ava", -60, 1000);
    StoreTrip("Ben", 2 * 3600, 1000);
    Start();
    // The room is locked: nobody comes back, however long the game runs.
    Run(UITravelCompleted::kFirstCheck + UITravelCompleted::kCheckEvery + 1);
    EXPECT_TRUE(Travelling("Ava"));
    UnlockRoom();
    // An hour passes, so of Ben's two hours one is left, while Ava's trip was over from the start.
    Restart(3600);
    Run(UITravelCompleted::kFirstCheck + 1);
    EXPECT_FALSE(Travelling("Ava"));
    EXPECT_TRUE(Travelling("Ben"));
    // Ben's end passes while the game runs: the next minute's check brings him home.
    trusted->Advance(3600);
    Run(UITravelCompleted::kCheckEvery);
    EXPECT_FALSE(Travelling("Ben"));
    EXPECT_EQ(Owned("Ben")->Status, Status::Free);
    EXPECT_EQ(SaveValues::GetInt("TravelRecord", 0), 2);
}

TEST_F(TravelTest, ADamagedTripComesHomeAtItsCheckAndKeepsItsSouvenir) {
    Own("Ava");
    UnlockRoom();
    Start();
    const std::string in = trusted->Now().AddSeconds(3600).ToText();
    const std::string over = trusted->Now().AddSeconds(-60).ToText();
    // An end that cannot be used counts as over, and expenses that are negative or no number count
    // as the low pool. The last two rows differ only in the end time, which shows that 16000 coins
    // do not bring anyone home early.
    const struct {
        std::string end, expenses;
        bool home;  // back at the check
        int pool;   // 0 low, 1 middle, 2 high: the only pool holding the test item
    } cases[] = {
        {"notadate", "3000", true, 0}, {"01/01/2099 08:00:00", "3000", true, 0},
        {over, "-16000", true, 0},     {over, "garbage", true, 0},
        {over, "16000", true, 2},      {in, "16000", false, 2},
    };
    auto* list = CollectionInfoList::Instance();
    const std::string item = list->collectionList.front().Name_en;
    std::vector<std::string>* pools[] = {&list->lowRewardPool, &list->midRewardPool,
                                         &list->highRewardPool};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end + " " + c.expenses);
        // One pool holds nothing but the item and the others nothing but kEmpty, so a counted item
        // also proves which pool was used.
        for (int i = 0; i < 3; ++i)
            pools[i]->assign(CollectionInfoList::kPoolSize,
                             i == c.pool ? item : CollectionInfoList::kEmpty);
        // A damaged stock count of the item must not swallow what comes home.
        store->SetInt(item, -5);
        store->SetString(SaveKeys::PartnerTravel("Ava"),
                         SaveValues::FormatStringArray({c.end, c.expenses}));
        Back()->TravelTimer();
        EXPECT_EQ(Travelling("Ava"), !c.home);
        // The negative stock is treated as 0 before the item is added, giving 1 and not -4. A
        // stock still at -5 means that nothing was drawn.
        EXPECT_EQ(SaveValues::GetInt(item, 0), c.home ? 1 : -5);
    }
    // A trip stored as a number is no trip anyone can read: it is over as well.
    pools[0]->assign(CollectionInfoList::kPoolSize, item);
    store->SetInt(item, 0);
    // This overwrites the trip still running from the last case. With no expenses to read, the
    // draw falls to the low pool, which was refilled for that.
    store->SetInt(SaveKeys::PartnerTravel("Ava"), 5);
    Back()->TravelTimer();
    EXPECT_FALSE(store->HasKey(SaveKeys::PartnerTravel("Ava")));
    EXPECT_EQ(Owned("Ava")->Status, Status::Free);
    EXPECT_EQ(SaveValues::GetInt(item, 0), 1);
}

TEST_F(TravelTest, EveryPartnerHasAHeadByID) {
    Start();
    const auto& heads = Back()->headList;
    ASSERT_EQ(heads.size(), PartnerTable::All().size());
    for (const Partner& p : PartnerTable::All()) {
        // The ID is used as an index less one, so an ID of 0 has to stop the test before the
        // lookup.
        ASSERT_GE(p.ID, 1);
        EXPECT_TRUE(heads[p.ID - 1]) << p.Name_en;
    }
}

}  // namespace
