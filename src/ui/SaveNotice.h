#pragma once
// Tells the player, once, what happened to the save: a damaged file set aside and the
// last good copy restored, a fresh start, or a save folder that could not be written.
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"

namespace engine {
template <class T>
class LayoutBinding;
}  // namespace engine

namespace pond {

class SaveNotice : public engine::Component {
  public:
    // Its fields and buttons in data/ui/SaveNotice.json (the notice is the root).
    static const engine::LayoutBinding<SaveNotice>& Binding();
    engine::Ref<engine::Object> box;
    engine::Ref<engine::UILabel> label;
    float showSeconds = 5;
    void Start() override;

  private:
    void Poll();
};

}  // namespace pond
