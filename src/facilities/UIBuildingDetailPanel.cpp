/*
 * Shows the levels of one line and carries out a purchase or a switch. Active takes the line,
 * DetailInit loads the entry's saved statuses, and a level choice goes through SelectUpgradeItem,
 * which sets price, texts and buttons. nowSelectIndex is the level in use, nowSelectUpgradeIndex
 * the one being looked at, and BuyFurniture and ChangeFurniture act on the latter. The entry is
 * not passed in: Item reads it from UIBuildingPanel, so selectedFurnitureItem must be set before
 * Active is called.
 */
#include "facilities/UIBuildingDetailPanel.h"

#include <algorithm>
#include <charconv>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/text/TextTables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"
#include "facilities/FurnitureData.h"
#include "facilities/FurnitureItem.h"
#include "facilities/UIBuildingPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIBuildingDetailPanel>& UIBuildingDetailPanel::Binding() {
    using P = UIBuildingDetailPanel;
    // The order of the two Levels lists is the level index used throughout: entry i of btnList,
    // toggleIconList and upgradeList must mean the same level.
    static const auto b =
        LayoutBinding<P>("UIBuildingDetailPanel")
            .Field("Win", &P::win)
            .Field("Win/NameText", &P::nameText)
            .Field("Win/IconFrame/Icon", &P::icon)
            .Field("Win/DescText", &P::descText)
            .Field("Win/IncomeRow/Value", &P::incomeText)
            .Field("Win/CDRow/Value", &P::CDText)
            .Field("Win/RestTimeRow/Value", &P::restTimeText)
            .Field("Win/PriceTag", &P::priceTag)
            .Field("Win/PriceTag/PriceText", &P::priceText)
            .Field("Win/BuyFurniture", &P::buyBtn)
            .Field("Win/ChangeFurniture", &P::freeBtn)
            .Field("Win/InUse", &P::useBtn)
            .Field("Win/Levels", &P::toggleGroup)
            .List({"Win/Levels/SelectUpgradeItem0", "Win/Levels/SelectUpgradeItem1",
                   "Win/Levels/SelectUpgradeItem2", "Win/Levels/SelectUpgradeItem3"},
                  &P::btnList)
            .List({"Win/Levels/SelectUpgradeItem0/Icon", "Win/Levels/SelectUpgradeItem1/Icon",
                   "Win/Levels/SelectUpgradeItem2/Icon", "Win/Levels/SelectUpgradeItem3/Icon"},
                  &P::toggleIconList)
            .Button("Win/UnActive", &P::UnActive)
            .Button("Win/BuyFurniture", &P::BuyFurniture)
            .Button("Win/ChangeFurniture", &P::ChangeFurniture);
    return b;
}

namespace {

// A float in its shortest form that reads back the same: 0.5, 2, 1.25.
std::string Shortest(float v) {
    // The shortest form of a float fits in 32 characters, so the error code is not read. to_chars
    // writes no terminating zero, hence the end taken from r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void Show(const Ref<UIButton>& b, bool on) {
    if (b) b->GetObject()->SetActive(on);
}

void ShowRow(const Ref<UILabel>& text, bool on) {
    if (text && text->GetObject()->Parent()) text->GetObject()->Parent()->SetActive(on);
}

}  // namespace

void UIBuildingDetailPanel::Awake() {
    // A second run would add the listeners and row heights again, and each toggle change would be
    // handled twice.
    if (wired) return;
    wired = true;
    for (int i = 0; i < (int)btnList.size(); ++i)
        if (UIToggle* t = btnList[i].get())
            t->onValueChanged.push_back([this, i](bool on) { OnToggleClick(i, on); });
    // The heights are taken while the rows still stand as laid out; PlaceRows moves them later,
    // after which they could not be measured again.
    for (const Ref<UILabel>* row : {&incomeText, &CDText, &restTimeText})
        if (*row && (*row)->GetObject()->Parent())
            if (auto* rt = (*row)->GetObject()->Parent()->GetComponent<RectTransform>())
                rowSlots.push_back(rt->anchoredPosition.y);
    // Sorting through reverse iterators gives descending order, for example -40, -80, -120.
    std::sort(rowSlots.rbegin(), rowSlots.rend());
}

FurnitureItem* UIBuildingDetailPanel::Item() const {
    auto* panel = UIBuildingPanel::Instance();
    return panel ? panel->selectedFurnitureItem.get() : nullptr;
}

