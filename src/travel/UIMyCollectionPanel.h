#pragma once
// The stock list: every item held, by kind on two tabs, with how many of each.
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutBinding.h"
#include "travel/CollectionGrid.h"
#include "travel/CollectionSelectItem.h"

namespace pond {

class UIMyCollectionPanel : public Singleton<UIMyCollectionPanel> {
  public:
    // Its fields and buttons in data/ui/UIMyCollectionPanel.json.
    static const engine::LayoutBinding<UIMyCollectionPanel>& Binding();

    engine::Ref<engine::Object> win, nothing;
    std::vector<engine::Ref<CollectionSelectItem>> collectionList;
    std::vector<engine::Ref<engine::UIImage>> tabImageList;
    std::vector<engine::TextureRef> openTabList, closeTabList;
    std::vector<engine::Ref<engine::Object>> collectionTypeList;
    // Each kind's grid, in the order of the kinds.
    std::vector<engine::Ref<engine::RectTransform>> contents;
    CollectionGrid grid;

    void Active();
    void UnActive();
    void MyCollectionInit();
    void SwitchTypeList(int value);

    void Awake() override;

  private:
    void ShowTab(int value);
    int shownType = 0;
};

}  // namespace pond
