#pragma once
// The owned partners on four tabs by what they do (free, fishing, resting, away), each row
// opening the partner's details, with shortcuts to the hire and to the places partners go.
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIImage;
}  // namespace engine

namespace pond {

struct FishPartners;
struct Partner;
class PartnerItem;
class UIPartnerInfoPanel;

class UIPartnerPanel : public Singleton<UIPartnerPanel> {
  public:
    static constexpr int kTabCount = 4;
    // Its fields and buttons in data/ui/UIPartnerPanel.json.
    static const engine::LayoutBinding<UIPartnerPanel>& Binding();

    engine::Ref<engine::Object> win;
    // The roster's owned list (the same object); taken from the roster when not set.
    FishPartners* fishPartners = nullptr;
    engine::Ref<UIPartnerInfoPanel> infoPanel;
    std::vector<engine::Ref<PartnerItem>> partnerItemList;
    // Tab buttons, their pictures when chosen and not, and the pages, in status order.
    std::vector<engine::Ref<engine::UIImage>> tabImageList;
    std::vector<engine::TextureRef> openTabList, closeTabList;
    std::vector<engine::Ref<engine::Object>> typeList;
    // The travelling tab's button, shown once the collection room is open.
    engine::Ref<engine::Object> travelTab;
    // Where each page's rows are stacked.
    std::vector<engine::Ref<engine::Object>> contentList;
    float rowPitch = 0;  // canvas units from one row to the next
    engine::Ref<PartnerItem> selectedPartnerItem;

    void Active();
    void UnActive();
    void PartnerPanelInit();
    void SwitchTypeList(int value);
    void PartnerBack();
    void OpenInfo(Partner* data);
    void ToHire();
    void ToFish();
    void ToRest();
    void ToTraval();

    // The tab on show.
    int ShownTab() const { return shownTab; }

    void OnEnable() override;
    void Update() override;

  private:
    FishPartners* OwnedList();
    // Stacks the shown rows of a page from its top, one pitch apart.
    void Stack(engine::Object* content) const;
    void MoveRow(PartnerItem* row, int tab);
    int shownTab = 0;
};

}  // namespace pond
