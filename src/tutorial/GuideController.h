#pragma once
// The tutorial's darkening mask: picks the hole's shape for each step, hands the target to
// it, and filters taps so that only the target can be touched.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tutorial/GuideBase.h"

namespace pond {

class CircleGuide;
class RectGuide;

class GuideController : public engine::Component {
  public:
    engine::Ref<CircleGuide> circleGuide;
    engine::Ref<RectGuide> rectGuide;
    engine::Ref<engine::UIHoleMask> mask;
    engine::Ref<engine::Object> target;
    GuideType guideType = GuideType::Circle;

    void Awake() override;
    void Guide(engine::Object* target, GuideType type);
    void Guide(engine::Object* canvas, engine::Object* target, GuideType type,
               TranslateType translateType, float time);
    void Guide(engine::Object* canvas, engine::Object* target, GuideType type, float scale,
               float time, TranslateType translateType, float moveTime);
    engine::Vec2 Center() const;

  private:
    GuideBase* Shape() const;
    // Taps pass inside the target only; with no target they all pass.
    void FilterTaps(engine::Object* canvas);
};

}  // namespace pond
