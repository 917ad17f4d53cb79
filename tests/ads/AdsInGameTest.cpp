/*
 * Runs the ad service inside the real game scene and checks that earned rewards reach the game's
 * own state. Each test starts the network, opens the game and then drives frames; Earn needs both
 * done beforehand.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "ads/AdBtnManager.h"
#include "ads/AdSettings.h"
#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "engine/platform/AdNetwork.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

struct AdsInGameTest : test::RealGameFixture {
    // The scene goes before the network, because its ad handles are still in use until then.
    void TearDown() override {
        RealGameFixture::TearDown();
        AdNetwork::Shutdown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            AdNetwork::Tick(1 / 60.f);
            SceneManager::Frame(1 / 60.f);
        }
    }
    // Opens the game, waits for the first ad and earns the reward of `type` with it.
    GoogleAdManager* Earn(AdType type) {
        auto* ads = GoogleAdManager::Instance();
        if (!ads) return nullptr;
        // Waits at most 600 frames, ten seconds. If no ad has come by then, nothing is shown,
        // DriverReward fails and the caller gets null.
        for (int i = 0; i < 600 && !ads->AdIsLoaded(); ++i) Frames(1);
        ads->ShowRewardAd(type);
        if (!AdNetwork::DriverReward()) return nullptr;
        // The reward is paid from a later frame, not inside DriverReward, so the frames must run
        // before the result is checked.
        Frames(2);
        return ads;
    }
};

TEST_F(AdsInGameTest, TheGameSceneHasTheServiceLoadingFromTheConfiguredUnit) {
    AdNetwork::Init();
    OpenGame();
    auto* ads = GoogleAdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->GetObject()->name, "GoogleAdManager");
    ASSERT_NE(SceneManager::Current()->Find("AdBtnManager"), nullptr);
    EXPECT_NE(SceneManager::Current()->Find("AdBtnManager")->GetComponent<AdBtnManager>(), nullptr);
    Frames(1);
    ASSERT_NE(ads->rewardedAd, nullptr);
    EXPECT_EQ(ads->rewardedAd->UnitId(), AdSettings::Units().rewarded);
}

TEST_F(AdsInGameTest, TheAutomaticPickUpAdStartsTenMinutesOfPickUp) {
    AdNetwork::Init();
    OpenGame();
    ASSERT_FALSE(GameManager::isPickUp);
    ASSERT_NE(Earn(AdType::AutoPick), nullptr);
    EXPECT_TRUE(GameManager::isPickUp);
    EXPECT_EQ(GameManager::Instance()->_subTime, 600);
}

TEST_F(AdsInGameTest, TheQuickPickUpAdGivesBackAllThreeQuickPickUps) {
    // Stored before the game opens, so that it starts with one quick pick-up left and the refill
    // to three is visible.
    store->SetInt("QuicklyCount", 1);
    AdNetwork::Init();
    OpenGame();
    Frames(1);
    ASSERT_EQ(UIMain::Instance()->QuicklyCount(), 1);
    ASSERT_NE(Earn(AdType::QuicklyCount), nullptr);
    EXPECT_EQ(UIMain::Instance()->QuicklyCount(), 3);
    // The two pick-up rewards stay apart: refilling the quick ones doesn't start the automatic
    // one.
    EXPECT_FALSE(GameManager::isPickUp);
}

}  // namespace
