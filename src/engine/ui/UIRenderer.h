#pragma once
// Draws the interface: every shown canvas of a scene and its images and labels in tree
// order, honouring scale and rotation, fill amounts and the clips of scrolling lists.
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class RenderTarget;
class Scene;

class UIRenderer {
  public:
    static void Draw(const Scene& scene, RenderTarget& target);
    // Draws `local` (pivot space, y up) through toScreen: the texture's src part tinted
    // by c, or a flat rectangle of c when texture is nullptr.
    static void DrawQuad(RenderTarget& target, const Affine& toScreen, Rect local,
                         const Texture* texture, Rect src, Color c);
    // A white pixel, stretched for flat colours that are rotated.
    static const Texture& White();
};

}  // namespace engine
