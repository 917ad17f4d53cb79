#pragma once
// Interface text: a literal string or a text-table key that follows the current language,
// drawn inside the element's rectangle with a size, colour, alignment, wrapping and an
// optional shrink to fit.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"

namespace engine {

class RenderTarget;

class UILabel : public Component {
  public:
    int fontSize = 40;  // canvas units
    Color color{};
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;      // wrap lines at the rectangle's width
    bool bestFit = false;  // shrink (down to FloorSize()) until the text fits
    int minFontSize = 12;
    // Best fit never goes below this share of the font size: smaller is unreadable.
    static constexpr float kFitFloor = 0.5f;
    bool raycastTarget = false;

    void SetText(std::string text);
    void SetKey(std::string key);
    // Text the game makes (a record's name in the current language), made again whenever
    // the language changes, as a key is looked up again.
    void SetSource(std::function<std::string()> source);
    const std::string& Key() const { return key_; }
    // The shown text; a keyed label re-reads its key when the language has changed.
    const std::string& Text();
    // The font size used after best fit for the current rectangle, canvas units.
    int ResolvedFontSize(Vec2 rectSize);
    // The smallest size best fit may choose.
    int FloorSize() const;
    // True when the text at its resolved size lies inside a rectangle of rectSize. Text
    // that does not is still drawn inside, squeezed.
    bool Fits(Vec2 rectSize);

    void Update() override { Text(); }
    void Describe(nlohmann::ordered_json& out) override;
    void Draw(RenderTarget& target, const Canvas::Element& e, Color tint);

    // How labels reach the font stack and the text tables. The program points these at
    // TextRenderer and TextTables at start; tests replace them.
    static inline std::function<TextureRef(const std::string&, const TextStyle&, int maxWidth,
                                           TextAlign)>
        renderHook;
    static inline std::function<Vec2(const std::string&, const TextStyle&, int maxWidth)>
        measureHook;
    static inline std::function<std::string(const std::string& key)> lookupHook;
    static inline std::function<int()> versionHook;

  private:
    std::string text_;
    std::string key_;
    std::function<std::string()> source_;
    int version_ = -1;
    // The last rendering, kept while its inputs stay the same.
    TextureRef texture_;
    std::string renderedText_;
    TextStyle renderedStyle_;
    int renderedWidth_ = -1;
    TextAlign renderedAlign_ = TextAlign::Left;
    // The last best fit.
    std::string fitText_;
    Vec2 fitRect_{-1, -1};
    int fitBase_ = -1, fitSize_ = 0;
};

}  // namespace engine
