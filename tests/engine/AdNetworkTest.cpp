/*
 * Drives the ad network by hand: time moves only through Tick, so loads and countdowns end at
 * known frames. The fixture starts a session, makes ads wired to a Recorder, and shuts the session
 * down after each test. Most checks follow one path: load for 1.5 s, show, let the countdown run
 * or close the ad, then compare the notices recorded since the last Take. Notices come on another
 * thread but are complete when the call that caused them returns, so the tests need no waiting.
 * FillRecorder stands in for the screen to check what the overlay draws.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/AdNetwork.h"
#include "engine/render/RenderTarget.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Records an ad's notices in order, with the thread each came on.
struct Recorder {
    // Guards events and threads, since Note runs on the network's thread while the test body calls
    // Take from its own.
    std::mutex m;
    std::vector<std::string> events;
    std::set<std::thread::id> threads;

    void Note(std::string e) {
        std::lock_guard lk(m);
        events.push_back(std::move(e));
        threads.insert(std::this_thread::get_id());
    }
    // The callbacks hold this recorder's address, so it must outlive the ad's last notice. The
    // fixture ensures that by calling Shutdown in TearDown, before its members are destroyed.
    void Attach(AdNetwork::Ad& ad) {
        ad.onLoaded = [this] { Note("loaded"); };
        ad.onFailedToLoad = [this](std::string e) { Note("failed " + e); };
        ad.onOpening = [this] { Note("opening"); };
        ad.onUserEarnedReward = [this](std::string t, int n) {
            Note("reward " + t + " " + std::to_string(n));
        };
        ad.onClosed = [this] { Note("closed"); };
    }
    // Empties the list as it returns it, so each check sees only the notices since the previous
    // Take. The thread ids are kept, which lets a test judge them over its whole length.
    std::vector<std::string> Take() {
        std::lock_guard lk(m);
        return std::exchange(events, {});
    }
};

struct AdNetworkFixture : ::testing::Test {
    AdNetwork::Config config;
    Recorder rec;

    void SetUp() override { AdNetwork::Init(config); }
    void TearDown() override { AdNetwork::Shutdown(); }

    std::shared_ptr<AdNetwork::Ad> Make(AdKind kind, const char* unit = "unit") {
        auto ad = AdNetwork::Create(kind, unit);
        rec.Attach(*ad);
        return ad;
    }
    static void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole
        // number does not lose one: 1.5 s gives 90 ticks.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            AdNetwork::Tick(kFrame);
    }
    // Loads ad to completion and forgets the "loaded" notice.
    void Loaded(AdNetwork::Ad& ad) {
        ad.Load();
        RunFor(1.5f);
        // Call this with no notices waiting, because the whole list is compared with a single
        // "loaded". A failed ASSERT here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(ad.IsLoaded());
        ASSERT_EQ(rec.Take(), std::vector<std::string>{"loaded"});
    }
};

using Events = std::vector<std::string>;

// Keeps every fill; enough to see what the overlay draws where.
struct FillRecorder : RenderTarget {
    struct Fill {
        Rect r;
        Color c;
    };
    std::vector<Fill> fills;
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Clear(Color) override {}
    void Draw(const Texture&, const DrawParams&) override {}
    void FillRect(Rect dst, Color c) override { fills.push_back({dst, c}); }
    void SetClip(const Rect*) override {}

    // Matches within 0.01 pixel, as scaled areas are not exact in floating point. The result
    // points into fills, so it must not be used after fills is cleared or grows; null means no
    // such fill.
    const Fill* Find(Rect r) const {
        for (const Fill& f : fills)
            if (std::abs(f.r.x - r.x) < 0.01f && std::abs(f.r.y - r.y) < 0.01f &&
                std::abs(f.r.w - r.w) < 0.01f && std::abs(f.r.h - r.h) < 0.01f)
                return &f;
        return nullptr;
    }
};

// The network gives its areas as fractions of the screen, while fills are in pixels. On the 540 by
// 960 target, a y of 0.5 becomes 480.
Rect ToPixels(Rect r, const RenderTarget& t) {
    return {r.x * t.Width(), r.y * t.Height(), r.w * t.Width(), r.h * t.Height()};
}

}  // namespace

TEST_F(AdNetworkFixture, NoticesArriveOnTheNetworksOwnThreadBeforeTheCallReturns) {
    auto ad = Make(AdKind::Rewarded);
    ad->Load();
    RunFor(1.5f);
    EXPECT_EQ(rec.Take(), Events{"loaded"}) << "delivered before Tick returned";
    ASSERT_TRUE(ad->Show());
    EXPECT_EQ(rec.Take(), Events{"opening"}) << "delivered before Show returned";
    ASSERT_EQ(rec.threads.size(), 1u) << "all notices come on one thread";
    // Another thread delivers the notices, yet they are there when Tick and Show return, so those
    // calls must wait for the callbacks to finish.
    EXPECT_NE(*rec.threads.begin(), std::this_thread::get_id());
}

TEST_F(AdNetworkFixture, LoadIsNotDoneBeforeItsTime) {
    struct Case {
        float dt;
        int framesToLoad;
    };
    // Each count is the smallest number of ticks that reaches 1.5 s. With steps of 0.4 s, three
    // ticks give 1.2 s, which is too early, and the fourth gives 1.6 s.
    for (const Case& c : {Case{1.f / 60, 90}, Case{1.f / 30, 45}, Case{0.25f, 6}, Case{0.4f, 4}}) {
        auto ad = Make(AdKind::Interstitial);
        ad->Load();
        for (int i = 1; i < c.framesToLoad; ++i) AdNetwork::Tick(c.dt);
        EXPECT_TRUE(ad->IsLoading()) << "dt " << c.dt;
        EXPECT_FALSE(ad->IsLoaded()) << "dt " << c.dt;
        EXPECT_TRUE(rec.Take().empty()) << "dt " << c.dt;
        AdNetwork::Tick(c.dt);
        EXPECT_TRUE(ad->IsLoaded()) << "dt " << c.dt;
        EXPECT_EQ(rec.Take(), Events{"loaded"}) << "dt " << c.dt;
        ad->Destroy();
    }
}

TEST_F(AdNetworkFixture, SteeringDecidesTheNextLoadsInOrder) {
    // Steering calls queue up: the first load takes the false and fails, the second takes the true
    // and succeeds.
    AdNetwork::SteerNextLoad(false);
    AdNetwork::SteerNextLoad(true);
    auto ad = Make(AdKind::Rewarded);
    ad->Load();
    RunFor(1.5f);
    EXPECT_EQ(rec.Take(), Events{"failed no fill"});
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->Show());
    ad->Load();  // a failed ad may load again
    RunFor(1.5f);
    EXPECT_EQ(rec.Take(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkFixture, SteeringAppliesToTheLoadThatFinishesFirst) {
    auto early = AdNetwork::Create(AdKind::Interstitial, "early");
    auto late = AdNetwork::Create(AdKind::Rewarded, "late");
    early->Load();
    RunFor(0.5f);
    late->Load();
    // Given when both loads are under way, so it can't be tied to the start of one. The early load
    // ends at 1.5 s and takes it; the late one, begun at 0.5 s, ends at 2.0 s with nothing left to
    // take and succeeds.
    AdNetwork::SteerNextLoad(false);
    RunFor(1.0f);
    EXPECT_FALSE(early->IsLoaded());
    EXPECT_FALSE(early->IsLoading());
    RunFor(0.5f);
    EXPECT_TRUE(late->IsLoaded()) << "steering is used up by the first load to end";
}

TEST_F(AdNetworkFixture, ClosingPathsGiveTheRightNotices) {
    struct Case {
        const char* what;
        AdKind kind;
        std::function<void()> act;
        Events expected;
    };
    const Rect close = AdNetwork::CloseButtonArea();
    // The click must be taken in every case that uses this; whether it also closed the ad shows in
    // the notices and in Overlay afterwards.
    auto clickClose = [close] {
        EXPECT_TRUE(AdNetwork::ClickOverlay(close.Center().x, close.Center().y));
    };
    const std::vector<Case> cases = {
        {"driver reward",
         AdKind::Rewarded,
         [] { EXPECT_TRUE(AdNetwork::DriverReward()); },
         {"opening", "reward Coins 5", "closed"}},
        {"driver close",
         AdKind::Rewarded,
         [] { EXPECT_TRUE(AdNetwork::DriverClose()); },
         {"opening", "closed"}},
        {"watched to the end",
         AdKind::Rewarded,
         [&] {
             // The rewarded countdown lasts 15 s and the interstitial one 5 s; the close button
             // works only from then on.
             RunFor(15);
             clickClose();
         },
         {"opening", "reward Coins 5", "closed"}},
        {"reward after countdown then driver reward",
         AdKind::Rewarded,
         [] {
             // One second past the countdown, the reward has already been given, so DriverReward
             // may only close the ad; a second "reward" line would break the comparison.
             RunFor(16);
             EXPECT_TRUE(AdNetwork::DriverReward());
         },
         {"opening", "reward Coins 5", "closed"}},
        {"interstitial driver reward",
         AdKind::Interstitial,
         [] { EXPECT_TRUE(AdNetwork::DriverReward()); },
         {"opening", "closed"}},
        {"interstitial countdown",
         AdKind::Interstitial,
         [&] {
             RunFor(5);
             clickClose();
         },
         {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        auto ad = Make(c.kind);
        ad->SetReward("Coins", 5);
        Loaded(*ad);
        // The "opening" notice is left in the recorder on purpose, which is why each expected list
        // begins with it.
        ASSERT_TRUE(ad->Show()) << c.what;
        c.act();
        EXPECT_EQ(rec.Take(), c.expected) << c.what;
        EXPECT_FALSE(AdNetwork::Overlay().showing) << c.what;
        EXPECT_FALSE(ad->IsLoaded()) << c.what << ": a shown ad is used up";
        EXPECT_FALSE(AdNetwork::DriverClose()) << c.what << ": nothing left to close";
        // Ends this case's ad before the next one loads, so that no late notice from it can reach
        // the shared recorder.
        ad->Destroy();
    }
}

TEST_F(AdNetworkFixture, CountdownEnablesCloseAndEarnsTheRewardOnce) {
    auto ad = Make(AdKind::Rewarded);
    Loaded(*ad);
    ASSERT_TRUE(ad->Show());
    rec.Take();
    const Rect close = AdNetwork::CloseButtonArea();
    RunFor(10);
    auto o = AdNetwork::Overlay();
    EXPECT_TRUE(o.showing);
    EXPECT_EQ(o.kind, AdKind::Rewarded);
    // Ten of the 15 seconds have passed. The slack of 0.05 s equals three frames.
    EXPECT_NEAR(o.secondsLeft, 5, 0.05);
    EXPECT_FALSE(o.closeEnabled);
    EXPECT_TRUE(AdNetwork::ClickOverlay(close.Center().x, close.Center().y))
        << "the overlay takes the click";
    EXPECT_TRUE(AdNetwork::Overlay().showing) << "but the close button is not live yet";
    EXPECT_TRUE(rec.Take().empty());
    RunFor(5);
    o = AdNetwork::Overlay();
    EXPECT_TRUE(o.closeEnabled);
    EXPECT_TRUE(o.rewardEarned);
    // No SetReward call was made here, so this is the reward an ad carries by default.
    EXPECT_EQ(rec.Take(), Events{"reward Reward 1"});
    RunFor(3);
    EXPECT_TRUE(AdNetwork::ClickOverlay(0.5f, 0.5f));
    EXPECT_TRUE(AdNetwork::Overlay().showing) << "only the close button closes";
    EXPECT_TRUE(AdNetwork::DriverReward());
    EXPECT_EQ(rec.Take(), Events{"closed"}) << "no second reward";
}

TEST_F(AdNetworkFixture, ShowWithoutALoadedAdDoesNothing) {
    auto first = Make(AdKind::Rewarded, "first");
    EXPECT_FALSE(first->Show());
    first->Load();
    RunFor(1);
    EXPECT_FALSE(first->Show()) << "still loading";
    RunFor(0.5f);
    // Drops the first ad's "loaded" notice; Loaded compares the whole list and would fail on it.
    rec.Take();
    auto second = Make(AdKind::Interstitial, "second");
    Loaded(*second);
    ASSERT_TRUE(first->Show());
    EXPECT_FALSE(second->Show()) << "one full-screen ad at a time";
    EXPECT_TRUE(second->IsLoaded()) << "and the refused one stays loaded";
    EXPECT_EQ(AdNetwork::Overlay().unitId, "first");
    EXPECT_EQ(rec.Take(), Events{"opening"});
    EXPECT_FALSE(first->Show()) << "already on show";
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(AdNetworkFixture, CallbacksMayCallBackIntoTheNetwork) {
    auto ad = AdNetwork::Create(AdKind::Rewarded, "u");
    Events events;
    std::mutex m;
    // The lock covers only the push and is released before a callback calls Show or Load. Holding
    // it across those calls could block another notice that needs it.
    auto note = [&](std::string e) {
        std::lock_guard lk(m);
        events.push_back(std::move(e));
    };
    ad->onLoaded = [&] {
        note("loaded");
        EXPECT_TRUE(ad->Show());
        note("shown");
    };
    ad->onOpening = [&] { note("opening"); };
    ad->onClosed = [&] {
        note("closed");
        ad->Load();  // the usual reaction: fetch the next one
    };
    ad->Load();
    RunFor(1.5f);
    // "shown" comes before "opening": a Show made inside a callback returns first, and its own
    // notice follows once that callback has ended.
    EXPECT_EQ(events, (Events{"loaded", "shown", "opening"}));
    EXPECT_TRUE(AdNetwork::Overlay().showing);
    EXPECT_TRUE(AdNetwork::DriverClose());
    // DriverClose has waited for onClosed, which called Load. No Tick has run since, so the new
    // load is still in progress.
    EXPECT_TRUE(ad->IsLoading());
}

TEST_F(AdNetworkFixture, BannerShowsAStripAndTakesClicksOnIt) {
    auto banner = Make(AdKind::Banner);
    EXPECT_FALSE(banner->Show());
    Loaded(*banner);
    ASSERT_TRUE(banner->Show());
    EXPECT_TRUE(banner->IsLoaded()) << "a banner stays loaded while shown";
    // The banner has a flag of its own; showing stands for full-screen ads only.
    EXPECT_TRUE(AdNetwork::Overlay().bannerShown);
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    EXPECT_TRUE(AdNetwork::ClickOverlay(0.5f, 0.97f));
    EXPECT_FALSE(AdNetwork::ClickOverlay(0.5f, 0.5f));
    FillRecorder target;
    AdNetwork::DrawOverlay(target);
    EXPECT_NE(target.Find(ToPixels(AdNetwork::BannerArea(), target)), nullptr);
    // The strip starts at 0.92 of the height, 883.2 pixels down, so the click at 0.97 falls on it
    // and the one at 0.5 does not.
    for (const auto& f : target.fills) EXPECT_GE(f.r.y, 960 * 0.92f - 0.01f) << "inside the strip";
    banner->Hide();
    EXPECT_FALSE(AdNetwork::Overlay().bannerShown);
    EXPECT_FALSE(AdNetwork::ClickOverlay(0.5f, 0.97f));
    target.fills.clear();
    AdNetwork::DrawOverlay(target);
    EXPECT_TRUE(target.fills.empty());
    EXPECT_TRUE(rec.Take().empty()) << "banners send no opening or closing notices";
}

TEST_F(AdNetworkFixture, DrawingFollowsTheCountdown) {
    auto ad = Make(AdKind::Rewarded);
    Loaded(*ad);
    ASSERT_TRUE(ad->Show());
    FillRecorder target;
    const Rect close = ToPixels(AdNetwork::CloseButtonArea(), target);

    AdNetwork::DrawOverlay(target);
    ASSERT_NE(target.Find({0, 0, 540, 960}), nullptr) << "covers the whole screen";
    const FillRecorder::Fill* button = target.Find(close);
    ASSERT_NE(button, nullptr);
    // Copied out, because button points into fills, which is cleared before the next drawing.
    const Color disabled = button->c;
    const auto early = target.fills;

    RunFor(7.5f);
    target.fills.clear();
    AdNetwork::DrawOverlay(target);
    // The loop below pairs fills by index, so both drawings must issue the same number in the same
    // order.
    ASSERT_EQ(target.fills.size(), early.size());
    int narrower = 0;
    for (size_t i = 0; i < early.size(); ++i)
        if (target.fills[i].r.w < early[i].r.w - 1) {
            ++narrower;
            EXPECT_NEAR(target.fills[i].r.w, early[i].r.w / 2, 2) << "half the countdown left";
        }
    EXPECT_EQ(narrower, 1) << "one bar shrinks with the countdown";

    // Brings the total to 15 s, the end of the countdown, when the close button's colour changes.
    RunFor(7.5f);
    target.fills.clear();
    AdNetwork::DrawOverlay(target);
    button = target.Find(close);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->c, disabled) << "the close button lights up";

    AdNetwork::DriverClose();
    target.fills.clear();
    AdNetwork::DrawOverlay(target);
    EXPECT_TRUE(target.fills.empty());
}

TEST_F(AdNetworkFixture, DestroyedAdsGetNoMoreNotices) {
    auto loading = Make(AdKind::Interstitial, "loading");
    loading->Load();
    RunFor(1);
    loading->Destroy();
    // Carries the time past the 1.5 s at which the load would have ended. A stray notice from it
    // would make the next Loaded call fail.
    RunFor(1);
    EXPECT_FALSE(loading->IsLoaded());
    auto shown = Make(AdKind::Rewarded, "shown");
    Loaded(*shown);
    ASSERT_TRUE(shown->Show());
    EXPECT_EQ(rec.Take(), Events{"opening"});
    shown->Destroy();
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    // Longer than the 15 s countdown, so a reward would have come due if the destroyed ad were
    // still running.
    RunFor(20);
    EXPECT_FALSE(AdNetwork::DriverReward());
    EXPECT_TRUE(rec.Take().empty());
    shown->Load();
    RunFor(2);
    EXPECT_FALSE(shown->IsLoaded()) << "a destroyed ad stays inert";
}

TEST_F(AdNetworkFixture, ShutdownWithPendingWorkIsCleanAndASessionCanStartAgain) {
    auto pending = Make(AdKind::Rewarded, "pending");
    auto onShow = Make(AdKind::Interstitial, "onShow");
    Loaded(*onShow);
    // Started only after Loaded has run its 1.5 s; begun earlier, this load would end in that time
    // and add a second "loaded" to the list compared there.
    pending->Load();
    ASSERT_TRUE(onShow->Show());
    RunFor(0.5f);
    rec.Take();
    AdNetwork::Shutdown();
    EXPECT_FALSE(AdNetwork::IsRunning());
    EXPECT_FALSE(AdNetwork::Overlay().showing);
    // Ten seconds would finish both the pending load and the countdown if either had survived the
    // shutdown.
    AdNetwork::Tick(10);
    pending->Load();
    EXPECT_FALSE(pending->IsLoading());
    EXPECT_FALSE(onShow->Show());
    EXPECT_TRUE(rec.Take().empty()) << "no notices after shutdown";

    AdNetwork::Init(config);
    // Checks the old ad against the new session: its half-done load must not be picked up and
    // completed here.
    AdNetwork::Tick(10);
    EXPECT_FALSE(pending->IsLoaded()) << "ads of the old session stay inert";
    auto fresh = Make(AdKind::Rewarded, "fresh");
    Loaded(*fresh);
}

TEST(AdNetworkRandom, FailuresFollowTheSeed) {
    auto outcomes = [](uint64_t seed) {
        AdNetwork::Config c;
        c.randomFailures = true;
        c.failChance = 0.5;
        c.seed = seed;
        AdNetwork::Init(c);
        auto ad = AdNetwork::Create(AdKind::Interstitial, "u");
        std::string got;
        ad->onLoaded = [&] { got += 'L'; };
        ad->onFailedToLoad = [&](std::string) { got += 'F'; };
        for (int i = 0; i < 40; ++i) {
            ad->Load();
            // One tick of 1.5 s completes a load, so each round ends with a single letter, and 40
            // rounds give a string of 40.
            AdNetwork::Tick(1.5f);
            if (ad->IsLoaded()) {
                // Showing and closing uses up a loaded ad, so that the next round can load it
                // again. A failed ad needs no such step.
                ad->Show();
                AdNetwork::DriverClose();
            }
        }
        AdNetwork::Shutdown();
        return got;
    };
    const std::string a = outcomes(7);
    ASSERT_EQ(a.size(), 40u);
    EXPECT_EQ(outcomes(7), a);
    // Both letters must occur; a generator that gave the same outcome each time would also pass
    // the repeat check above.
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('F'), std::string::npos);
}

TEST(AdNetworkLifetime, CreateStartsASessionAndShutdownTwiceIsHarmless) {
    // Ends whatever session an earlier test may have left, so that Create has to start one itself.
    AdNetwork::Shutdown();
    EXPECT_FALSE(AdNetwork::IsRunning());
    auto ad = AdNetwork::Create(AdKind::Banner, "b");
    EXPECT_TRUE(AdNetwork::IsRunning());
    ad->Load();
    AdNetwork::Tick(2);
    EXPECT_TRUE(ad->IsLoaded()) << "headless default: loads succeed";
    AdNetwork::Shutdown();
    AdNetwork::Shutdown();
    EXPECT_FALSE(AdNetwork::IsRunning());
}
