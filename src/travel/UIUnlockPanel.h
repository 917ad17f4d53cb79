#pragma once
// The unlock window of the collection room: its price, the purchase, and the guide's talk of
// three bubbles that follows it.
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIUnlockPanel : public Singleton<UIUnlockPanel> {
  public:
    // Its fields and buttons in data/ui/UIUnlockPanel.json.
    static const engine::LayoutBinding<UIUnlockPanel>& Binding();

    engine::Ref<engine::Object> win, myCollection, unlockButton;
    std::vector<engine::Ref<engine::Object>> guideTalk;
    engine::Ref<engine::UILabel> priceText;
    int price = 0;  // the room's price, designer data

    void Active();
    void UnActive();
    void UnlockCollection();
    void NextGuide(int index);
    // Opens the stock list from this window.
    void OpenMyCollection();

    void Awake() override;
};

}  // namespace pond
