/*
 * Drives the ad service over the simulated network and checks its rewards, retries, single
 * instance, main-thread queue, interstitials and banner. A test steers load outcomes or changes
 * the config, calls Open to build the scene, then runs frames, since loads finish and rewards are
 * paid only as frames pass. The driver calls stand in for the player: DriverReward earns the
 * reward and DriverClose closes the ad early. Because each load gets a new handle, a changed
 * rewardedAd pointer is the sign that a load has begun.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "AdsFixture.h"
#include "engine/scene/DebugState.h"

using namespace engine;
using namespace pond;

namespace {

struct GoogleAdManagerTest : test::AdsFixture {
    std::map<AdType, int> paid;
    std::vector<std::thread::id> paidOn;

    // Gives each purpose a reaction that only counts and notes its thread. Call it after Open,
    // which creates the manager that ads points to.
    void Count(std::initializer_list<AdType> types) {
        for (AdType t : types)
            ads->SetReaction(t, [this, t] {
                ++paid[t];
                paidOn.push_back(std::this_thread::get_id());
            });
    }
    // The handle of the last load, before and after n frames: how many new loads began.
    int NewLoadsDuring(int frames) {
        // Compares the handle after every frame, so two loads begun within one frame would count
        // as one.
        int loads = 0;
        auto* seen = ads->rewardedAd.get();
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (ads->rewardedAd.get() != seen) ++loads, seen = ads->rewardedAd.get();
        }
        return loads;
    }
};

// What the ad service tells the audio about its showings.
struct AudioHeld : Tool::IEventListener<Tool::AdAudioEvent> {
    // The pause flags in order of arrival. The listener is registered for exactly its own
    // lifetime, so a test creates it just before the showing it watches.
    std::vector<bool> paused;
    AudioHeld() { Tool::EventRegister::EventStartListening<Tool::AdAudioEvent>(this); }
    ~AudioHeld() override { Tool::EventRegister::EventStopListening<Tool::AdAudioEvent>(this); }
    void OnEvent(Tool::AdAudioEvent e) override { paused.push_back(e.paused); }
};

// Rewards ---------------------------------------------------------------------------------

TEST_F(GoogleAdManagerTest, AnEarnedRewardPaysItsPurposeOnceOnTheMainThreadAndLoadsOneNewAd) {
    // Earned by the driver's shortcut, or by sitting out the countdown and then closing.
    for (bool byCountdown : {false, true}) {
        SCOPED_TRACE(byCountdown ? "countdown" : "driver");
        Open();
        paid.clear();
        paidOn.clear();
        Count({AdType::AutoPick});
        // The stored step count outlives the scene, so the second pass would otherwise start from
        // the first one's step.
        store->DeleteKey(SaveKeys::DayKey(SaveKeys::WatchTask, device->Now()));
        Loaded();
        AudioHeld held;
        auto* shown = ads->rewardedAd.get();

        ads->ShowRewardAd(AdType::AutoPick);
        ASSERT_TRUE(AdNetwork::Overlay().showing);
        // Showing an ad doesn't set the status; the purpose's name appears there once the reward
        // is paid.
        EXPECT_EQ(ads->status, "Null");
        if (byCountdown) {
            // The countdown lasts the two seconds set in the fixture, so five are ample.
            ASSERT_TRUE(RunUntil([] { return AdNetwork::Overlay().closeEnabled; }, 5));
            const Rect close = AdNetwork::CloseButtonArea();
            ASSERT_TRUE(AdNetwork::ClickOverlay(close.x + close.w / 2, close.y + close.h / 2));
        } else {
            ASSERT_TRUE(AdNetwork::DriverReward());
        }
        EXPECT_FALSE(AdNetwork::Overlay().showing);

        // Five frames let the payment reach the main thread and the replacement load begin, but
        // are too few for that load to end.
        const int loads = NewLoadsDuring(5);
        EXPECT_EQ(paid[AdType::AutoPick], 1);
        ASSERT_EQ(paidOn.size(), 1u);
        EXPECT_EQ(paidOn[0], std::this_thread::get_id());
        EXPECT_EQ(ads->status, "AutoPick");
        EXPECT_EQ(WatchSteps(), 1);
        EXPECT_EQ(loads, 1);
        EXPECT_NE(ads->rewardedAd.get(), shown);

        // Nothing more comes of that showing, however long the game runs.
        EXPECT_EQ(NewLoadsDuring(180), 0);
        // The 180 frames are three seconds, enough for the one-second replacement load to finish
        // without starting another.
        EXPECT_TRUE(ads->AdIsLoaded());
        EXPECT_EQ(paid[AdType::AutoPick], 1);
        EXPECT_EQ(WatchSteps(), 1);

        EXPECT_EQ(held.paused, (std::vector<bool>{true, false}))
            << "the music and the effects wait for the ad, then go on";
        SceneManager::Unload();
    }
}

TEST_F(GoogleAdManagerTest, AnAdClosedEarlyPaysNothingAndNoPurposePaysAnEarlierOne) {
    Open();
    Count({AdType::DoubleIncome, AdType::Gacha});
    Loaded();

    ads->ShowRewardAd(AdType::DoubleIncome);
    ASSERT_TRUE(AdNetwork::DriverClose());
    // An early close still uses the ad up, so a new load begins although nothing is paid.
    EXPECT_EQ(NewLoadsDuring(3), 1);
    EXPECT_EQ(paid[AdType::DoubleIncome], 0);
    EXPECT_EQ(ads->status, "Null");
    EXPECT_EQ(WatchSteps(), 0);

    // Paid once; the status keeps the name afterwards...
    Loaded();
    ads->ShowRewardAd(AdType::DoubleIncome);
    ASSERT_TRUE(AdNetwork::DriverReward());
    Frames(3);
    EXPECT_EQ(paid[AdType::DoubleIncome], 1);
    EXPECT_EQ(ads->status, "DoubleIncome");

    // ...but the next showing, closed early, pays neither purpose.
    Loaded();
    ads->ShowRewardAd(AdType::Gacha);
    ASSERT_TRUE(AdNetwork::DriverClose());
    Frames(3);
    EXPECT_EQ(paid[AdType::DoubleIncome], 1);
    EXPECT_EQ(paid[AdType::Gacha], 0);
    // Still the one step from the paid showing: the early close added none.
    EXPECT_EQ(WatchSteps(), 1);

    Loaded();
    ads->ShowRewardAd(AdType::Gacha);
    ASSERT_TRUE(AdNetwork::DriverReward());
    Frames(3);
    EXPECT_EQ(paid[AdType::DoubleIncome], 1);
    EXPECT_EQ(paid[AdType::Gacha], 1);
    EXPECT_EQ(WatchSteps(), 2);
}

TEST_F(GoogleAdManagerTest, WithNoAdLoadedAskingForOneDoesNothing) {
    Open();
    Count({AdType::AddCoin});
    Frame();  // loading has begun, not ended
    ASSERT_FALSE(ads->AdIsLoaded());
    ads->ShowRewardAd(AdType::AddCoin);
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    EXPECT_FALSE(AdNetwork::DriverReward());
    // Half a second is less than the one-second load, so a new handle here could only come from
    // the refused request.
    EXPECT_EQ(NewLoadsDuring(30), 0);
    EXPECT_EQ(paid[AdType::AddCoin], 0);
    // The purpose is recorded even when no ad can be shown, while the status waits for a reward.
    EXPECT_EQ(ads->adType, AdType::AddCoin);
    EXPECT_EQ(ads->status, "Null");
}

TEST_F(GoogleAdManagerTest, ARewardWithoutAReactionStillCountsTheStepAndLoadsAgain) {
    Open();
    // No Count call in this test, so the purpose has nothing to run; the daily step and the next
    // load must not depend on that.
    ASSERT_FALSE(ads->HasReaction(AdType::SkipRest));
    Loaded();
    ads->ShowRewardAd(AdType::SkipRest);
    ASSERT_TRUE(AdNetwork::DriverReward());
    EXPECT_EQ(NewLoadsDuring(3), 1);
    EXPECT_EQ(ads->status, "SkipRest");
    EXPECT_EQ(WatchSteps(), 1);
}

TEST_F(GoogleAdManagerTest, TheDumpReportsTheLoadStateTheFailuresAndTheStatus) {
    config.loadSeconds = 0.5;
    AdNetwork::SteerNextLoad(false);
    Open();
    ASSERT_TRUE(RunUntil([&] { return ads->requestCount == 1; }));
    auto ad = DebugState::Dump()["ads"];
    EXPECT_EQ(ad.dump(), R"({"loaded":false,"requestCount":1,"status":"Null"})");
    // Runs through the five-second wait after the failure and the half-second load that follows
    // it.
    Loaded();
    Count({AdType::Support});
    ads->ShowRewardAd(AdType::Support);
    AdNetwork::DriverReward();
    Frame();
    // The reward has already started the next load, hence loaded is false again, and the success
    // before it had reset the count to 0.
    EXPECT_EQ(DebugState::Dump()["ads"].dump(),
              R"({"loaded":false,"requestCount":0,"status":"Support"})");
    SceneManager::Unload();
    EXPECT_FALSE(DebugState::Dump().contains("ads"));
}

// Retries ---------------------------------------------------------------------------------

TEST_F(GoogleAdManagerTest, TheKthFailureInARowWaitsFiveKSecondsUpToFiveMinutes) {
    // Every load fails; frames of half a second keep the sums exact.
    config.randomFailures = true;
    // Set before Open, which passes the config to the network. A chance of 1 makes every load fail
    // without steering.
    config.failChance = 1;
    dt = 0.5f;
    Open();
    Frame();
    std::map<int, double> waitAfter;  // failures in a row -> seconds until the next load
    std::map<int, int> countAfter;
    double failedAt = -1;
    auto* handle = ads->rewardedAd.get();
    // Stops after 62 waits. They add up to 5 * (1 + ... + 60) + 2 * 300 = 9750 seconds, plus a
    // second for each load, so the limit of 20000 only ends a run that has gone wrong.
    while (waitAfter.size() < 62 && clock < 20000) {
        Frame();
        if (ads->rewardedAd.get() != handle) {
            handle = ads->rewardedAd.get();
            // The wait runs from the frame in which the failure was seen to the one in which a new
            // handle appeared. The key is the number of waits recorded so far plus one, which is
            // the number of this failure.
            waitAfter[int(waitAfter.size()) + 1] = clock - failedAt;
            failedAt = -1;
        } else if (failedAt < 0 && !handle->IsLoading()) {
            failedAt = clock;
            countAfter[int(waitAfter.size()) + 1] = ads->requestCount;
        }
    }
    const std::pair<int, double> table[] = {{1, 5},    {2, 10},   {3, 15},   {10, 50},
                                            {59, 295}, {60, 300}, {61, 300}, {62, 300}};
    for (auto [k, seconds] : table) {
        // Exact comparison works because half-second steps add up without rounding.
        EXPECT_EQ(waitAfter[k], seconds) << "failure " << k;
        // The count stops at 60, and with it the wait at 60 * 5 = 300 seconds: failure 59 gives
        // 295, while 60, 61 and 62 all give 300.
        EXPECT_EQ(countAfter[k], std::min(k, 60)) << "failure " << k;
    }
    EXPECT_EQ(ads->requestCount, GoogleAdManager::kMaxRequestCount);
}

TEST_F(GoogleAdManagerTest, ALoadThatSucceedsStartsTheWaitsAgainFromFiveSeconds) {
    for (bool ok : {false, false, false, true, false}) AdNetwork::SteerNextLoad(ok);
    dt = 0.5f;
    config.loadSeconds = 0.5;
    Open();
    // Three failures cost waits of 5 + 10 + 15 seconds and the four loads half a second each, 32
    // in all, which is more than RunUntil's default of 30.
    ASSERT_TRUE(RunUntil([&] { return ads->AdIsLoaded(); }, 60));
    EXPECT_EQ(ads->requestCount, 0);
    ads->ShowRewardAd(AdType::AddCoin);
    AdNetwork::DriverClose();
    ASSERT_TRUE(RunUntil([&] { return ads->requestCount == 1; }));
    auto* failed = ads->rewardedAd.get();
    const double at = clock;
    ASSERT_TRUE(RunUntil([&] { return ads->rewardedAd.get() != failed; }));
    // Without the reset this fourth failure would wait 20 seconds.
    EXPECT_EQ(clock - at, 5);
}

TEST_F(GoogleAdManagerTest, InTheLoadingSceneALoadLeavesTheCountAndTheButtonsAlone) {
    // Must be set before Open, which registers the scene under this name.
    sceneName = GoogleAdManager::kLoadingScene;
    AdNetwork::SteerNextLoad(false);
    Open();
    ASSERT_TRUE(RunUntil([&] { return ads->requestCount == 1; }));
    EXPECT_FALSE(buttons[0]->interactable);  // a failure still greys them
    // The retry isn't steered and succeeds, yet in this scene the success neither clears the count
    // nor frees the buttons.
    ASSERT_TRUE(RunUntil([&] { return ads->AdIsLoaded(); }));
    Frames(2);
    EXPECT_EQ(ads->requestCount, 1);
    EXPECT_FALSE(buttons[0]->interactable);
    EXPECT_TRUE(spinners[0]->ActiveSelf());
}

// A second instance -------------------------------------------------------------------------

TEST_F(GoogleAdManagerTest, ASecondInstanceRemovesItselfAndTheFirstKeepsItsAd) {
    Open();
    Loaded();
    auto* first = ads;
    auto* kept = ads->rewardedAd.get();
    Object* copy = SceneManager::Current()->CreateObject("GoogleAdManager(Clone)");
    copy->AddComponent<GoogleAdManager>();
    // The copy takes itself out while frames run, so it is looked for only afterwards.
    Frames(3);
    EXPECT_EQ(SceneManager::Current()->Find("GoogleAdManager(Clone)"), nullptr);
    EXPECT_EQ(GoogleAdManager::Instance(), first);
    EXPECT_EQ(first->rewardedAd.get(), kept);
    EXPECT_TRUE(first->AdIsLoaded());
    EXPECT_EQ(SceneManager::Current()->FindAll<GoogleAdManager>().size(), 1u);
    // A new scene makes a new one that loads for itself.
    SceneManager::Unload();
    // The flag is static and outlives the scene, so it has to be cleared for the next scene's
    // manager to count as the first.
    EXPECT_FALSE(GoogleAdManager::isAlready);
    Open();
    EXPECT_NE(ads, nullptr);
    Loaded();
}

// The main-thread queue ---------------------------------------------------------------------

TEST_F(GoogleAdManagerTest, ManyNoticesFromOtherThreadsWhileTheQueueDrainsRunExactlyOnceInOrder) {
    Open();
    constexpr int kThreads = 3, kEach = 20000;
    // One list per producer plus one for the delayed items. Only queued work writes to them, and
    // it runs on the test's thread during Frame, so they need no lock.
    std::vector<std::vector<int>> ran(kThreads + 1);  // the last: delayed items of thread 0
    std::atomic<int> started{0};
    auto record = [&](int list) {
        return [&ran, list](std::any p) { ran[list].push_back(std::any_cast<int>(p)); };
    };
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            // The test waits until all producers have started, so that frames drain the queue
            // while items are still coming in.
            ++started;
            for (int i = 0; i < kEach; ++i) {
                ads->QueueOnMainThread(record(t), i);
                // Every hundredth item of thread 0 is queued a second time with a delay: 20000 /
                // 100 = 200 items.
                if (t == 0 && i % 100 == 0) ads->QueueOnMainThread(record(kThreads), i, 0.05f);
            }
        });
    while (started < kThreads) std::this_thread::yield();
    int frames = 0;
    auto total = [&] {
        size_t n = 0;
        for (auto& r : ran) n += r.size();
        return n;
    };
    const size_t expected = kThreads * kEach + kEach / 100;
    // Expects 3 * 20000 + 200 = 60200 items; the frame limit ends the loop if some are lost.
    while (total() < expected && frames < 200000) {
        Frame();
        ++frames;
    }
    for (auto& p : producers) p.join();
    Frames(10);  // anything left over would show up now
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), size_t(kEach)) << "thread " << t;
        // Order is promised within one thread only, so each list must read 0, 1, 2 and so on; how
        // the threads interleave isn't tested.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
    ASSERT_EQ(ran[kThreads].size(), size_t(kEach / 100));
    for (int i = 0; i < kEach / 100; ++i) EXPECT_EQ(ran[kThreads][i], i * 100);
}

TEST_F(GoogleAdManagerTest, WorkQueuedByAReactionRunsOnTheNextFrameAndDelayedWorkWhenDue) {
    Open();
    Frame();
    std::vector<std::string> order;
    ads->QueueOnMainThread(
        [&](std::any) {
            order.push_back("first");
            // Queued while the queue is being run, so it has to wait for the next frame; otherwise
            // work that queues more work could hold up a single frame.
            ads->QueueOnMainThread([&](std::any) { order.push_back("queued by first"); }, {});
        },
        {});
    ads->QueueOnMainThread([&](std::any p) { order.push_back(std::any_cast<std::string>(p)); },
                           std::string("later"), 0.5f);
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued by first"}));
    Frames(27);  // 29 frames: just short of half a second
    EXPECT_EQ(order.size(), 2u);
    // Half a second is 30 frames; the 31st leaves room for rounding in the summed frame times.
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued by first", "later"}));
    Frames(60);
    EXPECT_EQ(order.size(), 3u);
}

// Interstitials and the banner ----------------------------------------------------------------

TEST_F(GoogleAdManagerTest, AnInterstitialShowsWhenLoadedAndIsDestroyedWhenClosed) {
    Open();
    Loaded();
    ads->ShowInterstitialAd();
    // Keeps the first handle, so that it can still be asked about its load after the manager has
    // replaced it.
    auto first = ads->interstitialAd;
    // A third of a second into a one-second load, so the second request finds the first still
    // loading.
    Frames(20);
    ads->ShowInterstitialAd();  // asked again while loading: the first is dropped
    EXPECT_NE(ads->interstitialAd, first);
    EXPECT_FALSE(first->IsLoading());
    ASSERT_TRUE(RunUntil([] { return AdNetwork::Overlay().showing; }, 3));
    EXPECT_EQ(AdNetwork::Overlay().kind, AdKind::Interstitial);
    EXPECT_EQ(AdNetwork::Overlay().unitId, ads->interstitialAd->UnitId());
    EXPECT_FALSE(ads->interstitialAd->IsLoaded());  // used up by the showing

    ASSERT_TRUE(RunUntil([] { return AdNetwork::Overlay().closeEnabled; }, 3));
    const Rect close = AdNetwork::CloseButtonArea();
    AdNetwork::ClickOverlay(close.x + close.w / 2, close.y + close.h / 2);
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    // Destroyed: it neither loads nor shows again.
    ads->interstitialAd->Load();
    // Two seconds, twice the load time: a destroyed ad that could still load would have done so by
    // now.
    Frames(120);
    EXPECT_FALSE(ads->interstitialAd->IsLoaded());
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    // The rewarded ad was not touched.
    EXPECT_TRUE(ads->AdIsLoaded());
}

TEST_F(GoogleAdManagerTest, AnInterstitialThatFailsToLoadIsDroppedSilently) {
    AdNetwork::SteerNextLoad(true);  // the rewarded ad
    Open();
    Loaded();
    // Steered only after the rewarded ad has loaded, so that the failure falls to the
    // interstitial.
    AdNetwork::SteerNextLoad(false);
    ads->ShowInterstitialAd();
    EXPECT_FALSE(RunUntil([] { return AdNetwork::Overlay().showing; }, 3));
    // The count belongs to rewarded loads; a failed interstitial doesn't raise it.
    EXPECT_EQ(ads->requestCount, 0);
}

TEST_F(GoogleAdManagerTest, TheBannerAppearsOnceLoadedAndFollowsShowAndHide) {
    Open();
    EXPECT_EQ(ads->bannerView, nullptr);
    ads->ShowBannerView();
    ASSERT_NE(ads->bannerView, nullptr);
    // The first request creates the view at once, but the banner appears only when its load ends.
    EXPECT_FALSE(AdNetwork::Overlay().bannerShown);
    ASSERT_TRUE(RunUntil([] { return AdNetwork::Overlay().bannerShown; }, 3));
    ads->HideBannerView();
    EXPECT_FALSE(AdNetwork::Overlay().bannerShown);
    ads->ShowBannerView();
    // Showing it again takes effect without a frame, as the view is already loaded.
    EXPECT_TRUE(AdNetwork::Overlay().bannerShown);

    // A fresh request replaces the view; hidden before its load ends, it stays hidden.
    auto old = ads->bannerView;
    ads->RequestBannerAd();
    EXPECT_NE(ads->bannerView, old);
    EXPECT_FALSE(AdNetwork::Overlay().bannerShown);
    // Withdraws the wish to show while the load is still running; the load completes all the same,
    // and a later ShowBannerView shows it at once.
    ads->HideBannerView();
    Frames(120);
    EXPECT_TRUE(ads->bannerView->IsLoaded());
    EXPECT_FALSE(AdNetwork::Overlay().bannerShown);
    ads->ShowBannerView();
    EXPECT_TRUE(AdNetwork::Overlay().bannerShown);
}

}  // namespace
