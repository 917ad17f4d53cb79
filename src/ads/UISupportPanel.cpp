/*
 * Shows the support offer, requests its ad and pays a fixed number of tickets once per save. A
 * stored key is the only record that the offer was taken.
 */
#include "ads/UISupportPanel.h"

#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"

namespace pond {

using namespace engine;

const LayoutBinding<UISupportPanel>& UISupportPanel::Binding() {
    static const auto b = LayoutBinding<UISupportPanel>("UISupportPanel")
                              .Field("Win", &UISupportPanel::win)
                              .Button("Win/UnActive", &UISupportPanel::UnActive)
                              .Button("Win/ViewAd", &UISupportPanel::ViewAd);
    return b;
}

void UISupportPanel::Active() {
    PanelAnim::Open(GetObject(), win.get(), true, false);
}

void UISupportPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get(), 0.3f);
}

void UISupportPanel::ViewAd() {
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::Support);
}

void UISupportPanel::GetTickets() {
    // The key's presence counts, not its value, so a second reward closes the window without
    // paying.
    if (SaveValues::HasKey(SaveKeys::Support)) return UnActive();
    GameManager::TicketCount(kTickets);
    SaveValues::SetInt(SaveKeys::Support, 1);
    // Closing comes last on both paths, so the window goes away whether or not tickets were paid.
    UnActive();
}

}  // namespace pond
