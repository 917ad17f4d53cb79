/*
 * Runs a trip's set-up from the chosen partner to the send-off. An event carrying the partner
 * leads to WinInit, which clears the cost and opens the window; ConfirmTravel then takes the
 * coins, saves the return time and starts the banner and the airplane. From there two timers take
 * over: UnActive after one second and Hide one second later. UnActive serves both the close button
 * and the send-off and tells them apart by whether the banner is showing, so Active has to clear
 * the banner and the timers at each opening.
 */
#include "travel/UITravelingPanel.h"

#include <algorithm>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "partners/Partner.h"
#include "travel/CollectionManager.h"

namespace pond {

using namespace engine;

namespace {
// These depend on each other: the banner stands full for 1 s and empties for 1 s, which together
// is the 2 s the airplane takes to cross before the panel is hidden.
constexpr float kWinSeconds = 0.5f;
constexpr float kTipsSeconds = 1.0f;
constexpr float kAirplaneSeconds = 2.0f;
constexpr float kAirplaneMargin = 200;
constexpr int64_t kHour = 3600;

// The travel object of the world opens the partner picker for a trip. Trips only come home
// to an unlocked collection room, so until then it says so instead.
const bool kTravelTap = [] {
    // Registered during static initialisation, so no panel has to exist for it; the bool just
    // gives the initialiser a value.
    TapHandlers::Register("Travel", [](Object*) {
        auto* room = CollectionManager::Instance();
        if (!room || !room->isUnlock)
            Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"LockCollection"});
        else
            Tool::EventManager::TriggerEvent(
                Tool::OpenSelectPartnerEvent{nullptr, SelectedType::Travel});
    });
    return true;
}();
}  // namespace

const LayoutBinding<UITravelingPanel>& UITravelingPanel::Binding() {
    // Built once, at the first call. ConfirmTravel is bound both as a field, so that ConfirmStatus
    // can switch it off, and as a button for its tap.
    static const auto b =
        LayoutBinding<UITravelingPanel>("UITravelingPanel")
            .Field("Win", &UITravelingPanel::win)
            .Field("Win/ExpensesText", &UITravelingPanel::expensesText)
            .Field("Win/ConfirmTravel", &UITravelingPanel::confirm)
            .Field("TravelTips", &UITravelingPanel::travelTips)
            .Field("TravelTips/PartnerText", &UITravelingPanel::partnerText)
            .Field("Airplane", &UITravelingPanel::airplane)
            .Button("Win/UnActive", &UITravelingPanel::UnActive)
            .Button("Win/AddExpenses", [](UITravelingPanel& p) { p.ChangeExpenses(true); })
            .Button("Win/SubExpenses", [](UITravelingPanel& p) { p.ChangeExpenses(false); })
            .Button("Win/ConfirmTravel", &UITravelingPanel::ConfirmTravel);
    return b;
}

UITravelingPanel::UITravelingPanel() {
    Tool::EventRegister::EventStartListening<Tool::OpenTravelingPanelEvent>(this);
}

UITravelingPanel::~UITravelingPanel() {
    Tool::EventRegister::EventStopListening<Tool::OpenTravelingPanelEvent>(this);
}

// A null partner leaves the window as it was. The cost is 0 before ConfirmStatus runs, so
// confirming starts switched off.
void UITravelingPanel::WinInit(Partner* data) {
    if (!data) return;
    selectedPartnerData = data;
    expenses = 0;
    if (expensesText) expensesText->SetText("0");
    travelInfo.assign(2, "");
    ConfirmStatus();
    Active();
}

// Adding stops at the coins owned, which need not be a multiple of the step: with 2500 coins the
// cost goes 1000, 2000, 2500, and down again 1500, 500, 0. The inner max keeps a negative coin
// count from giving a negative cost.
void UITravelingPanel::ChangeExpenses(bool isAdd) {
    if (isAdd)
        expenses = std::min(expenses + kStep, std::max(GameManager::totalCoin, 0));
    else
        expenses = std::max(expenses - kStep, 0);
    if (expensesText) expensesText->SetText(Common::GetStrByIntger(expenses));
    ConfirmStatus();
}

