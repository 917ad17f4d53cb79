/*
 * Passes each drawing call to the wider target, moved right by the column's left edge.
 */
#include "engine/render/ColumnTarget.h"

#include "engine/ui/Canvas.h"

namespace engine {

Rect ColumnTarget::Column() const {
    return {(float)left_, 0, (float)width_, (float)inner_.Height()};
}

void ColumnTarget::Clear(Color c) {
    inner_.SetClip(nullptr);
    inner_.FillRect(Column(), c);
    SetClip(nullptr);
}

void ColumnTarget::Draw(const Texture& t, const DrawParams& p) {
    DrawParams q = p;
    q.dst.x += (float)left_;
    inner_.Draw(t, q);
}

void ColumnTarget::FillRect(Rect dst, Color c) {
    dst.x += (float)left_;
    inner_.FillRect(dst, c);
}

void ColumnTarget::SetClip(const Rect* r) {
    Rect clip = Column();
    // With left 100 and width 400, a clip at x 350, 100 wide, moves to 450..550 and is cut to
    // 450..500.
    if (r) clip = Intersect(clip, Rect{r->x + (float)left_, r->y, r->w, r->h});
    inner_.SetClip(&clip);
}

}  // namespace engine
