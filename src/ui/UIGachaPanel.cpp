/*
 * Runs the hire draw and the daily ticket gift. Active clears the one-draw flag, lets GachaInit
 * set the buttons from the ticket count and today's save key, and opens the panel. GachaHire
 * chooses a partner, hands it to the result panel and closes this one; the hiring itself is
 * confirmed over there. The panel must be shown through Active, since the flag would otherwise
 * still block the draw button after an earlier draw.
 */
#include "ui/UIGachaPanel.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "ui/UIGachaResultPanel.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIGachaPanel>& UIGachaPanel::Binding() {
    static const auto b = LayoutBinding<UIGachaPanel>("UIGachaPanel")
                              .Field("Win", &UIGachaPanel::win)
                              .Field("Win/Tips", &UIGachaPanel::tips)
                              .Field("Win/TicketIcon", &UIGachaPanel::ticketIcon)
                              .Field("Win/GachaHire", &UIGachaPanel::gachaBtn)
                              .Field("Win/GetDailyReward", &UIGachaPanel::dailyReward)
                              .Button("Win/GachaHire", &UIGachaPanel::GachaHire)
                              .Button("Win/GetDailyReward", &UIGachaPanel::GetDailyReward)
                              .Button("Win/UnActive", &UIGachaPanel::UnActive);
    return b;
}

namespace {

std::string TodayKey() {
    // The key belongs to one day, so a new day finds no saved entry and the gift opens again
    // without a reset.
    return SaveKeys::DayKey(SaveKeys::Gacha, Clocks::Trusted().Now());
}

void GuideStep(const char* name) {
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{name});
}

}  // namespace

bool UIGachaPanel::DailyTaken() {
    return SaveValues::HasKey(TodayKey());
}

void UIGachaPanel::Start() {
    if (ticketIcon) Tweens::Scale(ticketIcon.get(), 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo);
}

void UIGachaPanel::GachaInit() {
    // Must be set before JudgeTicket, which compares the ticket count with it.
    consumeTicket = kDrawCost;
    JudgeTicket();
    const bool taken = DailyTaken();
    if (dailyReward) dailyReward->GetObject()->SetActive(!taken);
    if (tips) tips->SetActive(taken);
    if (!GameManager::isCompletedGuide) GuideStep("Hire");
}

void UIGachaPanel::JudgeTicket() {
    if (gachaBtn) gachaBtn->interactable = GameManager::totalTicket >= consumeTicket;
}

void UIGachaPanel::GetDailyReward() {
    // One key serves both the check and the write, so they agree even if the day changes in
    // between.
    const std::string key = TodayKey();
    if (SaveValues::HasKey(key)) return;
    GameManager::TicketCount(kDailyTickets);
    SaveValues::SetInt(key, 1);
    if (dailyReward) dailyReward->GetObject()->SetActive(false);
    if (tips) tips->SetActive(true);
    // The gift can make a draw affordable: a player with 0 tickets now has 30, just the price of
    // one.
    JudgeTicket();
}

void UIGachaPanel::GachaHire() {
    // One draw per showing: a second tap while the panel closes does nothing.
    if (drawn) return;
    drawn = true;
    UIGachaResultPanel* result = resultPanel ? resultPanel.get() : UIGachaResultPanel::Instance();
    if (!GameManager::isCompletedGuide) {
        auto* mrg = FishPartnersMrg::Instance();
        if (mrg && !mrg->partnerList.empty() && mrg->partnerList.front() && result)
            result->Result(mrg->partnerList.front()->partnerData);
        GuideStep("Gacha");
    } else if (GameManager::totalTicket >= kDrawCost) {
        // This local hides the member flag of the same name, which is already set. Tickets are
        // taken only when there is both a partner and a window to show it; 45 tickets then leave
        // 15.
        Partner* drawn = UIGachaResultPanel::DrawAny();
        if (drawn && result) {
            GameManager::TicketCount(-kDrawCost);
            result->Result(drawn);
        }
    } else {
        // With too few tickets the player is sent to the ticket window, and this panel closes as
        // it does after a draw.
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Ticket"});
        if (auto* m = UIMain::Instance()) m->OpenGetTickets();
    }
    UnActive();
}

void UIGachaPanel::Active() {
    drawn = false;
    GachaInit();
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
}

void UIGachaPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

}  // namespace pond
