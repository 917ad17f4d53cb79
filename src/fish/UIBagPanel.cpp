/*
 * Runs the fish market: it fixes the day's prices, fills and stacks the rows, and turns the
 * selection into coins. Awake settles the prices, and each showing passes them to the rows through
 * BagInit. Rows report changes in their selection to UpdateTotalPrice, so totalPrice is a running
 * sum that is not recounted at the sale. SellFish has the rows give up their fish, pays that sum
 * and only then clears it. Prices, rows and the fish table are matched by index and must keep the
 * same order.
 */
#include "fish/UIBagPanel.h"

#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/DebugState.h"
#include "engine/tween/Tweens.h"
#include "fish/FishInfo.h"

namespace pond {

using namespace engine;

// The sell button is bound twice, as a field to enable or disable and as a click handler. Its
// handler always sells at the single price; the double price is asked for through ViewAd.
const LayoutBinding<UIBagPanel>& UIBagPanel::Binding() {
    static const auto b = LayoutBinding<UIBagPanel>("UIBagPanel")
                              .Field("Win", &UIBagPanel::win)
                              .Field("Win/List/Content", &UIBagPanel::content)
                              .Field("Win/Empty", &UIBagPanel::empty)
                              .Field("Win/Guide", &UIBagPanel::guide)
                              .Field("Win/SellFish", &UIBagPanel::sellBtn)
                              .Field("Win/SellFish/TotalText", &UIBagPanel::totalText)
                              .Field("Win/ViewAd", &UIBagPanel::adBtn)
                              .Field("Win/ViewAd/DoubleTotalText", &UIBagPanel::doubleTotalText)
                              .Button("Win/UnActive", &UIBagPanel::UnActive)
                              .Button("Win/Empty/ToFishing", &UIBagPanel::ToFishing)
                              .Button("Win/SellFish", [](UIBagPanel& p) { p.SellFish(false); })
                              .Button("Win/ViewAd", &UIBagPanel::ViewAd)
                              .Button("Win/Guide/GuideClose", &UIBagPanel::GuideClose);
    return b;
}

void UIBagPanel::Awake() {
    if (!_instance) _instance = Ref<UIBagPanel>(this);
    // Must be set before DailyFishPrice, which draws from this object's fish table.
    if (!fishInfo) fishInfo = Ref<FishInfo>(FishInfo::Instance());
    DailyFishPrice();
    // The mark is written by GuideClose, so a guide closed once stays away in later sessions.
    isGuide = SaveValues::HasMark(SaveKeys::BagGuide);
    // Today's prices and the selection's worth, once the bag has been opened.
    DebugState::Register("market", [] {
        nlohmann::ordered_json m = nlohmann::ordered_json::object();
        if (UIBagPanel* bag = _instance.get()) {
            m["prices"] = bag->fishPriceArray;
            m["total"] = bag->totalPrice;
        }
        return m;
    });
}

void UIBagPanel::OnEnable() {
    BagInit();
}

// The key contains the day, so the first call on a new day finds nothing stored and draws, while
// later calls that day read the same prices back.
void UIBagPanel::DailyFishPrice() {
    std::string key = SaveKeys::DayKey(SaveKeys::FishPrice, Clocks::Trusted().Now());
    // Starts from zeros, so entries beyond a short stored list or a short table stay 0 and no
    // index runs past the end.
    fishPriceArray.assign(kPriceCount, 0);
    if (SaveValues::HasKey(key)) {
        std::vector<int> stored = SaveValues::GetIntArray(key);
        // A value that no longer reads as prices is drawn again rather than selling at 0.
        if (!stored.empty()) {
            for (int i = 0; i < kPriceCount && i < (int)stored.size(); ++i)
                fishPriceArray[i] = stored[i];
            return;
        }
    }
    if (fishInfo) {
        const auto& table = fishInfo->fishList;
        for (int i = 0; i < kPriceCount && i < (int)table.size(); ++i) {
            // Both bounds are cut to whole coins and the upper one is exclusive: a base price of
            // 100 gives a price from 80 to 119.
            int low = (int)(table[i].price * kLowFactor);
            int high = (int)(table[i].price * kHighFactor);
            fishPriceArray[i] = Random::Main().Range(low, high);
        }
    }
    SaveValues::SetIntArray(key, fishPriceArray);
}

void UIBagPanel::Active() {
    // Has to be read before Open, which may itself show the panel and so hide the difference.
    bool shown = GetObject()->ActiveSelf();
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide, false);
    Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
    if (shown) BagInit();  // already shown: no OnEnable to refill it
}

void UIBagPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIBagPanel::ToFishing() {
    UnActive();
    Tool::EventManager::TriggerEvent(Tool::MoveToMidEvent{});
}

void UIBagPanel::BagInit() {
    // Rows with fish clear this flag as they fill. They must all be filled before LayoutRows,
    // which reads their counts and active state and then settles the flag from the stacked height.
    isEmpty = true;
    for (size_t i = 0; i < fishItemList.size(); ++i)
        if (fishItemList[i])
            fishItemList[i]->FishItemInit(i < fishPriceArray.size() ? fishPriceArray[i] : 0);
    LayoutRows();
    SetButtons();
    if (!isGuide && guide) {
        // Ends a scaling still in progress, so that two tweens do not pull the guide's size in
        // different directions.
        Tweens::Kill(guide.get());
        Tweens::Scale(guide.get(), 1.0f, 0.5f).SetEase(Ease::OutBack);
        guide->SetActive(true);
    }
}

// Three shown rows at a pitch of 210 land at 0, -210 and -420, and the content becomes 630 high.
// Rows passed over leave no gap, because y grows only for a row that is placed.
void UIBagPanel::LayoutRows() {
    float y = 0;
    for (auto& row : fishItemList) {
        // A row that has sold out is sliding away or hidden; it takes no place.
        if (!row || !row->GetObject()->ActiveSelf() || row->fishCount <= 0 || !row->rect) continue;
        Tweens::Kill(row->GetObject());
        // Setting x to 0 also brings back a row that slid out to the left when it sold out and has
        // fish again.
        row->rect->anchoredPosition = {0, -y};
        y += rowPitch;
    }
    if (content) content->sizeDelta.y = y;
    // Once the last row has gone, the notice takes the list's place.
    isEmpty = y == 0;
    if (empty) empty->SetActive(isEmpty);
}

// Takes a difference, not a new total; the double text follows the same sum, so both buttons show
// what their sale would pay.
void UIBagPanel::UpdateTotalPrice(int value) {
    totalPrice += value;
    if (totalText) totalText->SetText(Common::GetStrByIntger(totalPrice));
    if (doubleTotalText) doubleTotalText->SetText(Common::GetStrByIntger(2 * totalPrice));
    SetButtons();
}

// At a total of 0 the sell button is disabled but not hidden; this method only ever shows it.
void UIBagPanel::SetButtons() {
    bool can = totalPrice > 0;
    if (sellBtn) {
        sellBtn->interactable = can;
        if (can) sellBtn->GetObject()->SetActive(true);
    }
    if (adBtn) adBtn->interactable = can;
}

// Ten fish at 50 and twenty at 30 make a total of 1100, paid as 1100 or, when doubled, 2200. A
// total of 0 ends the call at once, so a repeated press neither pays nor counts towards the task.
void UIBagPanel::SellFish(bool isDouble) {
    if (totalPrice <= 0) return;
    Audio::PlaySound("GetCoin", 1);
    for (auto& row : fishItemList)
        if (row) row->Sell();
    // The total is still whole here because Sell does not report to UpdateTotalPrice; it may be
    // cleared only after this payment.
    GameManager::CoinCount(isDouble ? totalPrice * 2 : totalPrice);
    totalPrice = 0;
    if (totalText) totalText->SetText("0");
    if (doubleTotalText) doubleTotalText->SetText("0");
    SetButtons();
    // Counts one sale per call, however many fish or rows were in it.
    Common::AddProgress(SaveKeys::SellTask);
}

// Only raises the request: the fish, the selection and the total stay as they are until SellFish
// runs.
void UIBagPanel::ViewAd() {
    if (totalPrice <= 0) return;
    Tool::EventManager::TriggerEvent(Tool::ShowRewardAdEvent{AdType::DoubleSell});
}

// The mark is saved before anything is animated, so the guide counts as seen even if the panel
// goes away during the shrinking.
void UIBagPanel::GuideClose() {
    isGuide = true;
    SaveValues::SetMark(SaveKeys::BagGuide);
    if (!guide) return;
    // The callback runs half a second later and tests this reference, since the guide may no
    // longer exist; hiding it there lets the shrinking be seen.
    Ref<Object> g(guide.get());
    Tweens::Kill(g.get());
    Tweens::Scale(g.get(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([g] {
        if (g) g->SetActive(false);
    });
}

}  // namespace pond
