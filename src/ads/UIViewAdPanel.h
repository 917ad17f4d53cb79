#pragma once
// The income box's window: hands over the coins gathered in the box, or twice as many
// after a rewarded ad.
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIViewAdPanel : public Singleton<UIViewAdPanel> {
  public:
    static const engine::LayoutBinding<UIViewAdPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UILabel> IncomeText;
    engine::Ref<engine::UIButton> rewardBtn, doubleBtn;

    void Active();
    void UnActive();
    void InitInfo();
    void ViewAd();
    // Pays the box (twice when isDouble) and empties it.
    void GetReward(bool isDouble);
};

}  // namespace pond
