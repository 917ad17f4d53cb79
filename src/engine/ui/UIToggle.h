#pragma once
// An on/off control: a click flips it and shows or hides its check graphic. In a
// UIToggleGroup it becomes one of a set where exactly one is on. Like a button, a click
// that makes no sound of its own plays the click sound.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class UIToggleGroup;

class UIToggle : public Component {
  public:
    bool interactable = true;
    Color disabledTint{0.55f, 0.55f, 0.55f, 1};
    // Shown while on, hidden while off.
    Ref<Object> graphic;
    std::vector<std::function<void(bool)>> onValueChanged;
    std::string clickSound = "Click";  // "" for a silent toggle

    bool IsOn() const { return isOn_; }
    // notify=false changes the state without calling the listeners.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(UIToggleGroup* group);
    UIToggleGroup* Group() const { return group_.get(); }
    // What a click does: flips, or stays on inside a group that needs one on.
    void Click();

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class UIToggleGroup;
    void Apply(bool on, bool notify);
    bool isOn_ = false;
    Ref<UIToggleGroup> group_;
};

}  // namespace engine
