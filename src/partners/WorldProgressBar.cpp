/*
 * Keeps a value within 0 to 1 and sizes the fill picture to match.
 */
#include "partners/WorldProgressBar.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DebugState.h"

namespace pond {

void WorldProgressBar::SetFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
    Apply();
}

// A width of 2 at fill 0.25 gives 0.5; at 0 the picture is hidden.
void WorldProgressBar::Apply() {
    auto* sr = fill.get();
    if (!sr) return;
    sr->size = {width * fillAmount_, sr->size.y};
    sr->visible = fillAmount_ > 0;
}

void WorldProgressBar::Describe(nlohmann::ordered_json& out) {
    out["fill"] = engine::DebugState::Round3(fillAmount_);
}

}  // namespace pond
