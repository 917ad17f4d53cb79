/*
 * Builds the partner window and the partner info window, links each to the other and leaves both
 * hidden. The rows are made ahead, one for each entry of the partner table and all inactive, so
 * the table has to be loaded first. The skip-rest button joins the ad buttons only when both ad
 * managers already exist.
 */
#include "scenes/PartnerPanelScene.h"

#include <string>

#include "ads/AdBtnManager.h"
#include "ads/GoogleAdManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "partners/PartnerItem.h"
#include "partners/PartnerTable.h"
#include "scenes/SelectPartnerPanelScene.h"
#include "ui/UIPartnerInfoPanel.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

using namespace engine;

UIPartnerPanel* BuildPartnerPanels(Scene& scene, Object* canvas) {
    (void)scene;
    UIPartnerPanel* panel = UIPartnerPanel::Binding().Build(canvas);
    panel->rowPitch = Layouts::Value("UIPartnerPanel", "Win/Free", "rowPitch");
    int tab = 0;
    // The names have to stand in the order of tabImageList, as tab walks that list alongside.
    // "Free" takes image 0 and adds PartnerTabFree to the closed pictures and PartnerTabFreeOn to
    // the open ones, both at index 0.
    for (const char* status : {"Free", "Working", "Rest", "Travel"}) {
        const Object* image = panel->tabImageList[tab++]->GetObject();
        const std::string picture = std::string("Sprites/Panels/PartnerTab") + status;
        panel->closeTabList.push_back(Layouts::PictureFor(image, picture));
        panel->openTabList.push_back(Layouts::PictureFor(image, picture + "On"));
    }
    // One row per partner of the cast: every owned partner has a row.
    const int rows = (int)PartnerTable::All().size();
    for (int i = 0; i < rows; ++i) {
        // All rows start under the first content node, whatever the partner's status.
        PartnerItem* item = BuildPartnerItem(panel->contentList[0].get(), i);
        item->isItem = false;
        item->GetObject()->SetActive(false);
        panel->partnerItemList.push_back(Ref<PartnerItem>(item));
    }

    UIPartnerInfoPanel* info = UIPartnerInfoPanel::Binding().Build(canvas);
    info->upgradeTicketList = UIPartnerInfoPanel::Tickets();
    info->faceList = FacePictures(info->face->GetObject());
    // Each window keeps a Ref to the other, so both have to be built before either link is set.
    info->partnerPanel = Ref<UIPartnerPanel>(panel);
    panel->infoPanel = Ref<UIPartnerInfoPanel>(info);
    UIPartnerInfoPanel::ListenSkipRest();
    // The skip-rest button is usable only while an ad is ready.
    if (auto* ads = GoogleAdManager::Instance())
        if (auto* btns = AdBtnManager::Instance())
            if (auto* skip = info->viewAd->GetComponent<UIButton>()) {
                // Sets the starting state from the ad's readiness at this moment; the register
                // holds the button from the next line on.
                skip->interactable = ads->AdIsLoaded();
                btns->BtnList.push_back(Ref<UIButton>(skip));
            }
    panel->GetObject()->SetActive(false);
    info->GetObject()->SetActive(false);
    return panel;
}

}  // namespace pond
