#pragma once
// The rectangular hole of the tutorial mask: the target's own rectangle.
#include "tutorial/GuideBase.h"

namespace pond {

class RectGuide : public GuideBase {
  public:
    float width = 0, height = 0;            // final half width and half height
    float scaleWidth = 0, scaleHeight = 0;  // the half sizes the hole starts at

    using GuideBase::Guide;
    void Guide(engine::Object* canvas, engine::Object* target, TranslateType type,
               float time) override;
    void Guide(engine::Object* canvas, engine::Object* target, float scale, float time,
               TranslateType type, float moveTime) override;

  protected:
    void ScaleTo(float t) override;
};

}  // namespace pond
