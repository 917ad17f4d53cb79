#pragma once
// Draws the game's screen into a column of a wider target: everything is shifted by the
// column's left edge and clipped to it, and the target's size reads as the column's.
#include "engine/render/RenderTarget.h"

namespace engine {

class ColumnTarget : public RenderTarget {
  public:
    ColumnTarget(RenderTarget& inner, int left, int width)
        : inner_(inner), left_(left), width_(width) {}

    int Width() const override { return width_; }
    int Height() const override { return inner_.Height(); }
    // The inner target was cleared for the frame already: this only paints the column.
    void Clear(Color c) override;
    void Draw(const Texture& t, const DrawParams& p) override;
    void FillRect(Rect dst, Color c) override;
    void SetClip(const Rect* r) override;

  private:
    Rect Column() const;
    RenderTarget& inner_;
    int left_, width_;
};

}  // namespace engine