void UITravelingPanel::ConfirmStatus() {
    if (confirm) confirm->interactable = expenses > 0;
}

void UITravelingPanel::ConfirmTravel() {
    Partner* p = selectedPartnerData;
    // The status check stops a second tap: the first one sets Travel below, so the partner is not
    // sent and charged twice.
    if (!p || expenses <= 0 || p->Status != Status::Free) return;
    if (GameManager::totalCoin < expenses) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});
        return;
    }
    const int hours = Random::Main().Range(kMinHours, kMaxHours + 1);
    const DateTime end = Clocks::Trusted().Now().AddSeconds(hours * kHour);
    p->Status = Status::Travel;
    // Slot 0 is the end time and slot 1 the cost; the saved array keeps this order.
    travelInfo = {end.ToText(), std::to_string(expenses)};
    SaveValues::SetStringArray(SaveKeys::PartnerTravel(p->Name_en), travelInfo);
    GameManager::CoinCount(-expenses);
    if (partnerText) partnerText->SetText(Common::PartnerName(*p));
    if (win) {
        Tweens::Kill(win.get());
        Tweens::Scale(win.get(), 0.0f, kWinSeconds);
    }
    ShowTravelTips();
}

void UITravelingPanel::ShowTravelTips() {
    if (auto* tips = travelTips.get()) {
        Tweens::Kill(tips->GetObject());
        // A former send-off has run the fill down to 0.
        tips->SetFillAmount(1);
        tips->GetObject()->SetActive(true);
    }
    AirplaneMove();
    Invoke(
        "UnActive", [this] { UnActive(); }, kTipsSeconds);
}

void UITravelingPanel::HideTravelTips() {
    UIImage* tips = travelTips.get();
    if (!tips || !tips->GetObject()->ActiveSelf()) return;
    Ref<Object> o(tips->GetObject());
    Tweens::Fill(tips, 0, kTipsSeconds).OnComplete([o] {
        if (o) o->SetActive(false);
    });
}

void UITravelingPanel::AirplaneMove() {
    AirplaneMove(airplane.get());
}

void UITravelingPanel::AirplaneMove(Object* plane) {
    if (!plane) return;
    auto* rt = plane->GetComponent<RectTransform>();
    auto* canvas = plane->GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    // Half the canvas width, and far enough beyond it that the whole picture is off screen.
    const float w = float(int(canvas->Size().x) / 2) + kAirplaneMargin;
    Tweens::Kill(plane);
    // A canvas 1080 wide gives w = 540 + 200 = 740, so the airplane goes from x 740 to x -740 and
    // keeps its height.
    rt->anchoredPosition.x = w;
    plane->SetActive(true);
    Ref<Object> o(plane);
    Tweens::AnchorPos(rt, {-w, rt->anchoredPosition.y}, kAirplaneSeconds).OnComplete([o] {
        if (o) o->SetActive(false);
    });
}

void UITravelingPanel::Active() {
    // A window reopened soon after a trip was confirmed may still have that send-off's timers
    // waiting, and they would hide it again.
    CancelInvoke("UnActive");
    CancelInvoke("Hide");
    if (travelTips) travelTips->GetObject()->SetActive(false);
    if (airplane) airplane->SetActive(false);
    PanelAnim::Open(GetObject(), win.get());
}

void UITravelingPanel::UnActive() {
    // A close tap that comes before the timer takes its place, so the closing does not start
    // twice.
    CancelInvoke("UnActive");
    const bool seeingOff = travelTips && travelTips->GetObject()->ActiveSelf();
    HideTravelTips();
    if (!seeingOff) {
        PanelAnim::Close(GetObject(), win.get(), kWinSeconds);
        return;
    }
    // The window is already down; the panel stays until the banner has emptied and the
    // airplane has crossed.
    Audio::PlaySound("UnActive", 1);
    Invoke(
        "Hide", [this] { GetObject()->SetActive(false); }, kTipsSeconds);
}

}  // namespace pond
