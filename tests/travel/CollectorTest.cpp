/*
 * Plays the collector's visit in the running game: he walks in, waits for a tap, talks, shows his
 * offer and goes home once he has bought. The tests move the game on with Run and then compare the
 * window and his scene object with the save store. Order matters, because a tap counts only after
 * the walk has ended, and the offer is settled when the tap opens the window. The offer is stored
 * in two places: the item's name under a key of the day, and the price under one key that all days
 * share.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TripsFixture.h"
#include "core/GameManager.h"
#include "core/SaveValues.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UILabel.h"
#include "travel/CollectionInfoList.h"
#include "travel/Collector.h"
#include "travel/UICollectorSell.h"
#include "ui/ClickManager.h"

using namespace engine;
using namespace pond;

namespace {

struct CollectorTest : test::TripsFixture {
    Collector* Visitor() { return Collector::Instance(); }
    UICollectorSell* Trade() { return UICollectorSell::Instance(); }
    // A tap where he stands, through the world's tap path.
    void Tap() {
        auto* click = Camera::main()->GetObject()->GetComponent<ClickManager>();
        const Vec3 at = Camera::main()->WorldToScreenPoint(Visitor()->GetObject()->Position());
        click->ControlByTag(click->ObjectAt({at.x, at.y}));
        Run(0.1);
    }
    bool TradeShown() { return Trade()->GetObject()->ActiveSelf(); }
    // Start has already run half a second, so adding the full walking time leaves him standing
    // with a little to spare.
    void Arrive() {
        Start();
        Run(Collector::kWalkSeconds);
    }
    // The key is built from the trusted clock at the moment of the call, so the same call names
    // another key once a restart has crossed midnight.
    std::string TodayKey() { return SaveKeys::DayKey(SaveKeys::RecoveryPrice, trusted->Now()); }
};

TEST_F(CollectorTest, ATapWhileHeWalksDoesNothingAndOnceHeWaitsItOpensHisTalk) {
    Start();
    Run(2);
    // About 2.5 seconds have passed here. If he had already stopped, the tap below would prove
    // nothing about walking.
    ASSERT_TRUE(Visitor()->IsWalking());
    EXPECT_FALSE(Visitor()->canvas->ActiveSelf());
    Tap();
    EXPECT_FALSE(TradeShown());
    Run(Collector::kWalkSeconds);
    ASSERT_FALSE(Visitor()->IsWalking());
    // Compared exactly, so the walk must end on the value itself and not a frame's step beside it.
    EXPECT_EQ(Visitor()->GetObject()->localPosition.x, Collector::kArriveX);
    EXPECT_TRUE(Visitor()->canvas->ActiveSelf());
    Tap();
    ASSERT_TRUE(TradeShown());
    EXPECT_TRUE(Trade()->talk->ActiveSelf());
    // The sale part is hidden by its scale, not by being inactive: 0 during the talk, growing to 1
    // after ContinueTrade.
    EXPECT_EQ(Trade()->win->localScale.x, 0);
    Trade()->ContinueTrade();
    Run(0.6);
    EXPECT_EQ(Trade()->win->localScale.x, 1);
}

TEST_F(CollectorTest, TheOfferStaysAllDayAcrossARestartAndChangesTheNextDay) {
    Arrive();
    Tap();
    const std::string item = Trade()->Info().Name_en;
    const int price = Trade()->Price();
    const auto& list = CollectionInfoList::Instance()->collectionList;
    // One of the first items, at 0.8 to 1.5 times its base price.
    const CollectionInfo* base = nullptr;
    for (size_t i = 0; i < CollectionInfoList::kCollectorItems && i < list.size(); ++i)
        if (list[i].Name_en == item) base = &list[i];
    ASSERT_NE(base, nullptr) << item;
    // Both bounds are cut to whole coins as the price is: a base of 333 allows 266 (from 266.4) up
    // to 499 (from 499.5).
    EXPECT_GE(price, int(0.8f * float(base->Price)));
    EXPECT_LE(price, int(1.5f * float(base->Price)));
    EXPECT_EQ(Trade()->priceText->Text(), std::to_string(price));
    EXPECT_EQ(store->GetString(TodayKey()), item);

    Restart(3600);
    Run(Collector::kWalkSeconds);
    Tap();
    EXPECT_EQ(Trade()->Info().Name_en, item);
    EXPECT_EQ(Trade()->Price(), price);

    // The next day's first opening draws anew and overwrites the price.
    const std::string yesterday = TodayKey();
    Restart(24 * 3600);
    Run(Collector::kWalkSeconds);
    // The price key carries no date, so yesterday's price would still be there. Writing -1 first
    // shows that this opening stores its own price.
    store->SetInt(SaveKeys::Recovery, -1);
    Tap();
    EXPECT_NE(TodayKey(), yesterday);
    // The item is not compared with yesterday's, since a new draw may land on the same one.
    EXPECT_EQ(store->GetString(TodayKey()), Trade()->Info().Name_en);
    EXPECT_EQ(store->GetInt(SaveKeys::Recovery, -1), Trade()->Price());
    EXPECT_GT(Trade()->Price(), 0);
}

TEST_F(CollectorTest, ASaleTakesOneFromStockPaysAndSendsHimHomeUntilTomorrow) {
    store->SetInt(SaveKeys::TotalCoin, 100);
    Arrive();
    Tap();
    const std::string item = Trade()->Info().Name_en;
    const int price = Trade()->Price();
    Trade()->ContinueTrade();
    // Out of stock: the tip, and nothing changes.
    Trade()->ConfirmSell();
    EXPECT_TRUE(TradeShown());
    EXPECT_EQ(GameManager::totalCoin, 100);
    EXPECT_FALSE(Visitor()->IsWalking());

    // The stock is set while the window is open, so the sale has to read it when confirming and
    // not when opening.
    store->SetInt(item, 1);
    Trade()->ConfirmSell();
    // The default of -1 tells a stored 0 from a missing key: selling the last one must leave a 0
    // behind.
    EXPECT_EQ(store->GetInt(item, -1), 0);
    EXPECT_EQ(GameManager::totalCoin, 100 + price);
    EXPECT_EQ(store->GetInt("TradeRecord", 0), price);
    EXPECT_TRUE(Visitor()->IsWalking());
    Run(0.6);
    EXPECT_FALSE(TradeShown());
    Run(Collector::kWalkSeconds);
    EXPECT_FALSE(Visitor()->GetObject()->ActiveSelf());

    // He bought what he wanted today: the same day he stays away, the next day he is back.
    Restart(3600);
    Run(Collector::kWalkSeconds);
    EXPECT_FALSE(Visitor()->GetObject()->ActiveSelf());
    Restart(24 * 3600);
    Run(Collector::kWalkSeconds);
    EXPECT_TRUE(Visitor()->GetObject()->ActiveSelf());
    EXPECT_TRUE(Visitor()->canvas->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(CollectorTest, ADamagedStoredPriceIsDrawnAgainForTheSameItemAndTheSalePays) {
    const std::string item = "LuckyCat";  // any catalogue item
    struct Case {
        const char* what;
        std::function<void(engine::SaveStore&)> damage;
    };
    // In these cases the item's name stays readable and only the price is bad. The huge value
    // still fits an int, so it can be refused only by comparing it with the item's price range.
    const std::vector<Case> cases = {
        {"negative", [](engine::SaveStore& s) { s.SetInt(SaveKeys::Recovery, -500); }},
        {"zero", [](engine::SaveStore& s) { s.SetInt(SaveKeys::Recovery, 0); }},
        {"huge", [](engine::SaveStore& s) { s.SetInt(SaveKeys::Recovery, 2000000000); }},
        {"text", [](engine::SaveStore& s) { s.SetString(SaveKeys::Recovery, "garbage"); }},
        {"missing", [](engine::SaveStore& s) { s.DeleteKey(SaveKeys::Recovery); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before ended in a sale, after which he stays away for the day. Without
        // removing that mark he would not come in the second round.
        store->DeleteKey(SaveKeys::DayKey(SaveKeys::Collector, trusted->Now()));
        store->SetString(TodayKey(), item);
        c.damage(*store);
        store->SetInt(item, 2);
        store->SetInt(SaveKeys::TotalCoin, 100);
        Arrive();
        Tap();
        ASSERT_TRUE(TradeShown());
        EXPECT_EQ(Trade()->Info().Name_en, item);
        const int price = Trade()->Price();
        const int base = CollectionInfoList::Instance()->Find(item)->Price;
        EXPECT_GE(price, int(UICollectorSell::kMinFactor * float(base)));
        EXPECT_LE(price, int(UICollectorSell::kMaxFactor * float(base)));
        EXPECT_EQ(store->GetInt(SaveKeys::Recovery, -1), price);
        Trade()->ContinueTrade();
        Trade()->ConfirmSell();
        EXPECT_EQ(GameManager::totalCoin, 100 + price);
        EXPECT_EQ(store->GetInt(item, -1), 1);
        // The next round must open a new game, so that it meets the newly damaged store and not
        // the offer already in memory.
        SceneManager::Unload();
    }
}

TEST_F(CollectorTest, TapsOnTheSaleWhileTheWindowClosesSellOnlyOnce) {
    store->SetInt(SaveKeys::TotalCoin, 100);
    Arrive();
    Tap();
    const std::string item = Trade()->Info().Name_en;
    const int price = Trade()->Price();
    store->SetInt(item, 3);
    Trade()->ContinueTrade();
    Run(0.6);
    // Three confirms 0.05 seconds apart fall within the closing of the window. The stock of 3
    // would cover them all, so only the sale's own guard can keep the result at one price paid and
    // 2 left.
    for (int i = 0; i < 3; ++i) {
        Trade()->ConfirmSell();
        Run(0.05);
    }
    EXPECT_EQ(GameManager::totalCoin, 100 + price);
    EXPECT_EQ(store->GetInt(item, -1), 2);
    EXPECT_EQ(store->GetInt("TradeRecord", 0), price);
}

}  // namespace
