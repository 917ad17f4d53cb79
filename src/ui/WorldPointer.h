#pragma once
// The primary pointer as the world input sees it: the mouse, or the first finger when no
// mouse button is in use. Positions are screen pixels, y down.
#include "engine/scene/Math.h"

namespace pond {

class WorldPointer {
  public:
    static bool Down();  // went down this frame
    static bool Held();  // is down (also in the frame it went down)
    static bool Up();    // came up this frame
    static engine::Vec2 Position();
    // The pointer is over an element of the interface that takes hits.
    static bool OverUI();

  private:
    static bool TouchIsPrimary();
};

}  // namespace pond
