/*
 * Keeps one rewarded ad requested and turns the network's notices into work for the main thread.
 * Showing an ad records its purpose in adType; the earned notice copies that purpose's name into
 * status, and the closed notice reads status back, runs the matching reaction and requests the
 * next ad. The notice handlers of the rewarded ad only queue closures, which Update drains once
 * per frame. A failed load starts a routine that retries after a growing wait. Interstitials and
 * the banner skip the queue: their callbacks touch only their own handle and, for the banner, a
 * shared atomic flag.
 */
#include "ads/GoogleAdManager.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdBtnManager.h"
#include "ads/AdSettings.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kDumpField[] = "ads";
}

// Only the AutoPick reaction is set here; a later SetReaction for the same type replaces it.
GoogleAdManager::GoogleAdManager() {
    reactions[int(AdType::AutoPick)] = [] {
        if (auto* gm = GameManager::Instance()) gm->BeginPickUp();
    };
}

void GoogleAdManager::Awake() {
    if (isAlready && _instance && _instance.get() != this) {
        // A copy made by re-entering a scene: the first one keeps its loaded ad.
        removed = true;
        SetEnabled(false);
        Object::Destroy(GetObject());
        // Leaving here keeps the event listener and the debug field bound to the first object.
        // OnDestroy checks removed for the same reason, so the copy's end does not unregister
        // them.
        return;
    }
    isAlready = true;
    _instance = Ref<GoogleAdManager>(this);
    PersistBetweenScenes = true;
    Tool::EventRegister::EventStartListening<Tool::ShowRewardAdEvent>(this);
    // The callback captures nothing and looks the instance up at each call, so without a manager
    // it reports the defaults.
    DebugState::Register(kDumpField, [] {
        nlohmann::ordered_json out;
        GoogleAdManager* m = _instance.get();
        out["loaded"] = m && m->AdIsLoaded();
        out["requestCount"] = m ? m->requestCount : 0;
        out["status"] = m ? m->status : std::string(kNoReward);
        return out;
    });
}

void GoogleAdManager::Start() {
    // Set before the request, so a delayed action queued ahead of the first Update is timed from
    // the current clock and not from 0.
    frameClock = float(Time::time);
    RequestAndLoadRewardedAd();
}

void GoogleAdManager::OnDestroy() {
    if (removed || _instance.get() != this) return;
    isAlready = false;
    Tool::EventRegister::EventStopListening<Tool::ShowRewardAdEvent>(this);
    DebugState::Unregister(kDumpField);
    // The network keeps its handles; gone ones send no more notices to this object.
    for (AdHandle* ad : {&rewardedAd, &interstitialAd, &bannerView})
        if (*ad) (*ad)->Destroy();
}

// ---- Rewarded ad ----

void GoogleAdManager::ShowRewardAd(AdType value) {
    adType = value;
    // Cleared before each show, so a purpose name left by an earlier ad cannot pay again when this
    // one is closed without a reward.
    status = kNoReward;
    ShowRewardedAd();
}

bool GoogleAdManager::AdIsLoaded() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void GoogleAdManager::ShowRewardedAd() {
    if (AdIsLoaded()) rewardedAd->Show();
}

void GoogleAdManager::RequestAndLoadRewardedAd() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = AdNetwork::Create(AdKind::Rewarded, AdSettings::Units().rewarded);
    // The callbacks are in place before Load, because notices come on another thread and could
    // otherwise arrive with nobody listening.
    rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onFailedToLoad = [this](std::string) { HandleRewardFailedToLoad(); };
    rewardedAd->onOpening = [this] { HandleRewardedAdOpening(); };
    rewardedAd->onUserEarnedReward = [this](std::string, int) { HandleShowResult(); };
    rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->Load();
    // Until the new ad is in, the ad buttons wait with their spinners.
    if (!InLoadingScene()) RewardIsLoaded();
}

void GoogleAdManager::RewardIsLoaded() {
    if (auto* buttons = AdBtnManager::Instance()) buttons->Refresh(AdIsLoaded());
}

// Waits five seconds for each failure in a row, then requests again: 5 seconds after the first, 15
// after the third, and no more than 300 once the count reaches its cap of 60.
Routine GoogleAdManager::RewardIsLoad() {
    requestCount = std::min(requestCount + 1, kMaxRequestCount);
    float timer = 0;
    const long startFrame = Time::frameCount;
    for (;;) {
        co_await NextFrame{};
        // A routine started during Update is stepped again in that same frame.
        if (Time::frameCount == startFrame) continue;
        // The starting frame is skipped above, so its deltaTime is not counted towards the wait.
        timer += Time::deltaTime;
        if (timer >= kRetrySecondsPerFailure * float(requestCount)) break;
    }
    RequestAndLoadRewardedAd();
}

bool GoogleAdManager::InLoadingScene() const {
    Scene* s = SceneManager::Current();
    return s && s->Name() == kLoadingScene;
}

// Adapts a plain closure to the queue's signature; the std::any parameter stays empty and is
// ignored.
void GoogleAdManager::Queue(std::function<void()> reaction) {
    QueueOnMainThread([reaction = std::move(reaction)](std::any) { reaction(); }, {});
}

void GoogleAdManager::HandleRewardedAdLoaded() {
    Queue([this] {
        // The offers do not exist yet while the loading screen is up.
        if (InLoadingScene()) return;
        RewardIsLoaded();
        // A success ends the run of failures, so the next failure waits only 5 seconds again.
        requestCount = 0;
    });
}

void GoogleAdManager::HandleRewardFailedToLoad() {
    Queue([this] {
        RewardIsLoaded();
        // Started from the queue because the routine and the button refresh belong to the main
        // thread.
        StartRoutine(RewardIsLoad());
    });
}

