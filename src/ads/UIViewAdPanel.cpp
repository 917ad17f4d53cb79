/*
 * Pays out the coins held in the game manager's totalIncome, either directly or doubled after an
 * ad. The window keeps no amount of its own: InitInfo reads the total for display, and GetReward
 * reads it again when paying.
 */
#include "ads/UIViewAdPanel.h"

#include "ads/GoogleAdManager.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIViewAdPanel>& UIViewAdPanel::Binding() {
    static const auto b = LayoutBinding<UIViewAdPanel>("UIViewAdPanel")
                              .Field("Win", &UIViewAdPanel::win)
                              .Field("Win/IncomeText", &UIViewAdPanel::IncomeText)
                              .Field("Win/GetReward", &UIViewAdPanel::rewardBtn)
                              .Field("Win/ViewAd", &UIViewAdPanel::doubleBtn)
                              .Button("Win/UnActive", &UIViewAdPanel::UnActive)
                              .Button("Win/GetReward", [](UIViewAdPanel& p) { p.GetReward(false); })
                              .Button("Win/ViewAd", &UIViewAdPanel::ViewAd);
    return b;
}

void UIViewAdPanel::Active() {
    InitInfo();
    PanelAnim::Open(GetObject(), win.get(), true, false);
}

void UIViewAdPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIViewAdPanel::InitInfo() {
    auto* gm = GameManager::Instance();
    // Without a game manager the income counts as 0, which disables both buttons.
    int income = gm ? gm->totalIncome : 0;
    if (IncomeText) IncomeText->SetText("+ " + Common::GetStrByIntger(income));
    if (income <= 0) {
        if (rewardBtn) rewardBtn->interactable = false;
        if (doubleBtn) doubleBtn->interactable = false;
        return;
    }
    if (rewardBtn) rewardBtn->interactable = true;
    auto* ads = GoogleAdManager::Instance();
    // Only enables the button; with no ad loaded its state is left alone.
    if (doubleBtn && ads && ads->AdIsLoaded()) doubleBtn->interactable = true;
}

void UIViewAdPanel::ViewAd() {
    auto* gm = GameManager::Instance();
    // An empty box never spends an ad, since doubling 0 would pay nothing.
    if (!gm || gm->totalIncome <= 0) return;
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::DoubleIncome);
}

void UIViewAdPanel::GetReward(bool isDouble) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    Audio::PlaySound("GetCoin", 1);
    // Paid before the box is emptied, as the sum comes from it: 40 coins pay 40, or 80 when
    // doubled.
    GameManager::CoinCount(isDouble ? gm->totalIncome * 2 : gm->totalIncome);
    gm->ClearTotalIncome();
    // Both buttons go off because the box is now empty and the window is still closing.
    if (rewardBtn) rewardBtn->interactable = false;
    if (doubleBtn) doubleBtn->interactable = false;
    UnActive();
}

}  // namespace pond
