#include "engine/ui/UIButton.h"

namespace engine {

void UIButton::Click() {
    if (!interactable || !enabled()) return;
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

Color UIButton::GraphicTint() const {
    return pressed_ && interactable ? pressedTint : Color{};
}

}  // namespace engine
