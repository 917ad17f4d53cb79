#pragma once
// A simulated advertising network: the client the game's ad service talks to. Ads take a
// short while to load and may fail; an interstitial or rewarded ad is a full-screen overlay
// with a countdown and a close button; a banner is a strip at the bottom of the screen.
// Like a real ad SDK, notices arrive on a thread of the network's own. Time is frame time
// only (Tick), and every notice is delivered before the call that caused it returns, so a
// run's outcome never depends on thread timing.
//
// Main-thread API except where noted. Listener callbacks run on the network's thread,
// while the main thread waits; they may call back into the network (their notices follow
// once the current one returns) but must not call Tick, Init or Shutdown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

class RenderTarget;

enum class AdKind { Banner, Interstitial, Rewarded };

class AdNetwork {
  public:
    struct Config {
        bool randomFailures = false;  // loads fail now and then (windowed runs)
        double failChance = 0.1;
        uint64_t seed = 1;
        double loadSeconds = 1.5;
        double interstitialSeconds = 5;  // countdown before the close button works
        double rewardedSeconds = 15;     // countdown until the reward is earned
    };

    // One ad unit: loads one ad at a time and shows it. The network keeps it until
    // Destroy() or Shutdown(); after that every call does nothing.
    class Ad {
      public:
        std::function<void()> onLoaded;
        std::function<void(std::string error)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void(std::string type, int amount)> onUserEarnedReward;
        std::function<void()> onClosed;

        AdKind Kind() const { return kind_; }
        const std::string& UnitId() const { return unitId_; }
        // What a rewarded ad pays (the unit's setting on a real network).
        void SetReward(std::string type, int amount);

        // Starts loading; nothing happens while loading, loaded or on show.
        void Load();
        bool IsLoaded() const;
        bool IsLoading() const;
        // Full-screen kinds: puts up the overlay (onOpening) and uses the loaded ad up.
        // Banner: shows the strip. False, with no notice, when nothing is loaded or
        // another full-screen ad is on show.
        bool Show();
        void Hide();  // banners; full-screen ads close through their overlay
        void Destroy();

      private:
        friend class AdNetwork;
        enum class State { Idle, Loading, Loaded, Showing, Gone };
        Ad(AdKind kind, std::string unitId, uint64_t session)
            : kind_(kind), unitId_(std::move(unitId)), session_(session) {}
        AdKind kind_;
        std::string unitId_;
        uint64_t session_;
        State state_ = State::Idle;
        double loadLeft_ = 0;
        std::string rewardType_ = "Reward";
        int rewardAmount_ = 1;
    };

    struct OverlayState {
        bool showing = false;  // a full-screen ad is up
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        float secondsLeft = 0;  // of the countdown
        float countdownSeconds = 0;
        bool closeEnabled = false;
        bool rewardEarned = false;
        bool bannerShown = false;
    };

    // Starts a session and the network's thread. Steering given before Init applies to
    // the session it starts. Calling it again ends the previous session first.
    static void Init(const Config& config);
    static void Init() { Init(Config{}); }
    // Joins the thread; pending loads are dropped without notices and every ad goes inert.
    static void Shutdown();
    static bool IsRunning();

    // Starts a session with the default settings if none runs.
    static std::shared_ptr<Ad> Create(AdKind kind, std::string unitId);

    // Advances loads and the overlay countdown by dt seconds of frame time.
    static void Tick(float dt);

    static OverlayState Overlay();
    // A click at a position relative to the screen (0..1, origin top left). True when the
    // overlay or the banner takes it; the close button closes an ad whose countdown ended.
    static bool ClickOverlay(float x01, float y01);
    static void DrawOverlay(RenderTarget& target);
    // Screen areas relative to the screen size (0..1).
    static Rect CloseButtonArea() { return {0.86f, 0.02f, 0.12f, 0.0675f}; }
    static Rect BannerArea() { return {0.f, 0.92f, 1.f, 0.08f}; }

    // Automation: how the next load to finish ends (queued, oldest first).
    static void SteerNextLoad(bool succeed);
    // Earns the reward of the ad on show (rewarded kind) and closes it. False if none.
    static bool DriverReward();
    // Closes the ad on show at once, without a reward. False if none.
    static bool DriverClose();

  private:
    static void LoadAd(Ad& ad);
    static bool ShowAd(Ad& ad);
    static void HideAd(Ad& ad);
    static void DestroyAd(Ad& ad);
    static bool CloseOverlay(bool withReward);
    static void ThreadMain();
};

}  // namespace engine
