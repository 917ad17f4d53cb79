/*
 * Keeps a rendered picture of the text on the object's SpriteRenderer, adding that component when
 * the object has none.
 */
#include "engine/render/WorldText.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DebugState.h"

namespace engine {

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
}

void WorldText::Refresh() {
    auto* sr = GetObject()->GetComponent<SpriteRenderer>();
    if (!sr) sr = GetObject()->AddComponent<SpriteRenderer>();
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    style.bold = bold;
    sr->sprite = TextRenderer::Render(text_, style);
    // A zero size makes the renderer follow the new texture's own dimensions, so longer text is
    // not squeezed.
    sr->size = {};
}

void WorldText::Describe(nlohmann::ordered_json& out) {
    out["text"] = text_;
}

}  // namespace engine
