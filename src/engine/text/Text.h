#pragma once
// Text drawn with the system's fonts (found through fontconfig): Latin with accents,
// Arabic shaped right to left, Simplified and Traditional Chinese. Rendered strings are
// textures, cached by their text and style.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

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

// One piece of a laid-out line: consecutive characters drawn with one font in one
// direction. Exposed so tests and tools can see how a string was split.
struct TextRun {
    std::string utf8;      // the run's characters in logical (reading) order
    Script face{};         // the script whose font draws it
    bool rtl = false;      // shaped right to left
    int line = 0;          // 0-based line index
    int x = 0, width = 0;  // horizontal place in the rendered texture, pixels
};

// Draws strings with the system fonts: splits mixed-direction text into runs (bidi),
// picks per run a font that has its glyphs, wraps and aligns lines, and keeps the most
// recently used textures.
class TextRenderer {
  public:
    // Renders utf8 into a texture. maxWidth > 0 wraps lines at that width (pixels).
    // Empty text yields nullptr. Never throws; a missing font draws nothing. The texture is
    // as wide as the widest line; align places the other lines within that width.
    static TextureRef Render(const std::string& utf8, const TextStyle& style, int maxWidth = 0,
                             TextAlign align = TextAlign::Left);
    // Size in pixels the text would take, without rendering it.
    static Vec2 Measure(const std::string& utf8, const TextStyle& style, int maxWidth = 0);
    // The runs Render would draw, in visual order within each line.
    static std::vector<TextRun> Layout(const std::string& utf8, const TextStyle& style,
                                       int maxWidth = 0, TextAlign align = TextAlign::Left);
    // A copy of a rendered text texture's pixels, RGBA8 row after row (4 * w * h bytes);
    // empty for a null texture. Lets tests and tools look at text without platform headers.
    static std::vector<uint8_t> Pixels(const TextureRef& texture);
    // True when at least one system font was found; without one nothing is drawn.
    static bool FontsAvailable();
    static void ClearCache();
    static size_t CacheSize();
    static constexpr size_t kCacheCapacity = 512;
};

}  // namespace engine
