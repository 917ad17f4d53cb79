/*
 * Holds the on/off state and keeps the check graphic, the listeners and the group in step with it.
 * Click and SetIsOn decide whether a change is allowed, Apply carries it out, and the group is
 * then told to turn the others off.
 */
#include "engine/ui/UIToggle.h"

#include "engine/platform/Audio.h"
#include "engine/ui/UIToggleGroup.h"

namespace engine {

void UIToggle::Awake() {
    if (auto* g = graphic.get()) g->SetActive(isOn_);
}

void UIToggle::OnDestroy() {
    SetGroup(nullptr);
}

void UIToggle::SetGroup(UIToggleGroup* group) {
    if (auto* old = group_.get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        if (isOn_) group->NotifyOn(this);
    }
}

void UIToggle::SetIsOn(bool on, bool notify) {
    if (!on && isOn_) {
        // The group's only active toggle refuses to go off, so clicking it again changes nothing.
        if (auto* g = group_.get(); g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
    }
    Apply(on, notify);
    if (on)
        if (auto* g = group_.get()) g->NotifyOn(this);
}

void UIToggle::Click() {
    if (!interactable || !enabled()) return;
    const long before = Audio::SoundRequests();
    SetIsOn(!isOn_);
    // An unchanged request count means no listener asked for a sound during the click.
    if (!clickSound.empty() && Audio::SoundRequests() == before) Audio::PlaySound(clickSound, 1);
}

void UIToggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (auto* g = graphic.get()) g->SetActive(on);
    if (!notify) return;
    // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
    auto listeners = onValueChanged;
    for (auto& fn : listeners)
        if (fn) fn(on);
}

}  // namespace engine
