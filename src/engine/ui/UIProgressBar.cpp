/*
 * Keeps a clamped value and passes it to the linked picture, switching that picture to partial
 * filling; without a picture the value is still stored and reported.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/scene/DebugState.h"

namespace engine {

void UIProgressBar::SetValue(float v) {
    value_ = Clamp01(v);
    if (auto* f = fill.get()) {
        f->filled = true;
        f->SetFillAmount(value_);
    }
}

void UIProgressBar::Describe(nlohmann::ordered_json& out) {
    out["fill"] = DebugState::Round3(value_);
}

}  // namespace engine
