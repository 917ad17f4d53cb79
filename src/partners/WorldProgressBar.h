#pragma once
// A progress bar drawn in the world (above a partner): a back picture and a fill picture
// that grows from the left edge as the value goes from 0 to 1.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace pond {

class WorldProgressBar : public engine::Component {
  public:
    // The fill picture, on a child object whose left edge sits at the bar's left edge.
    engine::Ref<engine::SpriteRenderer> fill;
    float width = 1;  // world units of the full fill

    float fillAmount() const { return fillAmount_; }
    void Describe(nlohmann::ordered_json& out) override;
    // Clamped to 0..1.
    void SetFillAmount(float f);
    void AddFillAmount(float f) { SetFillAmount(fillAmount_ + f); }

  private:
    void Apply();
    float fillAmount_ = 0;
};

}  // namespace pond
