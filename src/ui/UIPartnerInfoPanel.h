#pragma once
// One partner in detail: its figures now and after the next level, the level-up paid in
// tickets, the recall of a partner at work or away, and the end of a rest at once (free
// during the tutorial, or for a rewarded ad).
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIButton;
class UIImage;
class UILabel;
}  // namespace engine

namespace pond {

struct Partner;
class UIPartnerPanel;

class UIPartnerInfoPanel : public Singleton<UIPartnerInfoPanel> {
  public:
    // Its fields and buttons in data/ui/UIPartnerInfoPanel.json.
    static const engine::LayoutBinding<UIPartnerInfoPanel>& Binding();
    // Reads the level-up prices from `<dataDir>/partnerlevels.json`.
    static bool LoadTickets(const std::string& dataDir, std::string* error);
    static const std::vector<int>& Tickets();
    // The skip-rest ad ends the rest of the partner on show.
    static void ListenSkipRest();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UILabel> nameText, skillText, descText, incomeText, VPText;
    engine::Ref<engine::UILabel> skillUpText, incomeUpText, VPUpText;
    engine::Ref<engine::UIButton> upgradeBtn;
    engine::Ref<engine::Object> levelMax;
    engine::Ref<engine::UILabel> upgradeCountText, ticketText, levelText;
    // Ticket prices by level: entry L takes a partner from level L to L + 1.
    std::vector<int> upgradeTicketList;
    engine::Ref<engine::UIImage> VPImg, face;
    std::vector<engine::TextureRef> faceList;
    // Entry k shown only for the status number k.
    std::vector<engine::Ref<engine::Object>> statusList;
    engine::Ref<engine::Object> backBtn, backPanel;
    engine::Ref<engine::UILabel> askText;  // the recall's question
    engine::Ref<engine::Object> close, restComplete;
    // The skip-rest ad button, offered for a resting partner once the tutorial is done.
    engine::Ref<engine::Object> viewAd;
    Partner* partnerData = nullptr;
    // The partner panel whose row goes back to the free tab after a recall or a rest.
    engine::Ref<UIPartnerPanel> partnerPanel;

    void Active(Partner* data);
    void UnActive();
    void InfoInit();
    void SelectedStatus();
    void HideUpgrade(bool isHide);
    void UpgradeLevel();
    void OpenBackPanel();
    void CloseBackPanel();
    void ConfirmRecall();
    void GuideRestComplete();
    void ViewAd();

    void OnEnable() override;
};

}  // namespace pond
