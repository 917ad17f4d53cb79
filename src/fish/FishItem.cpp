/*
 * Runs one row of the bag, from filling it to selling it out. FishItemInit takes the count from
 * the saved state and the price from the panel, then the buttons change the selection through
 * SetSelected, which passes the change in worth to the panel. Sell removes the chosen fish from
 * the row and from FishInfo but pays nothing, since the panel holds the total and pays it once for
 * all rows. A row left with no fish slides out, hides itself and has the panel close the gap.
 */
#include "fish/FishItem.h"

#include <algorithm>
#include <string>

#include "core/SaveValues.h"
#include "engine/tween/Tweens.h"
#include "fish/FishInfo.h"
#include "fish/UIBagPanel.h"

namespace pond {

using namespace engine;

// Built once, at the first call, and shared by all rows. The two count buttons use lambdas because
// ChangeCount needs to be told its direction.
const LayoutBinding<FishItem>& FishItem::Binding() {
    static const auto b =
        LayoutBinding<FishItem>("FishItem")
            .Field("", &FishItem::rect)
            .Field("Body/Slot/Icon", &FishItem::icon)
            .Field("Body/Slot/CountStrip/FishCountText", &FishItem::fishCountText)
            .Field("Body/PriceTag/PriceText", &FishItem::priceText)
            .Field("Body/PriceChange", &FishItem::priceChange)
            .Field("Body/SelectedBox/FishSelectedCountText", &FishItem::fishSelectedCountText)
            .Button("Body/ChangeCount0", [](FishItem& i) { i.ChangeCount(false); })
            .Button("Body/ChangeCount1", [](FishItem& i) { i.ChangeCount(true); })
            .Button("Body/ToMax", &FishItem::ToMax);
    return b;
}

namespace {

// The panel above the row comes first and the singleton is the fallback; both can be missing, so
// callers test the result.
UIBagPanel* PanelOf(const Object* row) {
    if (auto* p = row->GetComponentInParent<UIBagPanel>()) return p;
    return UIBagPanel::Instance();
}

void Show(const Ref<UILabel>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void FishItem::Awake() {
    if (!rect) rect = Ref<RectTransform>(GetObject()->GetComponent<RectTransform>());
}

// Reads the table by sibling position, so the third row (index 2) uses fishList[2]; moving rows
// among their siblings would compare them with the wrong fish. Gives 0 when there is no table
// entry for the position.
int FishItem::BasePrice() const {
    UIBagPanel* panel = PanelOf(GetObject());
    FishInfo* info = panel && panel->fishInfo ? panel->fishInfo.get() : FishInfo::Instance();
    int at = GetObject()->SiblingIndex();
    if (!info || at < 0 || at >= (int)info->fishList.size()) return 0;
    return info->fishList[at].price;
}

void FishItem::FishItemInit(int todayPrice) {
    const std::string& name = GetObject()->name;
    if (!SaveValues::HasKey(name)) return;
    fishCount = SaveValues::GetInt(name, 0);
    if (fishCount <= 0) return;
    Show(fishCountText, fishCount);
    GetObject()->SetActive(true);
    if (UIBagPanel* panel = PanelOf(GetObject())) panel->isEmpty = false;
    price = todayPrice;
    Show(priceText, price);
    // With a base price of 100, a price of 95 takes the second mark, while 100 or more takes the
    // first.
    if (priceChange && UpDown.size() >= 2)
        priceChange->sprite = UpDown[price < BasePrice() ? 1 : 0];
}

// Sends the panel only the difference: at a price of 50, going from 10 to 20 adds 500, and going
// back to 0 takes off 1000. The total stays right only if price does not change while fish are
// chosen.
void FishItem::SetSelected(int count) {
    int old = selectedCount;
    selectedCount = count;
    Show(fishSelectedCountText, selectedCount);
    if (UIBagPanel* panel = PanelOf(GetObject()))
        panel->UpdateTotalPrice((selectedCount - old) * price);
}

// With 23 fish held, plus gives 10, 20, then 23; minus from there gives 13, 3, then 0.
void FishItem::ChangeCount(bool isAdd) {
    SetSelected(isAdd ? std::min(selectedCount + kStep, fishCount)
                      : std::max(selectedCount - kStep, 0));
}

void FishItem::ToMax() {
    SetSelected(fishCount);
}

void FishItem::Sell() {
    if (selectedCount <= 0 || fishCount < selectedCount) return;
    fishCount -= selectedCount;
    Show(fishCountText, fishCount);
    if (FishInfo* info = FishInfo::Instance())
        info->AddFishCount(GetObject()->name, -selectedCount);
    // Cleared directly and not through SetSelected, which would lower the panel's total before
    // SellFish has paid it out.
    selectedCount = 0;
    Show(fishSelectedCountText, 0);
    if (fishCount > 0 || !rect) return;
    // The slide outlasts this call, so the callback holds a reference it can test in case the row
    // is gone by then.
    Ref<Object> self(GetObject());
    Tweens::AnchorPos(rect.get(), {kSlideOutX, rect->anchoredPosition.y}, kSlideOutTime)
        .OnComplete([self] {
            if (!self) return;
            self->SetActive(false);
            if (UIBagPanel* panel = PanelOf(self.get())) panel->LayoutRows();
        });
}

}  // namespace pond
