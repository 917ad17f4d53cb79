#pragma once
// A bar showing a value from 0 to 1 through the fill amount of a picture.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIImage.h"

namespace engine {

class UIProgressBar : public Component {
  public:
    Ref<UIImage> fill;

    float Value() const { return value_; }
    void Describe(nlohmann::ordered_json& out) override;
    // Clamps to 0..1 and moves the fill.
    void SetValue(float v);
    void Awake() override { SetValue(value_); }

  private:
    float value_ = 0;
};

}  // namespace engine
