#pragma once
// Text standing in the world (the figure on the income box): rendered with the font stack
// into the SpriteRenderer of the same object, again only when the text or style changes.
#include <string>

#include "engine/scene/Component.h"
#include "engine/text/Text.h"

namespace engine {

class WorldText : public Component {
  public:
    int pixelSize = 40;  // at 100 pixels a world unit
    Color color{};
    bool bold = true;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void Describe(nlohmann::ordered_json& out) override;
    void Awake() override { Refresh(); }

  private:
    void Refresh();
    std::string text_;
};

}  // namespace engine
