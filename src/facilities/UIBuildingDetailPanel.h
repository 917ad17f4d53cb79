#pragma once
// The detail window of one building line: four level toggles with the levels' pictures, the
// selected level's name, description, effect values and price, and one of three buttons:
// buy (not bought), switch to it for free (bought, not in use) or the mark of the level in
// use. Buying or switching applies the level to the world, moves the per-minute income from
// the old level to the new one and stores the line's level statuses.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class RectTransform;
class UIButton;
class UIImage;
class UILabel;
class UIToggle;
class UIToggleGroup;
}  // namespace engine

namespace pond {

struct FurnitureData;
struct FurnitureUpgrade;
struct PriceData;
class FurnitureItem;

class UIBuildingDetailPanel : public engine::Component {
  public:
    // Its fields and buttons in data/ui/UIBuildingDetailPanel.json.
    static const engine::LayoutBinding<UIBuildingDetailPanel>& Binding();
    static constexpr float kSlide = 0.5f;
    // Where the window rests when shown and when hidden (from the layout).
    float shownY = 0, hiddenY = 0;

    const FurnitureUpgrade* furnitureUpgrade = nullptr;  // the line shown
    engine::Ref<engine::RectTransform> win;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UILabel> nameText, descText;
    // Each sits in a row object of its own, shown only when its value is not 0.
    engine::Ref<engine::UILabel> incomeText, CDText, restTimeText;
    engine::Ref<engine::UILabel> priceText;
    engine::Ref<engine::Object> priceTag;  // the price's frame, shown while the level is for sale
    engine::Ref<engine::UIButton> buyBtn, freeBtn, useBtn;
    std::vector<engine::Ref<engine::UIToggle>> btnList;  // one per level, in level order
    std::vector<engine::Ref<engine::UIImage>> toggleIconList;
    engine::Ref<engine::UIToggleGroup> toggleGroup;
    std::vector<int> upgradeList = std::vector<int>(4, 0);  // 0 not bought, 1 bought, 2 in use

    // Opens on a line; isShow: opened from the building panel's list.
    void Active(const FurnitureUpgrade* data, bool isShow);
    void UnActive();
    // Shows level `index`; the level toggles call it.
    void SelectUpgradeItem(int index);
    void OnToggleClick(int index, bool isOn);
    // The buy button: enough coins buy the level, too few show the tip "Coin".
    void BuyFurniture();
    // The free button, and the second half of a purchase: puts the selected level in use.
    void ChangeFurniture();

    int Price() const { return price; }
    int NowSelectIndex() const { return nowSelectIndex; }
    int NowSelectUpgradeIndex() const { return nowSelectUpgradeIndex; }
    bool IsBack() const { return isBack; }
    const FurnitureData* SelectedLevel() const { return furnitureData; }

    void Awake() override;

  private:
    void DetailInit();
    void ShowLevel(int index);
    void ShowButtons(int status);
    void PlaceRows();
    FurnitureItem* Item() const;
    const FurnitureData* LevelAt(int index) const;

    bool isBack = false;
    int price = 0;
    bool priced = false;  // the entry has a price for the selected level
    const FurnitureData* furnitureData = nullptr;
    const PriceData* priceData = nullptr;
    int nowSelectIndex = 0;
    int nowSelectUpgradeIndex = 0;
    std::vector<float> rowSlots;  // the rows' heights as built, top first
    bool wired = false;
};

}  // namespace pond
