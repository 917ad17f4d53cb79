#pragma once
// The loading screen: erases the saved state of a player who never finished the tutorial
// (all but the language choice), shows one of its loading animations, fills the bar for
// two seconds and opens the game scene.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIProgressBar.h"

namespace pond {

class UILoading : public engine::Component {
  public:
    engine::Ref<engine::UIProgressBar> slider;
    std::vector<engine::Ref<engine::Object>> aniList;

    void Start() override {
        IsGuide();
        Loading();
    }
    void IsGuide();
    void Loading();
};

}  // namespace pond
