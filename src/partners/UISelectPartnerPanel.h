#pragma once
// The partner picker: lists the owned partners that are free and sends the one the player
// presses to fish on a seat, to rest on a rest place or on a trip. Opened through the panel
// registry, which sets the purpose and the target first.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UILabel;
class UIScrollList;
}  // namespace engine

namespace pond {

struct FishPartners;
struct Partner;
class PartnerItem;
class Seat;
class Rest;

class UISelectPartnerPanel : public Singleton<UISelectPartnerPanel> {
  public:
    // Its fields and buttons in data/ui/UISelectPartnerPanel.json.
    static const engine::LayoutBinding<UISelectPartnerPanel>& Binding();
    // Scene objects, set by the scene builder.
    engine::Ref<engine::Object> win;
    // The roster's owned list (the same object); taken from the roster when not set.
    FishPartners* fishPartners = nullptr;
    std::vector<engine::Ref<PartnerItem>> partnerItemList;
    engine::Ref<engine::Object> nothing;
    // The title over the list; it names the purpose.
    engine::Ref<engine::UILabel> titleText;
    // The list's viewport and the content the shown rows are stacked in.
    engine::Ref<engine::UIScrollList> scrollList;
    engine::Ref<engine::Object> content;
    float rowPitch = 0;  // canvas units from one shown row to the next

    // The purpose and its target, set by the panel registry before opening.
    SelectedType selectedType = SelectedType::Seat;
    engine::Ref<Seat> selectedSeat;
    engine::Ref<Rest> selectedRest;
    int freeCount = 0;

    void Active();
    void UnActive();
    // Fills the rows; runs each time the picker is shown.
    void ShowPartner();
    void ToHire();
    void ToTravel(Partner* data);
    // A pick was made and the window is on its way out: the rows take no more presses.
    bool IsClosing() const { return closing; }

    void OnEnable() override;

  private:
    FishPartners* OwnedList();
    bool closing = false;
};

}  // namespace pond
