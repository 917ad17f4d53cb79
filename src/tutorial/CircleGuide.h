#pragma once
// The round hole of the tutorial mask: it passes through the target's corners.
#include "tutorial/GuideBase.h"

namespace pond {

class CircleGuide : public GuideBase {
  public:
    float r = 0;       // the final radius
    float scaleR = 0;  // the radius the hole starts at

    using GuideBase::Guide;
    void Guide(engine::Object* canvas, engine::Object* target, TranslateType type,
               float time) override;
    void Guide(engine::Object* canvas, engine::Object* target, float scale, float time,
               TranslateType type, float moveTime) override;

  protected:
    void ScaleTo(float t) override;
};

}  // namespace pond
