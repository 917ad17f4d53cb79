#pragma once
// The interface's pointer handling: the hit test (top-most element first, honouring the
// clips of scrolling lists and canvas order) and the routing of presses, releases, drags
// and the wheel to buttons, toggles and scrolling lists. Process runs once a frame, before
// the scene's Update.
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;

class UIEventSystem {
  public:
    // Every shown element under screenPx that takes hits, top-most first.
    static std::vector<Object*> RaycastAll(Vec2 screenPx);
    static std::vector<Object*> RaycastAll(const Scene& scene, Vec2 screenPx);
    // True when the pointer is over any element that takes hits.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(const Scene& scene);
    // Reads this frame's pointer edges and wheel from Input and dispatches them.
    static void Process();
    static void Process(Scene& scene);
    // Forgets a press in progress (scene changes, tests).
    static void Reset();
    // The object that took the current press, if the pointer is held over the interface.
    static Object* PressedObject();

    // Screen pixels the pointer must travel before a press inside a list becomes a drag.
    static inline float dragThreshold = 12;
};

}  // namespace engine
