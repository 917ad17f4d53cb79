#pragma once
// One day slot of the sign-in window.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace pond {

class DailyReward : public engine::Component {
  public:
    // Its fields and buttons in data/ui/DailyReward.json.
    static const engine::LayoutBinding<DailyReward>& Binding();

    engine::Ref<engine::Object> getBg, gotBg;
    int rewardCoin = 0;
    engine::Ref<engine::UILabel> rewardCoinText;
    bool isCoin = true;
    bool isToday = false;
    engine::Ref<engine::UIButton> button;

    // -1 marks the slot claimed, 0 makes it the current slot, anything else only hides both
    // backgrounds.
    void ChangeStatus(int num);
    // The slot's button: today's claim, or the tip when this slot cannot be claimed now.
    void GetReward();
    // "X" and the amount.
    void ShowAmount();
};

}  // namespace pond
