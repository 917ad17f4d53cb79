#pragma once
// The orthographic camera of a scene: the world point at the screen centre and the half
// height of the view in world units. Converts between world, viewport (0..1, y up) and
// screen points (pixels, y down).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the view height, world units
    Color background = Color::Hex(0x3a6b8c);

    static Camera* main();  // the first enabled camera of the current scene
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    // The game's screen is a column of the window, no wider than maxAspect times its height,
    // in the window's middle; a wider window shows a backdrop either side.
    static inline int windowWidth = 1080, windowHeight = 1920, screenLeft = 0;
    static inline float maxAspect = 0.75f;
    // Sets the window's size and the game's screen inside it.
    static void FitWindow(int width, int height);
    // Keeps a camera centre inside the drag bounds, when the game sets them.
    static inline std::function<Vec2(Vec2)> dragBounds;

    float Aspect() const { return (float)screenWidth / (float)screenHeight; }
    Vec2 Center() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // World units per screen pixel.
    float UnitsPerPixel() const { return 2 * orthographicSize / (float)screenHeight; }
    Rect WorldView() const;  // visible world rectangle
};

}  // namespace engine
