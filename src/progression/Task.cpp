/*
 * Fills one daily row from the day's saved count and pays its reward. InitTask moves the row from
 * Uncompleted to Completed and starts the pulse; CompleteTask saves the collection at once, slides
 * the row out, and pays and sets Received when the slide ends. The row writes its flag into the
 * panel's taskStatusList, which the panel uses for layout and hints.
 */
#include "progression/Task.h"

#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "progression/Rewards.h"
#include "progression/UITaskPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<Task>& Task::Binding() {
    static const auto b = LayoutBinding<Task>("Task")
                              .Field("", &Task::rect)
                              .Field("Body/Slider", &Task::slider)
                              .Field("Body/Slider/NowProgressText", &Task::nowProgressText)
                              .Field("Body/RewardBtn", &Task::rewardBtn)
                              .Field("Body/RewardBtn/RewardCoinText", &Task::rewardCoinText)
                              .Button("Body/RewardBtn", &Task::CompleteTask);
    return b;
}

namespace {
UITaskPanel* PanelOf(const Object* row) {
    if (auto* p = row->GetComponentInParent<UITaskPanel>()) return p;
    return UITaskPanel::Instance();
}
}  // namespace

void Task::InitTask() {
    // A row already Completed or Received keeps its state, so filling the list again does not
    // restart the pulse.
    if (taskStatus != TaskStatus::Uncompleted) return;
    std::string key = SaveKeys::DayKey(GetObject()->name, Clocks::Trusted().Now());
    int n = SaveValues::GetInt(key, 0);
    // A saved count above the target is cut to it: 7 of 5 shows as 5/5.
    nowProgress = n <= maxProgress ? n : maxProgress;
    Rewards::ShowProgress(nowProgressText.get(), slider.get(), nowProgress, maxProgress);
    if (nowProgress < maxProgress) {
        if (rewardBtn) rewardBtn->interactable = false;
    } else {
        Rewards::Pulse(tweener, rewardBtn.get());
        taskStatus = TaskStatus::Completed;
    }
    if (rewardCoinText) rewardCoinText->SetText(std::to_string(rewardCoin));
}

void Task::CompleteTask() {
    // Unusable at once: a second tap before the row has gone pays nothing.
    if (!rewardBtn || !rewardBtn->interactable) return;
    rewardBtn->interactable = false;
    Audio::PlaySound("Task", 1);
    DateTime today = Clocks::Device().Now();
    UITaskPanel* panel = PanelOf(GetObject());
    // The sibling index serves as the index into taskStatusList, so the rows must sit under their
    // parent in taskList order.
    int at = GetObject()->SiblingIndex();
    if (panel && at >= 0 && at < (int)panel->taskStatusList.size()) {
        // Marked before the slide starts, so LayoutRows leaves this row alone while it moves.
        panel->taskStatusList[at] = 1;
        SaveValues::SetIntArray(SaveKeys::DayKey(SaveKeys::TaskList, today), panel->taskStatusList);
    }
    SaveValues::SetInt(SaveKeys::DayKey(GetObject()->name, today), maxProgress + 1);
    Rewards::StopPulse(tweener, rewardBtn.get());
    // The slide ends after this call returns, so the callback checks its Ref before touching the
    // row.
    Ref<Task> self(this);
    auto arrive = [self] {
        if (!self) return;
        self->GetObject()->SetActive(false);
        Rewards::Pay(self->isCoin, self->rewardCoin);
        self->taskStatus = TaskStatus::Received;
        if (UITaskPanel* p = PanelOf(self->GetObject())) p->LayoutRows();
    };
    if (rect)
        Tweens::AnchorPos(rect.get(), {Rewards::kSlideOutX, rect->anchoredPosition.y},
                          Rewards::kSlideOutTime)
            .OnComplete(arrive);
    else
        arrive();
    // Goes out before VerTask, which raises the hint again if another full row is still
    // uncollected.
    Tool::EventManager::TriggerEvent(Tool::HideTaskOrRecordTipsEvent{true});
    if (panel) panel->VerTask();
}

}  // namespace pond