const FurnitureData* UIBuildingDetailPanel::LevelAt(int index) const {
    return furnitureUpgrade ? furnitureUpgrade->At(index) : nullptr;
}

void UIBuildingDetailPanel::Active(const FurnitureUpgrade* data, bool isShow) {
    Audio::PlaySound("Active", 1);
    furnitureUpgrade = data;
    isBack = isShow;
    Show(buyBtn, false);
    Show(freeBtn, false);
    Show(useBtn, false);
    if (RectTransform* w = win.get()) {
        // A closing glide still under way would otherwise end by hiding the window that is being
        // opened.
        Tweens::Kill(w->GetObject());
        if (GameManager::isCompletedGuide)
            Tweens::AnchorPos(w, {w->anchoredPosition.x, shownY}, kSlide).SetEase(Ease::OutBack);
        else {
            // During the tutorial the window is put in place at once, without a glide.
            w->anchoredPosition = {0, shownY};
            w->GetObject()->localScale = Vec3::One();
        }
    }
    GetObject()->SetActive(true);
    DetailInit();
}

void UIBuildingDetailPanel::DetailInit() {
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
    FurnitureItem* item = Item();
    priceData = item ? UIBuildingPanel::PriceOf(*item) : nullptr;
    upgradeList.assign(4, 0);
    std::vector<int> stored = item ? SaveValues::GetIntArray(item->Name()) : std::vector<int>{};
    nowSelectIndex = 0;
    // The stored array may be shorter or longer than 4; levels it lacks stay 0. With 1, 2, 0, 0
    // the level in use is index 1, and with no 2 the window opens on index 0.
    for (int i = 0; i < (int)stored.size() && i < (int)upgradeList.size(); ++i) {
        upgradeList[i] = stored[i];
        if (stored[i] == 2) nowSelectIndex = i;
    }
    for (int i = 0; i < (int)toggleIconList.size(); ++i)
        if (UIImage* img = toggleIconList[i].get()) {
            const FurnitureData* level = LevelAt(i);
            img->sprite = level ? level->Icon : nullptr;
        }
    ShowLevel(nowSelectIndex);
    // Turning the toggle on can run SelectUpgradeItem through its listener, so upgradeList and
    // priceData must be filled by now. The direct call afterwards covers a toggle that reports no
    // change.
    if (nowSelectIndex < (int)btnList.size() && btnList[nowSelectIndex])
        btnList[nowSelectIndex]->SetIsOn(true);
    SelectUpgradeItem(nowSelectIndex);
}

void UIBuildingDetailPanel::OnToggleClick(int index, bool isOn) {
    // Reports of a toggle going off are ignored. UnActive clears the toggles while ChangeFurniture
    // still needs nowSelectUpgradeIndex, so they must not alter the selection.
    if (isOn) SelectUpgradeItem(index);
}

void UIBuildingDetailPanel::SelectUpgradeItem(int index) {
    if (index < 0 || index >= (int)upgradeList.size()) return;
    nowSelectUpgradeIndex = index;
    // No price and a price of 0 are different cases: 0 is shown as free only when priced is true,
    // while a level without a price keeps its buy button and price tag hidden.
    priced = priceData && index < (int)priceData->PriceList.size();
    price = priced ? priceData->PriceList[index] : 0;
    if (priceText) {
        if (priced && price == 0)
            priceText->SetKey("PriceFree");
        else
            priceText->SetText(Common::GetStrByIntger(price));
    }
    ShowLevel(index);
    ShowButtons(upgradeList[index]);
}

void UIBuildingDetailPanel::ShowLevel(int index) {
    furnitureData = LevelAt(index);
    const FurnitureData* d = furnitureData;
    if (!d) return;
    if (UIImage* img = icon.get()) {
        img->sprite = d->Icon;
        // The icon takes the picture's own width and height, so pictures of different shapes are
        // not forced into one size.
        if (d->Icon)
            if (auto* rt = img->GetObject()->GetComponent<RectTransform>())
                rt->sizeDelta = {(float)d->Icon->Width(), (float)d->Icon->Height()};
    }
    if (nameText) nameText->SetText(Common::FurnitureName(*d));
    if (descText) descText->SetText(Common::FurnitureDesc(*d));
    if (incomeText)
        incomeText->SetText(
            TextTables::Format("UnitPerMinute", {{"n", std::to_string(d->Income)}}));
    if (CDText) CDText->SetText(TextTables::Format("UnitSeconds", {{"n", Shortest(d->ReduceCD)}}));
    if (restTimeText)
        restTimeText->SetText(TextTables::Format("UnitMinutes", {{"n", Shortest(d->RestTime)}}));
    // Row visibility must be settled before PlaceRows, which skips hidden rows. With heights -40,
    // -80, -120 and an Income of 0, the CD row moves up to -40 and the rest time row to -80.
    ShowRow(incomeText, d->Income != 0);
    ShowRow(CDText, d->ReduceCD != 0);
    ShowRow(restTimeText, d->RestTime != 0);
    PlaceRows();
}

