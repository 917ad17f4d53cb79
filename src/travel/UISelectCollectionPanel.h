#pragma once
// The item picker of a bought place: the items of the place's kind in stock, and the one on
// show there, which can be taken off. With nothing to show it offers a trip.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "travel/CollectionGrid.h"
#include "travel/CollectionSelectItem.h"

namespace pond {

class UISelectCollectionPanel : public Singleton<UISelectCollectionPanel> {
  public:
    // Its fields and buttons in data/ui/UISelectCollectionPanel.json.
    static const engine::LayoutBinding<UISelectCollectionPanel>& Binding();

    engine::Ref<engine::Object> win, foodTitle, mementoTitle, nothing;
    std::vector<engine::Ref<CollectionSelectItem>> selectCollectionList;
    std::string oldSelectedName;
    engine::Ref<CollectionSelectItem> selectedItem;
    // The grid the shown rows are laid out in.
    engine::Ref<engine::RectTransform> content;
    CollectionGrid grid;

    void Active();
    void UnActive();
    void SelectListInit();
    // Opens the partner picker for a trip.
    void ToTravel();
    // Hides the picker at once, as putting an item down does.
    void HideNow();

    void Awake() override;
};

}  // namespace pond
