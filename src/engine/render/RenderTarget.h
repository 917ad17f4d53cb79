#pragma once
// Where a frame is drawn: the window, or an off-screen surface for screenshots.
// Coordinates are screen pixels, origin top left, y down.
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

struct DrawParams {
    Rect src{};       // texture pixels; w == 0 draws the whole texture
    Rect dst{};       // screen pixels
    float angle = 0;  // degrees, clockwise on screen, around pivot
    Vec2 pivot{};     // relative to dst's top left, pixels
    bool flipX = false;
    bool flipY = false;
    Color tint{};  // multiplies the texture; alpha fades it
};

class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Starts a frame: once per frame, before anything is drawn.
    virtual void Clear(Color c) = 0;
    virtual void Draw(const Texture& t, const DrawParams& p) = 0;
    virtual void FillRect(Rect dst, Color c) = 0;
    // Restricts drawing to r (screen pixels); nullptr lifts the clip.
    virtual void SetClip(const Rect* r) = 0;
};

}  // namespace engine
