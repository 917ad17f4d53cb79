/*
 * Offers a stored number of tickets for an ad and raises that number after each payment. Init
 * copies the amount from the save into getTicketCount, and GetTickets pays from that copy, so Init
 * must come first or the payment would be 0.
 */
#include "ads/UIGetTicketPanel.h"

#include <string>

#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Random.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIGetTicketPanel>& UIGetTicketPanel::Binding() {
    static const auto b = LayoutBinding<UIGetTicketPanel>("UIGetTicketPanel")
                              .Field("Win", &UIGetTicketPanel::win)
                              .Field("Win/CountText", &UIGetTicketPanel::countText)
                              .Button("Win/UnActive", &UIGetTicketPanel::UnActive)
                              .Button("Win/ViewAd", &UIGetTicketPanel::ViewAd);
    return b;
}

int UIGetTicketPanel::StoredCount() {
    return SaveValues::GetInt(SaveKeys::GetTicketCount, SaveKeys::DefaultGetTicketCount);
}

void UIGetTicketPanel::Init() {
    getTicketCount = StoredCount();
    if (countText) countText->SetText("+ " + std::to_string(getTicketCount));
}

void UIGetTicketPanel::Active() {
    PanelAnim::Open(GetObject(), win.get(), true, false);
}

void UIGetTicketPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get(), 0.3f);
}

void UIGetTicketPanel::ViewAd() {
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::GetTickets);
}

void UIGetTicketPanel::GetTickets() {
    // Paid before the raise, so the player gets the amount the label showed.
    GameManager::TicketCount(getTicketCount);
    // The 1 added to kMaxRise lets the largest rise be drawn: an offer of 5 becomes 6, 7 or 8.
    getTicketCount += Random::Main().Range(kMinRise, kMaxRise + 1);
    SaveValues::SetInt(SaveKeys::GetTicketCount, getTicketCount);
    if (countText) countText->SetText("+ " + std::to_string(getTicketCount));
}

}  // namespace pond
