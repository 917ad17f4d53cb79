#pragma once
// Tells the player, once, what happened to the save: a damaged file set aside and the
// last good copy restored, a fresh start, or a save folder that could not be written.
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"

namespace pond {

class SaveNotice : public engine::Component {
  public:
    engine::Ref<engine::Object> box;
    engine::Ref<engine::UILabel> label;
    float showSeconds = 5;
    void Start() override;

  private:
    void Poll();
};

}  // namespace pond
