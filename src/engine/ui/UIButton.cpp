/*
 * Handles a button's click, pressed tint and debug state.
 */
#include "engine/ui/UIButton.h"

#include "engine/platform/Audio.h"
#include "engine/scene/DebugState.h"

namespace engine {

void UIButton::Click() {
    if (!interactable || !enabled()) return;
    auto listeners = onClick;
    // A count taken before the listeners run shows whether any of them requested a sound, even
    // from deep inside other calls.
    const long before = Audio::SoundRequests();
    for (auto& fn : listeners)
        if (fn) fn();
    if (!clickSound.empty() && Audio::SoundRequests() == before) Audio::PlaySound(clickSound, 1);
}

Color UIButton::GraphicTint() const {
    return pressed_ && interactable ? pressedTint : Color{};
}

void UIButton::Describe(nlohmann::ordered_json& out) {
    out["interactable"] = interactable;
}

}  // namespace engine
