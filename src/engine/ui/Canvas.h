#pragma once
// The root of an interface: lays its elements out in canvas units at a reference
// resolution and scales them to the screen, matching the width, the height or a blend.
// A nested canvas with overrideSorting draws in its own layer, ordered by sortingOrder.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Scene;

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height; between blends the two (logarithmically).
    float matchWidthOrHeight = 1;
    // Scales so that the whole reference resolution fits the screen, whatever its shape
    // (the smaller of the two scales); the match above is then unused.
    bool fitInside = false;
    bool overrideSorting = false;  // nested canvases only; roots always sort
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // No canvas above this one.
    bool IsRoot() const;
    const Canvas* RootCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The root canvas's size in canvas units.
    Vec2 Size() const;
    // Canvas points are y up from the bottom left; screen points are y down from the top.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Affine CanvasToScreenMatrix() const;

    // One shown element of a canvas, resolved for drawing and hit testing.
    struct Element {
        Object* object = nullptr;
        Affine toScreen;  // pivot space (canvas units, y up) to screen pixels
        Rect local;       // the element's rectangle in pivot space
        bool clipped = false;
        Rect clip;                       // screen pixels; valid when clipped
        Color tint;                      // inherited from greyed (non-interactable) controls
        const Canvas* canvas = nullptr;  // the root canvas
    };
    // Every shown element of every shown canvas of the scene, bottom first: canvases by
    // sortingOrder (ties in tree order), elements in tree order.
    static std::vector<Element> CollectElements(const Scene& scene);
};

// The screen bounding box of a rectangle in pivot space.
Rect ScreenBounds(const Affine& toScreen, Rect local);
// The overlap of two rectangles (empty when they do not meet).
Rect Intersect(Rect a, Rect b);
inline Color operator*(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

}  // namespace engine
