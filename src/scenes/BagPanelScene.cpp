/*
 * Builds the bag window with one row per fish of a table and leaves it hidden. The short overload
 * passes the loaded fish table, so that must be loaded first. Rows enter fishItemList in table
 * order, and each gets its price pictures, icon and name key here.
 */
#include "scenes/BagPanelScene.h"

#include "engine/render/Assets.h"
#include "engine/ui/Layout.h"
#include "fish/FishInfo.h"
#include "fish/FishItem.h"
#include "fish/UIBagPanel.h"

namespace pond {

using namespace engine;

Object* BuildBagPanel(Scene& scene, Object* canvas) {
    return BuildBagPanel(scene, canvas, FishInfo::LoadedTable());
}

Object* BuildBagPanel(Scene& scene, Object* canvas, const std::vector<FishData>& table) {
    UIBagPanel* panel = UIBagPanel::Binding().Build(canvas);
    Object* p = panel->GetObject();
    auto found = scene.FindAll<FishInfo>();
    // The first FishInfo in the scene is linked; without one, the panel's reference stays as it
    // was.
    if (!found.empty()) panel->fishInfo = Ref<FishInfo>(found.front());
    panel->rowPitch = Layouts::Value("UIBagPanel", "Win/List", "rowPitch");

    // One row per fish, shown by its fill while the fish is held.
    const std::string row = FishItem::Binding().Layout();
    for (const auto& fish : table) {
        FishItem* item = FishItem::Binding().Build(panel->content->GetObject(), fish.fishName);
        const Object* mark = item->priceChange->GetObject();
        item->UpDown = {Layouts::PictureFor(mark, "Sprites/Bag/PriceUp"),
                        Layouts::PictureFor(mark, "Sprites/Bag/PriceDown")};
        // A fish without a sprite keeps the icon from the layout.
        if (!fish.sprite.empty())
            item->icon->sprite = Layouts::PictureFor(item->icon->GetObject(), fish.sprite);
        // The name is shown through a text key: a fish named Carp uses BagFishCarp.
        Layouts::Require(row, item->GetObject(), "Body/Name")
            ->GetComponent<UILabel>()
            ->SetKey("BagFish" + fish.fishName);
        panel->fishItemList.push_back(Ref<FishItem>(item));
    }
    p->SetActive(false);
    return p;
}

}  // namespace pond
