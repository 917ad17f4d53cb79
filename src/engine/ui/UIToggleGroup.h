#pragma once
// A set of toggles of which exactly one is on (or at most one, with allowSwitchOff).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class UIToggle;

class UIToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    const std::vector<Ref<UIToggle>>& Toggles() const { return toggles_; }
    UIToggle* ActiveToggle() const;
    // Turns every other toggle of the group off.
    void NotifyOn(UIToggle* on);
    // With no toggle on and switching off not allowed, turns the first one on.
    void EnsureValid();

    void Start() override { EnsureValid(); }

  private:
    friend class UIToggle;
    void Add(UIToggle* t);
    void Remove(UIToggle* t);
    std::vector<Ref<UIToggle>> toggles_;
};

}  // namespace engine
