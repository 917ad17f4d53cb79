/*
 * Opens and closes the automatic pick-up offer and asks for its ad. The reward is not handled
 * here: the ad manager's reaction starts the pick-up, and the window closes itself when
 * QuicklyPickEvent arrives.
 */
#include "ads/UIAutoPickUp.h"

#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIAutoPickUp>& UIAutoPickUp::Binding() {
    static const auto b = LayoutBinding<UIAutoPickUp>("UIAutoPickUp")
                              .Field("Win", &UIAutoPickUp::win)
                              .Field("Win/TimeText", &UIAutoPickUp::timeText)
                              .Button("Win/UnActive", &UIAutoPickUp::UnActive)
                              .Button("Win/ViewAd", &UIAutoPickUp::ViewAd);
    return b;
}

void UIAutoPickUp::Awake() {
    Tool::EventRegister::EventStartListening<Tool::QuicklyPickEvent>(this);
}

void UIAutoPickUp::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::QuicklyPickEvent>(this);
}

void UIAutoPickUp::Active() {
    // While a pick-up runs, the label already holds the remaining time, so it is zeroed only when
    // none is running.
    if (!GameManager::isPickUp && timeText) timeText->SetText("00:00:00");
    PanelAnim::Open(GetObject(), win.get());
}

void UIAutoPickUp::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIAutoPickUp::ViewAd() {
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::AutoPick);
}

void UIAutoPickUp::OnEvent(Tool::QuicklyPickEvent) {
    // A period can begin with the window closed, and then there is nothing to close.
    if (GetObject()->ActiveSelf()) UnActive();
}

}  // namespace pond
