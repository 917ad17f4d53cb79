#pragma once
// One row of the bag: a fish the player holds, today's price with its mark against the
// fish's base price, the number held and the number chosen for sale, with the controls
// that choose it. The row's object bears the fish's name, which is also its count's key,
// and sits at the fish's position in the table among its siblings.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace pond {

class FishItem : public engine::Component {
  public:
    static constexpr int kStep = 10;           // plus and minus choose ten at a time
    static constexpr float kSlideOutX = -800;  // where a row sold out slides to
    static constexpr float kSlideOutTime = 1;
    // Its fields and buttons in data/ui/FishItem.json.
    static const engine::LayoutBinding<FishItem>& Binding();

    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UILabel> priceText, fishCountText, fishSelectedCountText;
    engine::Ref<engine::UIImage> priceChange;
    // First the mark of a price at or above the base price, then the mark of one below it.
    std::vector<engine::TextureRef> UpDown;
    int price = 0;
    int fishCount = 0;
    engine::Ref<engine::RectTransform> rect;

    // Fills the row at an opening of the bag with today's price of its fish; a fish not
    // held leaves the row as it is.
    void FishItemInit(int todayPrice);
    // Plus (true) or minus (false) ten, held within 0 and the number held.
    void ChangeCount(bool isAdd);
    // Chooses every fish held.
    void ToMax();
    // Sells the chosen fish out of the bag; the panel pays for them.
    void Sell();

    int SelectedCount() const { return selectedCount; }
    // The base price the mark compares with: the table's fish at the row's position.
    int BasePrice() const;

    void Awake() override;

  private:
    void SetSelected(int count);

    int selectedCount = 0;
};

}  // namespace pond
