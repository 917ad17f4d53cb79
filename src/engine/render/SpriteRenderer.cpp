/*
 * Works out how large a sprite is in world units and whether it is to be drawn at all, which
 * WorldRenderer asks before it places the picture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/WorldText.h"
#include "engine/scene/DebugState.h"

namespace engine {

Vec2 SpriteRenderer::DrawSize() const {
    if (!sprite) return {};
    Vec2 s = size;
    if (s.x <= 0 && s.y <= 0)
        return {sprite->Width() / pixelsPerUnit, sprite->Height() / pixelsPerUnit};
    // One side given: the other follows the texture's aspect ratio.
    if (s.x <= 0 && sprite->Height() > 0) s.x = s.y * sprite->Width() / sprite->Height();
    // With size {2, 0} and a 200 by 100 texture, y becomes 2 * 100 / 200 = 1.
    if (s.y <= 0 && sprite->Width() > 0) s.y = s.x * sprite->Height() / sprite->Width();
    return s;
}

bool SpriteRenderer::Shown() const {
    return visible && sprite && enabled() && GetObject() && GetObject()->ActiveInHierarchy() &&
           !GetObject()->IsDestroying();
}

void SpriteRenderer::Describe(nlohmann::ordered_json& out) {
    if (sprite && !GetObject()->GetComponent<WorldText>()) out["sprite"] = sprite->Name();
}

}  // namespace engine
