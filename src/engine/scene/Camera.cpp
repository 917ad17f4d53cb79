/*
 * Picks the current camera, fits the game's column into the window and converts points between
 * world, screen and viewport. The conversions share UnitsPerPixel and the static screen size, so a
 * call to FitWindow changes the results for all cameras at once.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::main() {
    Scene* s = SceneManager::Current();
    if (!s) return nullptr;
    for (auto* c : s->FindAll<Camera>())
        if (c->enabled() && c->GetObject()->ActiveInHierarchy()) return c;
    return nullptr;
}

void Camera::FitWindow(int w, int h) {
    windowWidth = w;
    windowHeight = h;
    // In a 1600 by 1000 window with maxAspect 0.75 the column is 750 pixels wide and screenLeft
    // becomes (1600 - 750) / 2 = 425.
    int column = std::min(w, (int)std::lround(h * maxAspect));
    screenWidth = std::max(column, 1);
    screenHeight = h;
    screenLeft = (w - screenWidth) / 2;
}

Vec2 Camera::Center() const {
    return GetObject()->Position().xy();
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec2 c = Center();
    float upp = UnitsPerPixel();
    return {(w.x - c.x) / upp + screenWidth / 2.f, screenHeight / 2.f - (w.y - c.y) / upp, w.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec2 c = Center();
    float upp = UnitsPerPixel();
    // Undoes WorldToScreenPoint for x and y; the z passed in is dropped and comes back as 0.
    return {c.x + (s.x - screenWidth / 2.f) * upp, c.y + (screenHeight / 2.f - s.y) * upp, 0};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 s = WorldToScreenPoint(w);
    return {s.x / screenWidth, 1 - s.y / screenHeight, w.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return ScreenToWorldPoint({v.x * screenWidth, (1 - v.y) * screenHeight, 0});
}

Rect Camera::WorldView() const {
    float h = 2 * orthographicSize, w = h * Aspect();
    Vec2 c = Center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
