#pragma once
// One row of the daily task list, named after its task: today's progress towards the
// target, and the button that collects the day's reward once the target is reached.
#include "core/Types.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace pond {

class Task : public engine::Component {
  public:
    // Its fields and buttons in data/ui/Task.json.
    static const engine::LayoutBinding<Task>& Binding();

    TaskStatus taskStatus = TaskStatus::Uncompleted;
    int maxProgress = 1;
    engine::Ref<engine::UILabel> nowProgressText;
    engine::Ref<engine::UIProgressBar> slider;
    bool isCoin = true;
    int rewardCoin = 0;
    engine::Ref<engine::UILabel> rewardCoinText;
    engine::Ref<engine::UIButton> rewardBtn;
    int nowProgress = 0;
    engine::Tween tweener;
    engine::Ref<engine::RectTransform> rect;

    // Shows today's progress (trusted clock); lights the button once the target is reached.
    void InitTask();
    // The reward button: collects today's reward once.
    void CompleteTask();
};

}  // namespace pond