void GoogleAdManager::HandleRewardedAdOpening() {
    // The music and the effects wait for the ad, whatever the switches say.
    Queue([] { Tool::EventManager::TriggerEvent(Tool::AdAudioEvent{true}); });
}

// Only notes the reward; the reaction itself waits for the closed notice. The queue keeps its
// order, so when both notices land before the same Update, status is still written before it is
// read. The watch task advances for each earned reward, whatever its purpose.
void GoogleAdManager::HandleShowResult() {
    Queue([this] {
        status = std::string(AdTypeName(adType));
        Common::AddProgress(SaveKeys::WatchTask);
    });
}

void GoogleAdManager::HandleRewardedAdClosed() {
    Queue([this] {
        // A player who turned the music off stays silent: the music is muted by volume.
        Tool::EventManager::TriggerEvent(Tool::AdAudioEvent{false});
        if (auto type = AdTypeFromName(status)) RunReaction(*type);
        RequestAndLoadRewardedAd();
    });
}

// A type out of range is ignored, and an empty reaction clears the slot.
void GoogleAdManager::SetReaction(AdType type, Reaction reaction) {
    if (int(type) >= 0 && int(type) < kAdTypeCount) reactions[int(type)] = std::move(reaction);
}

bool GoogleAdManager::HasReaction(AdType type) const {
    return int(type) >= 0 && int(type) < kAdTypeCount && reactions[int(type)] != nullptr;
}

// Indexes the array without a range check, so type must be a real purpose below kAdTypeCount.
void GoogleAdManager::RunReaction(AdType type) {
    if (const Reaction& r = reactions[int(type)]) {
        r();
        return;
    }
#ifndef NDEBUG
    std::fprintf(stderr, "ads: a %s reward has no reaction yet\n", AdTypeName(type).data());
#endif
}

// ---- Main-thread queue ----

void GoogleAdManager::QueueOnMainThread(Action action, std::any param) {
    QueueOnMainThread(std::move(action), std::move(param), 0);
}

// A delayed item stores its due time, not its delay: with frameClock at 12 and a time of 3 it is
// due at 15. frameClock is atomic because callers on other threads read it here while Update
// writes it.
void GoogleAdManager::QueueOnMainThread(Action action, std::any param, float time) {
    if (time != 0) {
        std::lock_guard hold(delayedLock);
        listDelayedActions.push_back({std::move(action), std::move(param), frameClock + time});
    } else {
        std::lock_guard hold(noDelayLock);
        listNoDelayActions.push_back({std::move(action), std::move(param)});
    }
}

void GoogleAdManager::Update() {
    const float now = float(Time::time);
    frameClock = now;
    {
        // The lock covers only the swap. Actions run after it is released, since one that queues
        // another action would otherwise lock the same mutex twice.
        std::lock_guard hold(noDelayLock);
        currentActions.clear();
        currentActions.swap(listNoDelayActions);
    }
    // Reactions queued by these run on the next frame.
    for (auto& item : currentActions) item.action(item.param);
    currentActions.clear();

    {
        std::lock_guard hold(delayedLock);
        currentDelayed.clear();
        // The copy and the erase share this test and the same now, so an item is either moved out
        // to run once or left for a later frame.
        auto due = [now](const DelayedQueueItem& d) { return d.time <= now; };
        std::copy_if(listDelayedActions.begin(), listDelayedActions.end(),
                     std::back_inserter(currentDelayed), due);
        std::erase_if(listDelayedActions, due);
    }
    for (auto& item : currentDelayed) item.action(item.param);
    currentDelayed.clear();
}

// ---- Interstitial ----

void GoogleAdManager::ShowInterstitialAd() {
    // Each call drops the previous interstitial and loads a new one; an ad that is still loading
    // here is shown by its onLoaded callback.
    RequestAndLoadInterstitialAd();
    if (interstitialAd->IsLoaded()) interstitialAd->Show();
}

void GoogleAdManager::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd = AdNetwork::Create(AdKind::Interstitial, AdSettings::Units().interstitial);
    // These two act on their own handle only, right on the network's thread.
    std::weak_ptr<AdNetwork::Ad> self = interstitialAd;
    // The callback is stored inside the ad, so a strong pointer captured here would make the ad
    // keep itself alive.
    interstitialAd->onLoaded = [self] {
        if (auto ad = self.lock()) ad->Show();
    };
    interstitialAd->onClosed = [self] {
        if (auto ad = self.lock()) ad->Destroy();
    };
    interstitialAd->Load();
}

void GoogleAdManager::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// ---- Banner ----

void GoogleAdManager::RequestBannerAd() {
    if (bannerView) bannerView->Destroy();
    bannerView = AdNetwork::Create(AdKind::Banner, AdSettings::Units().banner);
    // Like a banner view of a real network, it appears once its ad has arrived.
    std::weak_ptr<AdNetwork::Ad> self = bannerView;
    // The flag is captured as a shared pointer, so the callback needs nothing from the manager and
    // still sees a hide made while the ad was loading.
    bannerView->onLoaded = [self, wanted = bannerWanted] {
        if (auto ad = self.lock(); ad && *wanted) ad->Show();
    };
    bannerView->Load();
}

// The flag is raised before a banner is requested, so the load callback finds it set.
void GoogleAdManager::ShowBannerView() {
    *bannerWanted = true;
    if (bannerView)
        bannerView->Show();
    else
        RequestBannerAd();
}

void GoogleAdManager::HideBannerView() {
    *bannerWanted = false;
    if (bannerView) bannerView->Hide();
}

}  // namespace pond
