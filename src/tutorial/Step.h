#pragma once
// One step of the tutorial: the event that completes it, what the mask's hole goes
// around, how the hole gets there, and the step's own explanation (its object).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tutorial/GuideBase.h"

namespace pond {

class GuideController;

class Step : public engine::Component {
  public:
    std::string eventName;
    engine::Ref<engine::Object> target;  // none: no hole and no blocking
    // Where the target is found under the canvas when the step starts: rows of lists are
    // named after what they show only once shown.
    std::string targetPath;
    GuideType guideType = GuideType::Circle;
    float scale = 1;
    float scaleTime = 1;
    TranslateType translateType = TranslateType::Direct;
    float tranTime = 1;
    engine::Ref<engine::Object> targetPos;  // placed at the hole's centre, when set
    // The world object the target lies over, when the step is a tap in the world.
    std::string world;

    void Excute(GuideController& guideController, engine::Object* canvas);
    // The hand rides with a gliding hole.
    void LateUpdate() override;

  private:
    engine::Ref<GuideController> controller;
    void PlaceHand();
};

}  // namespace pond
