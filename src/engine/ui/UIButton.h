#pragma once
// A pressable control: fires its onClick listeners when pressed and released over it.
// Shows a pressed tint while held, and greys itself and its children when not interactable.
// A click whose listeners ask for no sound of their own plays the button's click sound.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class UIButton : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 1};
    std::string clickSound = "Click";  // "" for a silent button

    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    // Runs the listeners (a copy, so a listener may change the list), then the click
    // sound unless they played one; nothing when the button is not interactable.
    void Click();
    bool IsPressed() const { return pressed_; }
    // Set by the event system while the pointer holds the button down over it.
    void SetPressed(bool on) { pressed_ = on && interactable; }
    void Describe(nlohmann::ordered_json& out) override;
    // The tint of the button's own picture in its current state.
    Color GraphicTint() const;

    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
