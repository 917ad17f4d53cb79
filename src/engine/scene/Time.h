#pragma once
// Frame time of the running loop, the same for everything within one frame.
namespace engine {
struct Time {
    static inline float deltaTime = 0;
    static inline double time = 0;  // seconds of frames since the program started
    static inline long frameCount = 0;
    // The window loop keeps to at most this many frames a second.
    static inline int targetFrameRate = 60;
};
}  // namespace engine
