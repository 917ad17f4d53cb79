#pragma once
// The tutorial mask's hole: where it sits and how big it is, and how it glides and
// shrinks onto a new target. CircleGuide and RectGuide give it its shape.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIHoleMask.h"

namespace pond {

enum class GuideType { Rect = 0, Circle = 1 };
enum class TranslateType { Direct = 0, Slow = 1 };

class GuideBase : public engine::Component {
  public:
    engine::Ref<engine::UIHoleMask> material;
    engine::Vec3 center{};  // the hole's final centre, canvas units from the canvas centre
    engine::Ref<engine::Object> target;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vec2, 4> targetCorners{};
    float scaleTimer = 0, scaleTime = 1;
    bool isScaling = false;
    engine::Vec2 startCenter{};
    float centerTimer = 0, centerTime = 1;
    bool isMoving = false;

    void Update() override;
    virtual void Guide(engine::Object* canvas, engine::Object* target, TranslateType type,
                       float time);
    virtual void Guide(engine::Object*, engine::Object*, float, float, TranslateType, float) {}
    // The centre the mask shows now.
    engine::Vec2 Center() const;

    // A target's corners in the canvas's coordinates (from its centre, y up).
    static std::array<engine::Vec2, 4> CornersOf(const engine::Object* canvas,
                                                 const engine::Object* target);

  protected:
    float HalfWidth() const { return (targetCorners[3].x - targetCorners[0].x) / 2; }
    float HalfHeight() const { return (targetCorners[1].y - targetCorners[0].y) / 2; }
    // The shape's size at progress t (0 to 1) of its size animation.
    virtual void ScaleTo(float) {}
    // Starts the size animation; a zero time lands at once.
    void StartScaling(float time);
};

}  // namespace pond
