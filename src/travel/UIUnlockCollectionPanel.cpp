/*
 * Sells the place that CollectionManager has selected. The panel keeps no copy of it: ShowWin and
 * ConfirmUnlock both ask for it when they run, so the selection has to be made before Active is
 * called and has to stay the same until the purchase. ShowWin is reached through OnEnable, or from
 * Active when the panel is already on show.
 */
#include "travel/UIUnlockCollectionPanel.h"

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"
#include "travel/CollectionManager.h"

namespace pond {

using namespace engine;

namespace {
constexpr float kCloseTime = 0.3f;
}  // namespace

const LayoutBinding<UIUnlockCollectionPanel>& UIUnlockCollectionPanel::Binding() {
    static const auto b = LayoutBinding<UIUnlockCollectionPanel>("UIUnlockCollectionPanel")
                              .Field("Win", &UIUnlockCollectionPanel::win)
                              .Field("Win/Price/PriceText", &UIUnlockCollectionPanel::priceText)
                              .Field("Win/ConfirmUnlock", &UIUnlockCollectionPanel::confifm)
                              .Button("Win/UnActive", &UIUnlockCollectionPanel::UnActive)
                              .Button("Win/ConfirmUnlock", &UIUnlockCollectionPanel::ConfirmUnlock);
    return b;
}

void UIUnlockCollectionPanel::Awake() {
    // The first panel to wake stays the instance.
    if (!_instance) _instance = Ref<UIUnlockCollectionPanel>(this);
}

void UIUnlockCollectionPanel::Active() {
    // Read before Open, which may change it.
    bool shown = GetObject()->ActiveSelf();
    PanelAnim::Open(GetObject(), win.get());
    if (shown) ShowWin();  // already shown: no OnEnable to fill it
}

void UIUnlockCollectionPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get(), kCloseTime);
}

void UIUnlockCollectionPanel::ShowWin() {
    if (confifm) confifm->interactable = true;
    Collection* place = CollectionManager::SelectedPlace();
    // With no place selected the old price text stays.
    if (priceText && place) priceText->SetText(Common::GetStrByIntger(place->price));
}

void UIUnlockCollectionPanel::ConfirmUnlock() {
    Collection* place = CollectionManager::SelectedPlace();
    if (!place || place->IsUnlock()) return;
    // Coins equal to the price are enough. Returning here leaves the button on, so the player can
    // try again.
    if (GameManager::totalCoin < place->price) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});
        return;
    }
    // One purchase however fast the taps: the button stays off until the next showing.
    if (confifm) confifm->interactable = false;
    Audio::PlaySound("Buy", 1);
    GameManager::CoinCount(-place->price);
    place->Unlock();
    UnActive();
}

}  // namespace pond
