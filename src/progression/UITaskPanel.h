#pragma once
// The task tab's list: one row per daily task, and the notice shown once every reward of
// the day has been collected.
#include <vector>

#include "core/SaveKeys.h"
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "progression/Task.h"

namespace pond {

class UITaskPanel : public Singleton<UITaskPanel> {
  public:
    // Its nodes in the task tab of data/ui/UITaskRecordPanel.json.
    static const engine::LayoutBinding<UITaskPanel>& Binding();

    std::vector<engine::Ref<Task>> taskList;
    // One entry per row: 1 once its reward was collected today.
    std::vector<int> taskStatusList = std::vector<int>(SaveKeys::TaskCount, 0);
    engine::Ref<engine::Object> noTask;
    engine::Ref<engine::RectTransform> content;
    float rowPitch = 200;

    // Reads today's collected rewards (trusted clock) and fills the rows.
    void InitTaskList();
    // The notice and the task hint, after a collection.
    void VerTask();
    void Active();
    void UnActive();
    // Stacks the shown rows top down.
    void LayoutRows();

    void Awake() override;
};

}  // namespace pond
