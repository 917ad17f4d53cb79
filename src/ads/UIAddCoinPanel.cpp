/*
 * Runs the coin offer from two numbers that the tiers read through their panel pointer: viewCount,
 * the day's watched ads, and subTime, the seconds of pause left. Init loads both from the save and
 * the clock, BeginCDTime changes and stores them after a rewarded ad, and Update counts the pause
 * down. Init has to run before the first reward, because BeginCDTime raises the count held in
 * memory.
 */
#include "ads/UIAddCoinPanel.h"

#include <cstdio>

#include "ads/AdBtnManager.h"
#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Time.h"
#include "engine/text/TextTables.h"

namespace pond {

using namespace engine;

namespace {
bool AdReady() {
    auto* ads = GoogleAdManager::Instance();
    return ads && ads->AdIsLoaded();
}
}  // namespace

int UIAddCoinPanel::TodayCount() {
    return SaveValues::GetInt(CountKey(Clocks::Trusted().Now()), 0);
}

// The count has a key for each day, so a new day finds no entry and starts from 0 without a reset.
std::string UIAddCoinPanel::CountKey(const DateTime& day) {
    return SaveKeys::DayKey(SaveKeys::AdCount, day);
}

const LayoutBinding<AdTask>& AdTask::Binding() {
    static const auto b = LayoutBinding<AdTask>("AdTask")
                              .Field("CountText", &AdTask::countText)
                              .Field("ViewAd", &AdTask::adbtn)
                              .Field("ViewAd/ViewAdText", &AdTask::viewAdText)
                              .Field("ViewAd/TimeText", &AdTask::timeText)
                              .Button("ViewAd", &AdTask::ViewAd);
    return b;
}

// A tier with a target of 3 shows "(2/3)" and its button after two ads; at three the button is
// hidden.
void AdTask::AdTaskInit() {
    int count = panel ? panel->viewCount : 0;
    if (adbtn) adbtn->GetObject()->SetActive(count < targetCount);
    if (countText) {
        char text[32];
        std::snprintf(text, sizeof text, "(%d/%d)", count, targetCount);
        countText->SetText(text);
    }
    ShowCD();
}

// During a pause the button is held and disabled. After it, a loaded ad enables the button; with
// no ad loaded, interactable is left as it was.
void AdTask::ShowCD() {
    bool pausing = panel && panel->subTime > 0;
    if (timeText) {
        timeText->GetObject()->SetActive(pausing);
        if (pausing) timeText->SetText(UIAddCoinPanel::PauseText(panel->subTime));
    }
    if (viewAdText) viewAdText->GetObject()->SetActive(!pausing);
    if (!adbtn) return;
    // A newly loaded ad must not wake the buttons during the pause.
    if (auto* buttons = AdBtnManager::Instance()) buttons->Hold(adbtn.get(), pausing);
    if (pausing)
        adbtn->interactable = false;
    else if (AdReady())
        adbtn->interactable = true;
}

void AdTask::ViewAd() {
    if (panel && panel->subTime > 0) return;
    // Every tier asks for the same ad: the day's count decides which one pays.
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::AddCoin);
}

void AdTask::GetReward() {
    if (isCoin)
        GameManager::CoinCount(rewardCount);
    else
        GameManager::TicketCount(rewardCount);
    if (adbtn) adbtn->GetObject()->SetActive(false);
}

// 125 seconds gives m = 2 and s = "05". Whole hours are dropped, so 3600 gives 0 minutes.
std::string UIAddCoinPanel::PauseText(int seconds) {
    char sec[8];
    std::snprintf(sec, sizeof sec, "%02d", seconds % 60);
    return TextTables::Format("TimeMinutesSeconds",
                              {{"m", std::to_string((seconds % 3600) / 60)}, {"s", sec}});
}

const LayoutBinding<UIAddCoinPanel>& UIAddCoinPanel::Binding() {
    static const auto b = LayoutBinding<UIAddCoinPanel>("UIAddCoinPanel")
                              .Field("Win", &UIAddCoinPanel::win)
                              .Button("Win/UnActive", &UIAddCoinPanel::UnActive);
    return b;
}

void UIAddCoinPanel::Active() {
    Init();
    PanelAnim::Open(GetObject(), win.get());
}

void UIAddCoinPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIAddCoinPanel::Init() {
    DateTime now = Clocks::Trusted().Now();
    viewCount = SaveValues::GetInt(CountKey(now), 0);
    // With no stored time the default date stands in; it is dereferenced unchecked, so
    // DefaultDateText must parse.
    nextAdTime = SaveValues::GetDateTime(SaveKeys::AdTime,
                                         *DateTime::ParseShortDate(SaveKeys::DefaultDateText));
    // Negative once the pause is over, which is why the tests ask for more than 0.
    subTime = int(nextAdTime - now);
    // A pause still running, for instance after a restart, goes on counting.
    isStart = subTime > 0;
    AdTask();
}

void UIAddCoinPanel::AdTask() {
    for (auto& t : adTaskList)
        if (t) t->AdTaskInit();
}

void UIAddCoinPanel::BeginCDTime() {
    DateTime now = Clocks::Trusted().Now();
    ++viewCount;
    SaveValues::SetInt(CountKey(now), viewCount);
    nextAdTime = now.AddSeconds(kPauseSeconds);
    // Set before the loop below, because AdTaskInit reads subTime and viewCount to draw each tier.
    subTime = kPauseSeconds;
    isStart = true;
    timer = 0;
    SaveValues::SetDateTime(SaveKeys::AdTime, nextAdTime);
    for (auto& t : adTaskList) {
        if (!t) continue;
        t->AdTaskInit();
        // Equality, not "at least", makes a tier pay only on the ad that reaches its target: with
        // a target of 3, the third ad pays and the fourth does not.
        if (viewCount == t->targetCount) t->GetReward();
    }
}

// Counts down in memory by frame time, one step whenever a second has built up; the clock is not
// asked again until Init or the next reward.
void UIAddCoinPanel::Update() {
    if (!isStart) return;
    timer += float(Time::deltaTime);
    if (timer < 1) return;
    timer = 0;
    --subTime;
    std::string text = PauseText(subTime);
    for (auto& t : adTaskList)
        if (t && t->timeText) t->timeText->SetText(text);
    if (subTime <= 0) {
        isStart = false;
        // Redraws the tiers with subTime at 0, which releases the hold on their buttons.
        AdTask();
    }
}

}  // namespace pond
