#include "engine/ui/UIButton.h"

#include "engine/scene/DebugState.h"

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

void UIButton::Describe(nlohmann::ordered_json& out) {
    out["interactable"] = interactable;
}

}  // namespace engine
