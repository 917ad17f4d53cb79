#pragma once
// Pointer, touches and wheel for the current frame, fed from SDL events in a window or by
// the automation driver in headless runs. Positions are screen pixels, y down.
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    enum Phase { Began, Moved, Stationary, Ended } phase = Began;
};

class Input {
  public:
    static Vec2 mousePosition() { return state().pointer; }
    // Button 0 is the primary (left mouse or first finger).
    static bool GetMouseButtonDown(int b = 0) { return b == 0 && state().down; }
    static bool GetMouseButton(int b = 0) { return b == 0 && state().held; }
    static bool GetMouseButtonUp(int b = 0) { return b == 0 && state().up; }
    static float mouseScrollDelta() { return state().wheel; }
    static int touchCount() { return (int)state().touches.size(); }
    static const Touch& GetTouch(int i) { return state().touches.at(i); }

    // Feeding, from the platform loop or the driver --------------------------------
    static void BeginFrame();  // clears this-frame edges
    static void PointerMove(Vec2 p);
    static void PointerDown(Vec2 p);
    static void PointerUp(Vec2 p);
    static void Wheel(float d);
    static void TouchDown(int id, Vec2 p);
    static void TouchMove(int id, Vec2 p);
    static void TouchUp(int id, Vec2 p);
    static void Reset();

  private:
    struct State {
        Vec2 pointer{};
        bool down = false, held = false, up = false;
        float wheel = 0;
        std::vector<Touch> touches;
        std::vector<int> endedIds;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
