/*
 * Shows one sign-in slot as claimable or claimed and pays its reward. ChangeStatus notes in
 * isToday whether the current slot can be claimed, and a press on the button reaches GetReward,
 * which needs that note and a fresh check of the day. A claim then pays, moves the panel's day
 * count, stores the date and reports the progress before the window closes.
 */
#include "progression/DailyReward.h"

#include "core/Common.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "progression/Rewards.h"
#include "progression/UIDailyPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<DailyReward>& DailyReward::Binding() {
    static const auto b = LayoutBinding<DailyReward>("DailyReward")
                              .Field("", &DailyReward::button)
                              .Field("GetBg", &DailyReward::getBg)
                              .Field("GotBg", &DailyReward::gotBg)
                              .Field("RewardCoinText", &DailyReward::rewardCoinText)
                              .Button("", &DailyReward::GetReward);
    return b;
}

namespace {
// Prefers the panel the slot sits in and falls back on the shared instance; callers test the
// result for null.
UIDailyPanel* PanelOf(const Object* slot) {
    if (auto* p = slot->GetComponentInParent<UIDailyPanel>()) return p;
    return UIDailyPanel::Instance();
}
}  // namespace

void DailyReward::ShowAmount() {
    if (!rewardCoinText) return;
    std::string text = "X";
    text += std::to_string(rewardCoin);
    rewardCoinText->SetText(text);
}

void DailyReward::ChangeStatus(int num) {
    if (num != 0) {
        if (gotBg) gotBg->SetActive(num == -1);
        if (getBg) getBg->SetActive(false);
        return;
    }
    // The current slot can be claimed only on a new day; on any other it shows as claimed.
    isToday = UIDailyPanel::IsNewDay();
    if (gotBg) gotBg->SetActive(!isToday);
    if (getBg) getBg->SetActive(isToday);
}

void DailyReward::GetReward() {
    UIDailyPanel* panel = PanelOf(GetObject());
    // Also after today's claim, or once a new day came while the window stayed open.
    if (!isToday || !UIDailyPanel::IsNewDay()) {
        if (panel) panel->ShowTips();
        return;
    }
    // Cleared before paying, so a second press ends at the tip.
    isToday = false;
    Rewards::Pay(isCoin, rewardCoin);
    if (panel) panel->AddSignDays();
    SaveValues::SetShortDate(SaveKeys::LastTime, Clocks::Device().Now());
    if (gotBg) gotBg->SetActive(true);
    if (getBg) getBg->SetActive(false);
    if (button) button->interactable = false;
    Common::AddProgress(SaveKeys::LoginTask);
    Common::AddRecordProgress(RecordType::SignInRecord);
    if (panel) panel->UnActive();
}

}  // namespace pond
