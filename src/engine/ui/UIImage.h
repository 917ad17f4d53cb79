#pragma once
// An interface picture: a texture or a flat colour, optionally filled only in part
// (progress bars, timers).
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class RenderTarget;

class UIImage : public Component {
  public:
    // Horizontal fills left to right, Vertical bottom up, Radial360 clockwise from the top.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    TextureRef sprite;
    Color color{};  // the flat colour, or the tint of the sprite
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;

    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    void Describe(nlohmann::ordered_json& out) override;
    // The part of the element's rectangle (pivot space) the picture covers, after
    // preserveAspect and before filling.
    Rect PictureRect(Rect local) const;
    // Draws through target; clip is the clip in force (screen pixels) or nullptr.
    void Draw(RenderTarget& target, const Canvas::Element& e, Color tint, const Rect* clip) const;

  private:
    void DrawPart(RenderTarget& target, const Affine& m, Rect picture, Rect part, Color c) const;
    void DrawRadial(RenderTarget& target, const Canvas::Element& e, Rect picture, Color c,
                    const Rect* clip) const;
};

}  // namespace engine
