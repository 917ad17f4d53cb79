/*
 * Sells the collection room and then leads through the talk about it. Active picks which button to
 * show by whether the room is bought; UnlockCollection takes the coins, shrinks Win and shows the
 * first bubble when that is done; NextGuide goes from bubble to bubble and calls UnActive after
 * the last. The panel's own object stays on during the talk, since the bubbles sit under it beside
 * Win.
 */
#include "travel/UIUnlockPanel.h"

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"
#include "travel/CollectionManager.h"
#include "travel/UIMyCollectionPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIUnlockPanel>& UIUnlockPanel::Binding() {
    static const auto b =
        LayoutBinding<UIUnlockPanel>("UIUnlockPanel")
            .Field("Win", &UIUnlockPanel::win)
            .Field("Win/MyCollection", &UIUnlockPanel::myCollection)
            .Field("Win/UnlockCollection", &UIUnlockPanel::unlockButton)
            .Field("Win/UnlockCollection/Price/PriceText", &UIUnlockPanel::priceText)
            .List({"GuideTalk0", "GuideTalk1", "GuideTalk2"}, &UIUnlockPanel::guideTalk)
            .Button("Win/UnActive", &UIUnlockPanel::UnActive)
            .Button("Win/UnlockCollection", &UIUnlockPanel::UnlockCollection)
            .Button("Win/MyCollection", &UIUnlockPanel::OpenMyCollection)
            .Button("GuideTalk0/NextGuide0", [](UIUnlockPanel& p) { p.NextGuide(0); })
            .Button("GuideTalk1/NextGuide1", [](UIUnlockPanel& p) { p.NextGuide(1); })
            .Button("GuideTalk2/NextGuide2", [](UIUnlockPanel& p) { p.NextGuide(2); });
    return b;
}

void UIUnlockPanel::Awake() {
    if (!_instance) _instance = Ref<UIUnlockPanel>(this);
}

void UIUnlockPanel::Active() {
    // A bought room is not sold twice: the window then leads to the stock list.
    CollectionManager* m = CollectionManager::Instance();
    // A missing manager counts as not bought, and UnlockCollection then does nothing.
    bool unlocked = m && m->isUnlock;
    if (myCollection) myCollection->SetActive(unlocked);
    if (unlockButton) unlockButton->SetActive(!unlocked);
    if (priceText) priceText->SetText(Common::GetStrByIntger(price));
    // Bubbles left from an earlier showing are put away before the window opens.
    for (auto& talk : guideTalk)
        if (talk) talk->SetActive(false);
    PanelAnim::Open(GetObject(), win.get());
}

void UIUnlockPanel::UnActive() {
    Audio::PlaySound("UnActive", 1);
    if (win) {
        Tweens::Kill(win.get());
        Tweens::Scale(win.get(), 0.0f, 0.5f).SetEase(Ease::InBack);
    }
    GetObject()->SetActive(false);
}

void UIUnlockPanel::UnlockCollection() {
    CollectionManager* m = CollectionManager::Instance();
    // A room already bought takes no coins, even if the button is tapped again.
    if (!m || m->isUnlock) return;
    if (GameManager::totalCoin < price) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Coin"});
        return;
    }
    GameManager::CoinCount(-price);
    m->UnlockCollection();
    if (myCollection) myCollection->SetActive(true);
    if (unlockButton) unlockButton->SetActive(false);
    Audio::PlaySound("Buy", 1);
    if (!win) return;
    // Stops a tween still running on the window, so that two do not set its scale at once.
    Tweens::Kill(win.get());
    // Held by itself, so the callback does not need the panel; with an empty list it is null and
    // no bubble appears.
    Ref<Object> first = guideTalk.empty() ? Ref<Object>() : guideTalk[0];
    Tweens::Scale(win.get(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([first] {
        if (first) first->SetActive(true);
    });
}

void UIUnlockPanel::NextGuide(int index) {
    if (index < 0 || index >= (int)guideTalk.size()) return;
    if (guideTalk[index]) guideTalk[index]->SetActive(false);
    // With three bubbles, index 0 hides the first and shows the second; after index 2 there is no
    // bubble left, so the panel closes.
    if (index + 1 < (int)guideTalk.size()) {
        if (guideTalk[index + 1]) guideTalk[index + 1]->SetActive(true);
        return;
    }
    UnActive();
}

void UIUnlockPanel::OpenMyCollection() {
    UnActive();
    if (auto* list = UIMyCollectionPanel::Instance()) list->Active();
}

}  // namespace pond
