/*
 * Keeps the day's collected flags beside the task rows and derives the hints, the notice and the
 * layout from them. InitTaskList loads the flags, or saves a zeroed set on a new day, lets the
 * uncollected rows fill themselves and stacks them. VerTask judges the flags again after a
 * collection or when the tab closes. taskStatusList and taskList share one index.
 */
#include "progression/UITaskPanel.h"

#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"

namespace pond {

using namespace engine;

namespace {
// Reads the bar, not the saved count, so the row must have run InitTask first: 4 of 5 is 0.8, 5 of
// 5 is 1.
bool Full(const Ref<Task>& row) {
    return row && row->slider && row->slider->Value() >= 1.f;
}
void ShowTaskTips() {
    Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{true});
}
}  // namespace

const LayoutBinding<UITaskPanel>& UITaskPanel::Binding() {
    static const auto b = LayoutBinding<UITaskPanel>("UITaskRecordPanel")
                              .Field("Win/TaskPanel/List/Content", &UITaskPanel::content)
                              .Field("Win/TaskPanel/NoTask", &UITaskPanel::noTask);
    return b;
}

void UITaskPanel::Awake() {
    if (!_instance) _instance = Ref<UITaskPanel>(this);
}

void UITaskPanel::InitTaskList() {
    // The key is built from the current date, so a new day finds no entry and starts from zeros.
    std::string key = SaveKeys::DayKey(SaveKeys::TaskList, Clocks::Trusted().Now());
    if (!SaveValues::HasKey(key)) {
        taskStatusList.assign(SaveKeys::TaskCount, 0);
        SaveValues::SetIntArray(key, taskStatusList);
        if (noTask) noTask->SetActive(false);
        // A fresh day still shows where each task stands.
        for (auto& row : taskList)
            if (row) row->InitTask();
        LayoutRows();
        return;
    }
    taskStatusList = SaveValues::GetIntArray(key, SaveKeys::TaskCount, 0);
    for (size_t i = 0; i < taskStatusList.size() && i < taskList.size(); ++i) {
        auto& row = taskList[i];
        if (!row) continue;
        if (taskStatusList[i] >= 1) {
            row->GetObject()->SetActive(false);
        } else {
            row->InitTask();
            if (noTask) noTask->SetActive(false);
        }
        if (Full(row) && taskStatusList[i] == 0) ShowTaskTips();
    }
    LayoutRows();
}

void UITaskPanel::VerTask() {
    // Shown first, then hidden by a row still at 0: flags 1, 0, 1 hide it, while 1, 1, 1 leave it
    // shown.
    if (noTask) noTask->SetActive(true);
    for (size_t i = 0; i < taskStatusList.size() && i < taskList.size(); ++i) {
        if (Full(taskList[i]) && taskStatusList[i] == 0) ShowTaskTips();
        if (taskStatusList[i] == 0 && noTask) noTask->SetActive(false);
    }
}

void UITaskPanel::Active() {
    GetObject()->SetActive(true);
    InitTaskList();
}

void UITaskPanel::UnActive() {
    GetObject()->SetActive(false);
    VerTask();
}

void UITaskPanel::LayoutRows() {
    // With a pitch of 200 and the middle of three rows collected, the others sit at 0 and -200 and
    // the content is 400 high.
    float y = 0;
    for (size_t i = 0; i < taskList.size(); ++i) {
        auto& row = taskList[i];
        if (!row || !row->GetObject()->ActiveSelf() || !row->rect) continue;
        // A collected row is sliding out or gone: it takes no place and keeps its slide.
        if (i < taskStatusList.size() && taskStatusList[i] >= 1) continue;
        Tweens::Kill(row->GetObject());
        row->rect->anchoredPosition = {0, -y};
        y += rowPitch;
    }
    if (content) content->sizeDelta.y = y;
}

}  // namespace pond
