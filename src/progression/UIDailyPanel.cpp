/*
 * Marks the sign-in slots from the saved claim count and last claim date, and shows a short rising
 * tip. Start takes the singleton place if it is free and then marks the slots through
 * ChangeStatus. AddSignDays advances the count and saves it, but leaves the slots as they are.
 */
#include "progression/UIDailyPanel.h"

#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIDailyPanel>& UIDailyPanel::Binding() {
    static const auto b = LayoutBinding<UIDailyPanel>("UIDailyPanel")
                              .Field("Win", &UIDailyPanel::win)
                              .Field("Win/Tips", &UIDailyPanel::tips)
                              .Button("Win/UnActive", &UIDailyPanel::UnActive);
    return b;
}

DateTime UIDailyPanel::LastClaim() {
    return SaveValues::GetShortDate(SaveKeys::LastTime,
                                    *DateTime::ParseShortDate(SaveKeys::DefaultDateText));
}

bool UIDailyPanel::IsNewDay() {
    // Compares dates without the time of day; a clock set back before the last claim gives false.
    return Clocks::Device().Now().Date() > LastClaim().Date();
}

void UIDailyPanel::Start() {
    if (!_instance) _instance = Ref<UIDailyPanel>(this);
    InitDailyPanel();
}

void UIDailyPanel::InitDailyPanel() {
    signDays = SaveValues::GetInt(SaveKeys::SignNum, 0);
    // A claim made today still points at today's slot: with seven slots, a saved 8 gives slot 1 on
    // a new day, but slot 0 if the eighth claim was today.
    if (signDays > 0 && !IsNewDay()) signDays -= 1;
    int k = signDays % int(rewardsList.size() ? rewardsList.size() : 1);
    for (int i = 0; i < (int)rewardsList.size(); ++i) {
        if (!rewardsList[i]) continue;
        if (i < k) rewardsList[i]->ChangeStatus(-1);
        if (i == k) rewardsList[i]->ChangeStatus(0);
    }
}

void UIDailyPanel::AddSignDays() {
    signDays += 1;
    SaveValues::SetInt(SaveKeys::SignNum, signDays);
}

void UIDailyPanel::ShowTips() {
    if (!tips) return;
    Ref<Object> t = tips;
    // Stops a tip that is still rising, so a repeated call starts again from the origin.
    Tweens::Kill(t.get());
    t->localPosition = {0, 0, 0};
    t->SetActive(true);
    Tweens::LocalMoveY(t.get(), kTipRise, kTipTime).OnComplete([t] {
        if (t) t->SetActive(false);
    });
}

void UIDailyPanel::Active() {
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
}

void UIDailyPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

}  // namespace pond
