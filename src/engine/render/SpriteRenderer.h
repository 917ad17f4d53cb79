#pragma once
// A picture in the world, drawn by WorldRenderer at its object's position, scale and
// rotation, in the order of sortingOrder.
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    // World units per texture pixel when size is left at 0.
    static inline float pixelsPerUnit = 100;

    TextureRef sprite;
    Vec2 size{};             // world units before the object's scale; 0: from the texture
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom left, at the origin
    Color color{};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    bool visible = true;

    // Size in world units before the object's scale (0 when there is nothing to draw).
    Vec2 DrawSize() const;
    // Drawn this frame: enabled, shown in the hierarchy, visible and with a sprite.
    bool Shown() const;
    // Its picture's name, unless the renderer only carries a WorldText.
    void Describe(nlohmann::ordered_json& out) override;
};

}  // namespace engine
