/*
 * Joins the task and record tabs into one window whose toggles decide which panel shows. Wire
 * hooks each toggle to OnToggleClick, which hands the change to the panel's own Active or
 * UnActive. Active picks a tab through the toggles and then opens the window; VerTaskRecord
 * refreshes the task list without opening it.
 */
#include "progression/UITaskRecordPanel.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"
#include "progression/UIRecordPanel.h"
#include "progression/UITaskPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<UITaskRecordPanel>& UITaskRecordPanel::Binding() {
    static const auto b = LayoutBinding<UITaskRecordPanel>("UITaskRecordPanel")
                              .Field("Win", &UITaskRecordPanel::win)
                              .Field("Win/Tabs/TaskTab", &UITaskRecordPanel::taskTab)
                              .Field("Win/Tabs/RecordTab", &UITaskRecordPanel::recordTab)
                              .Field("Win/TaskPanel", &UITaskRecordPanel::taskPanel)
                              .Field("Win/RecordPanel", &UITaskRecordPanel::recordPanel)
                              .Button("Win/UnActive", &UITaskRecordPanel::UnActive);
    return b;
}

void UITaskRecordPanel::Awake() {
    if (!_instance) _instance = Ref<UITaskRecordPanel>(this);
    Wire();
}

void UITaskRecordPanel::Wire() {
    // Both Awake and Active call this, in either order; a second pass would add the callbacks
    // twice and open or close each panel twice per switch.
    if (wired) return;
    wired = true;
    // The window is laid out on the task tab; the toggles start there too.
    if (taskTab) taskTab->SetIsOn(true, false);
    if (recordTab) recordTab->SetIsOn(false, false);
    // The callbacks are added after the starting states are set, so those do not reach
    // OnToggleClick.
    Ref<UITaskRecordPanel> self(this);
    if (taskTab)
        taskTab->onValueChanged.push_back([self](bool on) {
            if (self) self->OnToggleClick(self->taskPanel.get(), on);
        });
    if (recordTab)
        recordTab->onValueChanged.push_back([self](bool on) {
            if (self) self->OnToggleClick(self->recordPanel.get(), on);
        });
}

void UITaskRecordPanel::OnToggleClick(Object* panel, bool isOn) {
    if (!panel) return;
    // The panel's own method is preferred because it can do more than hide: UITaskPanel also runs
    // VerTask on closing.
    if (!isOn) {
        if (auto* t = panel->GetComponent<UITaskPanel>())
            t->UnActive();
        else if (auto* r = panel->GetComponent<UIRecordPanel>())
            r->UnActive();
        else
            panel->SetActive(false);
        return;
    }
    Audio::PlaySound("Click", 1);
    if (auto* t = panel->GetComponent<UITaskPanel>())
        t->Active();
    else if (auto* r = panel->GetComponent<UIRecordPanel>())
        r->Active();
    else
        panel->SetActive(true);
}

void UITaskRecordPanel::Active(bool isTask) {
    Wire();
    // When the tab is already on, as the task tab is after Wire, there is no switch to rely on, so
    // its panel is shown and refreshed by a direct call; a missing toggle goes the same way.
    UIToggle* on = isTask ? taskTab.get() : recordTab.get();
    Object* chosen = isTask ? taskPanel.get() : recordPanel.get();
    // The tabs share a group: switching one on switches the other off, and each switch
    // shows or hides its panel.
    if (on && !on->IsOn())
        on->SetIsOn(true);
    else
        OnToggleClick(chosen, true);
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
}

void UITaskRecordPanel::UnActive() {
    Tool::EventManager::TriggerEvent(Tool::IsShowOutTipsEvent{});
    PanelAnim::Close(GetObject(), win.get());
}

void UITaskRecordPanel::VerTaskRecord() {
    if (!taskPanel) return;
    if (auto* t = taskPanel->GetComponent<UITaskPanel>()) t->InitTaskList();
}

}  // namespace pond
