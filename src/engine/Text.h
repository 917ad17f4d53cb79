#pragma once
// Text drawn with the system's fonts (found through fontconfig): Latin with accents,
// Arabic shaped right to left, Simplified and Traditional Chinese. Rendered strings are
// textures, cached by their text and style.
#include <string>

#include "Math.h"
#include "Texture.h"

namespace engine {

enum class Script { Auto, Latin, Arabic, ChineseSimplified, ChineseTraditional };
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    Color color{};
    bool bold = false;
    // Which script's font leads; Auto follows the text tables' current language.
    Script script = Script::Auto;
    bool operator==(const TextStyle&) const = default;
};

class TextRenderer {
public:
    // Renders utf8 into a texture. maxWidth > 0 wraps lines at that width (pixels).
    // Empty text yields nullptr. Never throws; a missing font draws nothing.
    static TextureRef Render(const std::string& utf8, const TextStyle& style, int maxWidth = 0,
                             TextAlign align = TextAlign::Left);
    // Size in pixels the text would take, without rendering it.
    static Vec2 Measure(const std::string& utf8, const TextStyle& style, int maxWidth = 0);
    static void ClearCache();
};

}  // namespace engine
