#pragma once
// The window of the daily tasks and the records, one tab each.
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIToggle.h"

namespace pond {

class UITaskRecordPanel : public Singleton<UITaskRecordPanel> {
  public:
    // Its fields and buttons in data/ui/UITaskRecordPanel.json.
    static const engine::LayoutBinding<UITaskRecordPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIToggle> taskTab, recordTab;
    engine::Ref<engine::Object> taskPanel, recordPanel;

    // Opens on the task tab (isTask) or the record tab.
    void Active(bool isTask);
    void UnActive();
    // The task list's check of the day, so the hints are right before the first opening.
    void VerTaskRecord();
    void OnToggleClick(engine::Object* panel, bool isOn);

    void Awake() override;

  private:
    bool wired = false;
    void Wire();
};

}  // namespace pond
