#pragma once
// The unlock window of one place of the collection room: its price and the confirm button.
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIUnlockCollectionPanel : public Singleton<UIUnlockCollectionPanel> {
  public:
    // Its fields and buttons in data/ui/UIUnlockCollectionPanel.json.
    static const engine::LayoutBinding<UIUnlockCollectionPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UILabel> priceText;
    engine::Ref<engine::UIButton> confifm;

    void Active();
    void UnActive();
    void ShowWin();
    void ConfirmUnlock();

    void Awake() override;
    void OnEnable() override { ShowWin(); }
};

}  // namespace pond
