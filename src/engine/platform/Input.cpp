/*
 * Collects pointer, wheel and touch events into one shared state that the game reads during the
 * frame; BeginFrame must run before a frame's events are fed, or it would wipe them.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    auto& s = state();
    s.down = s.up = false;
    s.wheel = 0;
    // An ended touch stays readable for the frame in which it ended and is dropped here.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == Touch::Ended; });
    for (auto& t : s.touches) {
        t.phase = Touch::Stationary;
        t.deltaPosition = {};
    }
}

void Input::PointerMove(Vec2 p) {
    state().pointer = p;
}

void Input::PointerDown(Vec2 p) {
    auto& s = state();
    s.pointer = p;
    s.down = true;
    s.held = true;
}

void Input::PointerUp(Vec2 p) {
    auto& s = state();
    s.pointer = p;
    s.up = true;
    s.held = false;
}

void Input::Wheel(float d) {
    state().wheel += d;
}

void Input::TouchDown(int id, Vec2 p) {
    auto& s = state();
    s.touches.push_back({id, p, {}, Touch::Began});
}

void Input::TouchMove(int id, Vec2 p) {
    for (auto& t : state().touches)
        if (t.id == id) {
            t.deltaPosition = t.deltaPosition + (p - t.position);
            t.position = p;
            // A touch that starts and moves within one frame still reads as Began, so its start is
            // not missed.
            if (t.phase != Touch::Began) t.phase = Touch::Moved;
        }
}

void Input::TouchUp(int id, Vec2 p) {
    for (auto& t : state().touches)
        if (t.id == id) {
            t.position = p;
            t.phase = Touch::Ended;
        }
}

void Input::Reset() {
    state() = State{};
}

}  // namespace engine