void UIBuildingDetailPanel::PlaceRows() {
    size_t slot = 0;
    for (const Ref<UILabel>* row : {&incomeText, &CDText, &restTimeText}) {
        Object* o = *row ? (*row)->GetObject()->Parent() : nullptr;
        if (!o || !o->ActiveSelf() || slot >= rowSlots.size()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition.y = rowSlots[slot++];
    }
}

void UIBuildingDetailPanel::ShowButtons(int status) {
    Show(buyBtn, status == 0 && priced);
    Show(freeBtn, status == 1);
    Show(useBtn, status == 2);
    if (priceTag) priceTag->SetActive(status == 0 && priced);
}

void UIBuildingDetailPanel::BuyFurniture() {
    if (GameManager::totalCoin < price) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});
    } else {
        // The price is copied first, so the amount charged is the one just compared with the
        // coins, whatever ChangeFurniture and its listeners do to the selection.
        int cost = price;
        Audio::PlaySound("Buy", 1);
        ChangeFurniture();
        GameManager::CoinCount(-cost);
    }
    if (GameManager::isCompletedGuide) return;
    // The seat's purchase and the rest's are two steps of the tutorial.
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"Buy"});
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"Buy2"});
}

void UIBuildingDetailPanel::ChangeFurniture() {
    UnActive();
    int to = nowSelectUpgradeIndex;
    if (to < 0 || to >= (int)upgradeList.size()) return;
    upgradeList[to] = 2;
    // The new level's income is added here and the old one's taken off below: from 3 to 5 a minute
    // the total changes by +5 and -3, so by 2. On a first purchase the old status is 0 or both
    // indexes are equal, and nothing is taken off.
    if (const FurnitureData* d = LevelAt(to)) GameManager::IncomeCount(d->Income);
    FurnitureItem* item = Item();
    if (item) item->UpdateFurniture(to);
    if (nowSelectIndex != to && upgradeList[nowSelectIndex] > 0) {
        upgradeList[nowSelectIndex] = 1;
        if (const FurnitureData* d = LevelAt(nowSelectIndex)) GameManager::IncomeCount(-d->Income);
        nowSelectIndex = to;
    }
    // Stored after both statuses have changed, so the old level's 1 and the new level's 2 reach
    // the save together. The building panel's list reads them from there.
    if (item) SaveValues::SetIntArray(item->Name(), upgradeList);
    ShowButtons(2);
    Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
}

void UIBuildingDetailPanel::UnActive() {
    Audio::PlaySound("UnActive", 1);
    // The group has to accept having no toggle on before the last one can be cleared; DetailInit
    // forbids it again at the next opening.
    if (toggleGroup) toggleGroup->allowSwitchOff = true;
    for (int i : {nowSelectIndex, nowSelectUpgradeIndex})
        if (i >= 0 && i < (int)btnList.size() && btnList[i]) btnList[i]->SetIsOn(false);
    FurnitureItem* item = Item();
    // Only an opening from the list that glided the camera to a seat glides it back.
    bool back = isBack && item && item->type == FurnitureType::Seat;
    // The callback runs when the glide ends, so it holds its own copies: back is settled for the
    // entry selected now, and self is tested in case the object is gone by then.
    Ref<Object> self(GetObject());
    auto done = [self, back] {
        if (!self) return;
        self->SetActive(false);
        auto* gm = GameManager::Instance();
        // The camera is left alone if the pond is no longer the current room when the glide ends.
        if (!back || !gm || gm->nowRoomType != RoomType::Pond) return;
        Tool::EventManager::TriggerEvent(Tool::ResetCamPosEvent{});
    };
    RectTransform* w = win.get();
    if (!w) {
        // With no window to move there is no glide to wait for, so the panel is hidden at once.
        done();
        return;
    }
    Tweens::Kill(w->GetObject());
    Tweens::AnchorPos(w, {w->anchoredPosition.x, hiddenY}, kSlide).OnComplete(done);
}

}  // namespace pond
