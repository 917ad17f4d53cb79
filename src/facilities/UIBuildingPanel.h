#pragma once
// The building panel: every seat, rest place and piece of decor as entries on three room
// tabs; an entry opens the detail window of its line. A tap on a locked seat or rest place,
// or on a decor object, opens the detail window straight from the world.
#include <vector>

#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/render/Texture.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIImage;
}

namespace pond {

struct FurnitureUpgrade;
struct PriceData;
class FurnitureItem;
class UIBuildingDetailPanel;

class UIBuildingPanel : public Singleton<UIBuildingPanel> {
  public:
    // Its fields and buttons in data/ui/UIBuildingPanel.json.
    static const engine::LayoutBinding<UIBuildingPanel>& Binding();
    static constexpr int kTabCount = 3;
    static constexpr float kOpen = 0.5f, kClose = 0.3f;

    engine::Ref<engine::Object> win;
    // Entry lists by tab: 0 the collection room, 1 the pond (seats), 2 the staff room (rests).
    std::vector<engine::Ref<engine::Object>> roomList;
    std::vector<engine::Ref<engine::UIImage>> tabImageList;
    std::vector<engine::TextureRef> openTabList, closeTabList;
    engine::Ref<UIBuildingDetailPanel> detailPanel;
    engine::Ref<FurnitureItem> selectedFurnitureItem;

    void Active();
    void UnActive();
    // The tab buttons.
    void SwitchRoom(int value);
    // Opens the panel on the entry's tab and at once the entry's detail.
    void SpriteShowDetail(FurnitureItem& item);
    // The entry's button: closes the panel, brings a seat into view and opens its detail.
    void ShowDetail(FurnitureItem& item);
    // A tap on the entry's world object: opens its detail, leaving panel and camera alone.
    void PosShowDetail(FurnitureItem& item);

    // The tab that shows the room's entries.
    static int TabOfRoom(RoomType room);
    // The line an entry's levels come from, or none while its manager is missing.
    static const FurnitureUpgrade* LineOf(const FurnitureItem& item);
    // The entry's prices, from the manager of its kind, or none.
    static const PriceData* PriceOf(const FurnitureItem& item);
    int ShownTab() const { return shownTab; }

  private:
    // Stars of the level in use on every entry of a list.
    void RefreshEntries(int tab);
    int shownTab = 1;
};

}  // namespace pond
