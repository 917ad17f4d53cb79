#pragma once
// How every window opens and closes: with its sound, scaling its frame in with back-out
// and out with back-in over half a second (at once while the tutorial runs, where a
// panel asks for that), and hiding the panel when the frame has shrunk.
#include "engine/scene/Object.h"

namespace pond::PanelAnim {

// fromZero starts the frame at scale 0; otherwise it grows from where it is.
void Open(engine::Object* panel, engine::Object* win, bool animate = true, bool fromZero = true);
void Close(engine::Object* panel, engine::Object* win, float seconds = 0.5f);

}  // namespace pond::PanelAnim
