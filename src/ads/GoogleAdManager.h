#pragma once
// The game's one ad service. It keeps a rewarded ad loaded, shows it for a purpose and,
// when the viewer has earned the reward and closed the ad, runs that purpose's reaction.
// It also shows interstitials and a bottom banner. The network's notices arrive on its
// own thread; every reaction to them goes through a small queue drained on the main
// thread once per frame.
#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/platform/AdNetwork.h"
#include "engine/scene/Routine.h"

namespace pond {

struct NoDelayedQueueItem {
    std::function<void(std::any)> action;
    std::any param;
};

struct DelayedQueueItem {
    std::function<void(std::any)> action;
    std::any param;
    float time = 0;  // frame clock reading at which it becomes due
};

class GoogleAdManager : public Singleton<GoogleAdManager>,
                        public Tool::IEventListener<Tool::ShowRewardAdEvent> {
  public:
    using Action = std::function<void(std::any)>;
    using Reaction = std::function<void()>;
    using AdHandle = std::shared_ptr<engine::AdNetwork::Ad>;

    static constexpr char kNoReward[] = "Null";
    static constexpr char kLoadingScene[] = "Loading";
    static constexpr int kMaxRequestCount = 60;
    static constexpr float kRetrySecondsPerFailure = 5;

    AdHandle bannerView;
    AdHandle interstitialAd;
    AdHandle rewardedAd;
    AdType adType = AdType::AddCoin;
    std::string status = kNoReward;
    static inline bool isAlready = false;
    int requestCount = 0;

    GoogleAdManager();

    // The only way to ask for a rewarded ad; the outcome comes later, through the
    // purpose's reaction. Nothing happens when no ad is loaded.
    void ShowRewardAd(AdType value);
    bool AdIsLoaded() const;
    void OnEvent(Tool::ShowRewardAdEvent e) override { ShowRewardAd(e.type); }
    void ShowInterstitialAd();
    void RequestBannerAd();
    void ShowBannerView();
    void HideBannerView();

    // Any thread. A time of 0 runs the action on the next frame, otherwise that many
    // seconds of frame time later.
    void QueueOnMainThread(Action action, std::any param);
    void QueueOnMainThread(Action action, std::any param, float time);

    // What a purpose's earned reward does; the owner of the offer registers it. An empty
    // reaction leaves the reward unanswered.
    void SetReaction(AdType type, Reaction reaction);
    bool HasReaction(AdType type) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RewardIsLoaded();
    engine::Routine RewardIsLoad();
    void RequestAndLoadInterstitialAd();
    void DestroyInterstitialAd();

    // Notice handlers, called on the network's thread: they only queue their reaction.
    void HandleRewardedAdLoaded();
    void HandleRewardFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleShowResult();
    void HandleRewardedAdClosed();
    void Queue(std::function<void()> reaction);

    void RunReaction(AdType type);
    bool InLoadingScene() const;

    std::mutex noDelayLock;
    std::vector<NoDelayedQueueItem> listNoDelayActions;
    std::mutex delayedLock;
    std::vector<DelayedQueueItem> listDelayedActions;
    std::vector<NoDelayedQueueItem> currentActions;
    std::vector<DelayedQueueItem> currentDelayed;
    // The frame clock as of this manager's last frame, for callers on other threads.
    std::atomic<float> frameClock{0};

    std::array<Reaction, kAdTypeCount> reactions;
    // Whether the banner shows once its load ends; read on the network's thread.
    std::shared_ptr<std::atomic<bool>> bannerWanted = std::make_shared<std::atomic<bool>>(true);
    bool removed = false;
};

}  // namespace pond
