/*
 * Builds the draw panel and its result window, links the first to the second and, when an ad
 * manager exists, hooks up the ad that resets the draw; both windows end up hidden.
 */
#include "scenes/GachaPanelScene.h"

#include "ads/AdBtnManager.h"
#include "ads/GoogleAdManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "ui/UIGachaPanel.h"
#include "ui/UIGachaResultPanel.h"

namespace pond {

using namespace engine;

UIGachaPanel* BuildGachaPanels(Scene& scene, Object* canvas) {
    (void)scene;
    UIGachaPanel* panel = UIGachaPanel::Binding().Build(canvas);
    UIGachaResultPanel* result = UIGachaResultPanel::Binding().Build(canvas);
    const Object* sex = result->sexImg->GetObject();
    // Index 0 is the female picture and index 1 the male one.
    result->sexList = {Layouts::PictureFor(sex, "Sprites/Icons/Female"),
                       Layouts::PictureFor(sex, "Sprites/Icons/Male")};
    panel->resultPanel = Ref<UIGachaResultPanel>(result);
    if (auto* ads = GoogleAdManager::Instance()) {
        // The window is looked up when the reaction runs, so nothing happens if it no longer
        // exists.
        ads->SetReaction(AdType::Gacha, [] {
            if (auto* r = UIGachaResultPanel::Instance()) r->ResetGacha();
        });
        // The draw again is usable only while an ad is ready.
        if (auto* btns = AdBtnManager::Instance())
            if (auto* again = result->adBtn->GetComponent<UIButton>()) {
                again->interactable = ads->AdIsLoaded();
                btns->BtnList.push_back(Ref<UIButton>(again));
            }
    }
    panel->GetObject()->SetActive(false);
    result->GetObject()->SetActive(false);
    return panel;
}

}  // namespace pond
