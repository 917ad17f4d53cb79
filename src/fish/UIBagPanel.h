#pragma once
// The bag and fish market: one row per fish held, sold at prices drawn once per calendar
// day around each fish's base price; the player chooses how many of each to sell and
// sells them all together for coins, or for twice the coins after an advertisement.
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "fish/FishItem.h"

namespace pond {

class FishInfo;

class UIBagPanel : public Singleton<UIBagPanel> {
  public:
    static constexpr int kPriceCount = 11;
    static constexpr double kLowFactor = 0.8;  // a day's price lies in [0.8, 1.2) of the base
    static constexpr double kHighFactor = 1.2;
    // Its fields and buttons in data/ui/UIBagPanel.json.
    static const engine::LayoutBinding<UIBagPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<FishInfo> fishInfo;
    std::vector<int> fishPriceArray = std::vector<int>(kPriceCount, 0);
    int totalPrice = 0;
    engine::Ref<engine::UIButton> sellBtn, adBtn;
    engine::Ref<engine::UILabel> totalText, doubleTotalText;
    std::vector<engine::Ref<FishItem>> fishItemList;
    engine::Ref<engine::Object> empty;
    bool isEmpty = true;
    engine::Ref<engine::Object> guide;
    // Where the shown rows are stacked, top down, one rowPitch apart.
    engine::Ref<engine::RectTransform> content;
    float rowPitch = 210;

    void Active();
    void UnActive();
    // Closes the bag and takes the view back to the middle of the pond.
    void ToFishing();
    // Sells every row's chosen fish: coins for the total, twice the total when isDouble.
    void SellFish(bool isDouble);
    // The double-sale button: a rewarded advertisement whose reward is SellFish(true).
    void ViewAd();
    // Adds value (negative to lower) to the selection's worth and refreshes its texts and
    // the sale buttons.
    void UpdateTotalPrice(int value);
    void GuideClose();

    // Today's prices: read from the day's key, or drawn and stored under it.
    void DailyFishPrice();
    // Fills every row at a showing of the panel.
    void BagInit();
    // Stacks the rows that show fish, in table order, and sizes the list to them.
    void LayoutRows();
    bool IsGuide() const { return isGuide; }

    void Awake() override;
    void OnEnable() override;

  private:
    void SetButtons();
    bool isGuide = false;
};

}  // namespace pond
