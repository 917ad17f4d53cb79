/*
 * Drives the rewarded-ad offers of the game through a simulated ad network and checks what they
 * pay, store and show. A test opens the game, steps network and scene together with made-up time,
 * asks the ad manager for an ad of one purpose, ends it from the driver's side and compares coin
 * or ticket totals with those taken before. The totals are static members of GameManager, so tests
 * measure differences rather than absolute amounts. The network must be initialised before the
 * scene opens, and window pointers must be fetched again after a restart.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "ads/GoogleAdManager.h"
#include "ads/UIAddCoinPanel.h"
#include "ads/UIAutoPickUp.h"
#include "ads/UIGetTicketPanel.h"
#include "ads/UISupportPanel.h"
#include "ads/UIViewAdPanel.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/AdNetwork.h"
#include "fish/UIBagPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

// The real game scene over the simulated network, with the offers' windows.
struct OffersTest : test::RealGameFixture {
    // Read by Open() when it starts the network, so a test that wants other timings must change it
    // before that call.
    AdNetwork::Config config;
    UIMrg* mrg = nullptr;

    void SetUp() override {
        RealGameFixture::SetUp();
        config.loadSeconds = 0.5;
        config.rewardedSeconds = 1;
    }
    // The scene goes first and the network after it, so the game is not left running over a
    // network already shut down.
    void TearDown() override {
        RealGameFixture::TearDown();
        AdNetwork::Shutdown();
    }
    // The network comes up before the scene, whose ad manager works over it. The windows can be
    // looked up only once the scene exists, and one frame lets it settle before a test touches
    // them.
    void Open() {
        AdNetwork::Init(config);
        OpenGame();
        mrg = UIMrg::Instance();
        Frames(1);
    }
    // The network is ticked ahead of the scene, so a load or reward that finishes in a step is
    // already there for the scene's frame of the same step.
    static void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) {
            AdNetwork::Tick(dt);
            SceneManager::Frame(dt);
        }
    }
    // Runs steps of 0.1 s and drops any remainder: 1.05 gives int(10.5) = 10 steps, which is 1.0
    // s.
    static void Seconds(double s) { Frames(int(s * 10), 0.1f); }
    static GoogleAdManager* Ads() { return GoogleAdManager::Instance(); }
    static bool WaitLoaded() {
        // Gives up after 600 frames of 1/60 s, about 10 s of game time, so a load that fails for
        // good ends the test instead of hanging it.
        for (int i = 0; i < 600 && !Ads()->AdIsLoaded(); ++i) Frames(1);
        return Ads()->AdIsLoaded();
    }
    // Asks for an ad of `type` and earns its reward, or closes it early.
    static bool Watch(AdType type, bool toTheEnd = true) {
        if (!WaitLoaded()) return false;
        Ads()->ShowRewardAd(type);
        if (!(toTheEnd ? AdNetwork::DriverReward() : AdNetwork::DriverClose())) return false;
        // The outcome is reported outside a frame; two more frames let the game act on it before
        // the caller reads totals.
        Frames(2);
        return true;
    }
    UIAddCoinPanel* Coin() const { return mrg->addCoinPanel.get(); }
};

TEST_F(OffersTest, TheLadderPaysEachTierOnTheAdThatReachesItsTarget) {
    Open();
    UIAddCoinPanel* p = Coin();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->adTaskList.size(), 4u);
    const int targets[] = {1, 2, 3, 5};
    const int rewards[] = {100, 200, 7, 400};
    const bool coins[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        // The tiers are overwritten before Active(), so the test does not depend on the designer's
        // numbers. No tier has target 4, so the fourth ad must pay nothing, and the third tier
        // pays in tickets.
        p->adTaskList[i]->targetCount = targets[i];
        p->adTaskList[i]->rewardCount = rewards[i];
        p->adTaskList[i]->isCoin = coins[i];
    }
    p->Active();
    // ad number -> coins and tickets it pays
    const struct { int coins, tickets; } paid[] = {{100, 0}, {200, 0}, {0, 7}, {0, 0}, {400, 0}};
    for (int ad = 0; ad < 5; ++ad) {
        int c = GameManager::totalCoin, t = GameManager::totalTicket;
        // Watch() asks the ad manager directly instead of clicking a tier's button, so the pause
        // that follows an ad does not hold up the next one.
        ASSERT_TRUE(Watch(AdType::AddCoin)) << "ad " << ad + 1;
        EXPECT_EQ(GameManager::totalCoin - c, paid[ad].coins) << "ad " << ad + 1;
        EXPECT_EQ(GameManager::totalTicket - t, paid[ad].tickets) << "ad " << ad + 1;
        EXPECT_EQ(p->viewCount, ad + 1);
    }
    // The count is stored under a key made from the trusted clock's time, which is why moving that
    // clock on a day leads Init() to a fresh count.
    EXPECT_EQ(SaveValues::GetInt(UIAddCoinPanel::CountKey(trusted->Now())), 5);
    for (auto& t : p->adTaskList) EXPECT_FALSE(t->adbtn->GetObject()->ActiveSelf());
    // A new day of the trusted clock starts the count again.
    trusted->Advance(86400);
    p->Init();
    EXPECT_EQ(p->viewCount, 0);
    for (auto& t : p->adTaskList) EXPECT_TRUE(t->adbtn->GetObject()->ActiveSelf());
}

TEST_F(OffersTest, AnAdClosedEarlyPaysNothingAndStartsNoPause) {
    Open();
    Coin()->Active();
    int c = GameManager::totalCoin, t = GameManager::totalTicket;
    ASSERT_TRUE(Watch(AdType::AddCoin, false));
    EXPECT_EQ(Coin()->viewCount, 0);
    EXPECT_FALSE(Coin()->isStart);
    // The key must be absent, not just zero: a stored time could bring a pause back after a
    // restart.
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::AdTime));
    EXPECT_EQ(GameManager::totalCoin, c);
    EXPECT_EQ(GameManager::totalTicket, t);
    // ...and the next purpose's reward is its own: the bag's double sale pays nothing here.
    ASSERT_TRUE(Watch(AdType::GetTickets));
    // If the closed ad's purpose were still pending, this reward would be counted for the coin
    // ladder too and viewCount would be 1.
    EXPECT_EQ(Coin()->viewCount, 0);
    EXPECT_EQ(GameManager::totalTicket, t + SaveKeys::DefaultGetTicketCount);
}

TEST_F(OffersTest, ThePauseCountsDownAndGoesOnAfterARestart) {
    Open();
    Coin()->Active();
    ASSERT_TRUE(Watch(AdType::AddCoin));
    // Points into the panel's own list, so it is good only until the restart and is fetched again
    // from the new scene below.
    AdTask* second = Coin()->adTaskList[1].get();
    EXPECT_FALSE(second->adbtn->interactable);
    EXPECT_TRUE(second->timeText->GetObject()->ActiveSelf());
    Seconds(1.05);
    EXPECT_EQ(second->timeText->Text(), "0m 59s");
    // The next ad has loaded meanwhile, and still the pause holds the buttons.
    ASSERT_TRUE(Ads()->AdIsLoaded());
    EXPECT_FALSE(second->adbtn->interactable);
    // 20 s later, in a new run of the game, about 40 s are left.
    Restart(20, [](Scene&) {});
    OpenGame();
    mrg = UIMrg::Instance();
    Frames(1);
    Coin()->Active();
    EXPECT_TRUE(Coin()->isStart);
    EXPECT_NEAR(Coin()->subTime, 40, 1);
    // The buttons need both a loaded ad and an ended pause. Waiting for the ad first leaves the
    // pause as the one thing still holding them.
    ASSERT_TRUE(WaitLoaded());
    // subTime is read here, after the frames spent waiting. Seconds() may drop up to 0.1 s, which
    // the extra half second more than covers.
    Seconds(Coin()->subTime + 0.5);
    EXPECT_FALSE(Coin()->isStart);
    second = Coin()->adTaskList[1].get();
    EXPECT_TRUE(second->adbtn->interactable);
    EXPECT_FALSE(second->timeText->GetObject()->ActiveSelf());
}

TEST_F(OffersTest, TheIncomeBoxPaysOnceOrTwiceAndEmpties) {
    const struct {
        bool doubled;
        int paid;
    } cases[] = {{false, 120}, {true, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doubled ? "doubled" : "once");
        // Stored before Open(), because the game takes the box's content from the save when it
        // starts.
        store->SetInt(SaveKeys::TotalIncome, 120);
        Open();
        auto* gm = GameManager::Instance();
        ASSERT_EQ(gm->totalIncome, 120);
        mrg->Main()->OpenDoublePanel();
        UIViewAdPanel* p = mrg->viewAdPanel.get();
        EXPECT_EQ(p->IncomeText->Text(), "+ 120");
        EXPECT_TRUE(p->rewardBtn->interactable);
        int coins = GameManager::totalCoin;
        // The plain amount is collected by the window's button, the doubled one by watching an ad:
        // 120 once or 2 x 120 = 240.
        if (c.doubled)
            ASSERT_TRUE(Watch(AdType::DoubleIncome));
        else
            p->rewardBtn->Click();
        EXPECT_EQ(GameManager::totalCoin - coins, c.paid);
        EXPECT_EQ(gm->totalIncome, 0);
        // The default of -1 tells a stored 0 apart from a key that was removed or not written.
        EXPECT_EQ(store->GetInt(SaveKeys::TotalIncome, -1), 0);
        // Empty, the box offers nothing.
        p->Active();
        EXPECT_FALSE(p->rewardBtn->interactable);
        EXPECT_FALSE(p->doubleBtn->interactable);
        // The next case calls Open() again inside the same test, so this game must be gone first,
        // in the same order as in TearDown().
        SceneManager::Unload();
        AdNetwork::Shutdown();
    }
}

TEST_F(OffersTest, TheTicketOfferGrowsByOneToThreeAndKeepsItsAmountAcrossRestarts) {
    Open();
    int expected = SaveKeys::DefaultGetTicketCount;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        mrg->Main()->OpenGetTickets();
        UIGetTicketPanel* p = mrg->getTicketPanel.get();
        EXPECT_EQ(p->countText->Text(), "+ " + std::to_string(expected));
        int t = GameManager::totalTicket;
        ASSERT_TRUE(Watch(AdType::GetTickets));
        EXPECT_EQ(GameManager::totalTicket - t, expected);
        // The rise is random, so the test checks its bounds and carries the new amount over. The
        // next round, after a restart, must show and pay exactly that number.
        int next = UIGetTicketPanel::StoredCount();
        EXPECT_GE(next - expected, UIGetTicketPanel::kMinRise);
        EXPECT_LE(next - expected, UIGetTicketPanel::kMaxRise);
        EXPECT_TRUE(p->GetObject()->ActiveSelf());  // the window stays open
        expected = next;
        Restart(60, [](Scene&) {});
        OpenGame();
        mrg = UIMrg::Instance();
        Frames(1);
    }
}

TEST_F(OffersTest, TheSupportOfferComesThreeMinutesAfterAStartAndPaysOnceForGood) {
    // No ad for the first minutes: nine failed loads, 5 s, 10 s, ... 45 s apart.
    for (int i = 0; i < 9; ++i) AdNetwork::SteerNextLoad(false);
    Open();
    // 185 s is past the three minutes but short of the 225 s of waits, so the missing ad alone
    // keeps the offer hidden.
    Seconds(185);
    UISupportPanel* p = mrg->supportPanel.get();
    EXPECT_FALSE(p->GetObject()->ActiveSelf());
    Seconds(70);  // the next load succeeds; the offer looks again every 10 s
    ASSERT_TRUE(Ads()->AdIsLoaded());
    EXPECT_TRUE(p->GetObject()->ActiveSelf());
    int t = GameManager::totalTicket;
    ASSERT_TRUE(Watch(AdType::Support));
    EXPECT_EQ(GameManager::totalTicket - t, UISupportPanel::kTickets);
    EXPECT_TRUE(store->HasKey(SaveKeys::Support));
    // Measured from the same t as before: a second payment would make the difference twice
    // kTickets.
    ASSERT_TRUE(Watch(AdType::Support));
    EXPECT_EQ(GameManager::totalTicket - t, UISupportPanel::kTickets);
    // After a restart it is not offered again.
    Restart(60, [](Scene&) {});
    OpenGame();
    mrg = UIMrg::Instance();
    // Past three minutes again, and the steered failures are used up, so what keeps the window
    // shut is the stored key.
    Seconds(200);
    EXPECT_FALSE(mrg->supportPanel->GetObject()->ActiveSelf());
}

TEST_F(OffersTest, AutomaticPickUpIsBoughtFromItsWindowWhichThenCloses) {
    Open();
    mrg->Main()->OpenPickUp();
    UIAutoPickUp* p = mrg->autoPickUp.get();
    ASSERT_TRUE(p->GetObject()->ActiveSelf());
    EXPECT_EQ(p->timeText->Text(), "00:00:00");
    ASSERT_TRUE(Watch(AdType::AutoPick));
    EXPECT_TRUE(GameManager::isPickUp);
    Seconds(1.5);
    // The window is switched off, not destroyed, so its text can still be read afterwards.
    EXPECT_FALSE(p->GetObject()->ActiveSelf());
    EXPECT_EQ(p->timeText->Text(), "00:09:59");
}

}  // namespace
