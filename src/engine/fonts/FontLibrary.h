#pragma once
// Engine-internal: the system fonts that text is drawn with, found through fontconfig (one
// face per script, regular and bold) and opened lazily per pixel size.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/text/Text.h"

// SDL_ttf's handle, declared here so that this header does not need the platform headers.
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
  public:
    // The scripts that have a face of their own, in fallback order.
    static constexpr std::array<Script, 4> kScripts = {
        Script::Latin, Script::Arabic, Script::ChineseSimplified, Script::ChineseTraditional};

    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // True when at least one face was found.
    bool Available() const;
    bool HasFace(Script script) const;
    // Where a script's face lives, for diagnostics; empty when it was not found.
    std::string FacePath(Script script, bool bold) const;

    // The font for a script at a pixel size, opened on first use; null when the script
    // has no face or it failed to open. Script::Auto is not accepted here.
    TTF_Font* Font(Script script, bool bold, int pixelSize);
    // The script whose face should draw cp: lead when its face has the glyph, otherwise
    // the first face (in fallback order) that has it, otherwise lead again (a box beats
    // dropping the character). Returns Auto when no face exists at all.
    Script FaceFor(uint32_t cp, Script lead, bool bold, int pixelSize);
    bool Has(Script script, bool bold, int pixelSize, uint32_t cp);

  private:
    struct Face {
        std::string file;
        int index = 0;
        bool syntheticBold = false;  // the bold slot reuses the regular file
    };
    FontLibrary();
    void Discover();
    const Face* FaceOf(Script script, bool bold) const;

    std::map<std::pair<Script, bool>, Face> faces_;
    std::map<std::tuple<Script, bool, int>, TTF_Font*> open_;
    bool ttfReady_ = false;
};

}  // namespace engine
