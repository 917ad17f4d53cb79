/*
 * Finds a regular and a bold face for each script through fontconfig when the single library is
 * first used, then opens them with SDL_ttf as sizes are asked for. Discover fills faces_ once;
 * Font turns a face and a size into a handle kept in open_ until the library ends. FaceFor builds
 * on it, trying scripts until one can draw the character.
 */
#include "engine/fonts/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace engine {

namespace {

struct Request {
    Script script;
    const char* family;  // null: let the language choose
    const char* lang;
    FcChar32 sample;  // a character the face must have to be accepted
};

// fontconfig's best match for "ar" is a Latin-first face, so Arabic asks for its family.
constexpr Request kRequests[] = {
    {Script::Latin, "Noto Sans", "en", 0x00E9},
    {Script::Arabic, "Noto Sans Arabic", "ar", 0x0628},
    {Script::ChineseSimplified, nullptr, "zh-cn", 0x4E2D},
    {Script::ChineseTraditional, nullptr, "zh-tw", 0x9AD4},
};

struct Match {
    std::string file;
    int index = 0;
    int weight = 0;
};

// Fills out only on success. fontconfig answers with its nearest face even when none really fits,
// so the sample character decides whether the match is usable.
bool FindFace(FcConfig* config, const Request& r, bool bold, Match& out) {
    FcPattern* pattern = FcPatternCreate();
    if (r.family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(r.family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(r.lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, r.sample)) {
        // Copied, because file points into match, which is destroyed below.
        out.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &out.weight) != FcResultMatch)
            out.weight = FC_WEIGHT_REGULAR;
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    Discover();
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit; null entries are remembered failures.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

// A script without a regular face gets no entry at all, so HasFace need only look at the regular
// one. A bold match lighter than demibold does not count as bold, and SDL_ttf then thickens the
// regular file instead.
void FontLibrary::Discover() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return;
    for (const Request& r : kRequests) {
        Match regular;
        if (!FindFace(config, r, false, regular)) continue;
        faces_[{r.script, false}] = Face{regular.file, regular.index, false};
        Match bold;
        if (FindFace(config, r, true, bold) && bold.weight >= FC_WEIGHT_DEMIBOLD)
            faces_[{r.script, true}] = Face{bold.file, bold.index, false};
        else
            faces_[{r.script, true}] = Face{regular.file, regular.index, true};
    }
    FcConfigDestroy(config);
}

bool FontLibrary::Available() const {
    return !faces_.empty();
}

bool FontLibrary::HasFace(Script script) const {
    return FaceOf(script, false) != nullptr;
}

const FontLibrary::Face* FontLibrary::FaceOf(Script script, bool bold) const {
    auto it = faces_.find({script, bold});
    return it == faces_.end() ? nullptr : &it->second;
}

std::string FontLibrary::FacePath(Script script, bool bold) const {
    const Face* f = FaceOf(script, bold);
    return f ? f->file + "#" + std::to_string(f->index) : std::string();
}

// The library keeps ownership, so callers must not close the font. Regular and synthetic bold have
// separate keys, so the bold style set on one handle does not reach the other, though both open
// the same file.
TTF_Font* FontLibrary::Font(Script script, bool bold, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(script, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const Face* face = FaceOf(script, bold);
    TTF_Font* font = nullptr;
    if (face) {
        if (!ttfReady_) ttfReady_ = TTF_Init() == 0;
        if (ttfReady_) font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
        if (font && face->syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_[key] = font;  // a failure is remembered too, so it is not retried every frame
    return font;
}

bool FontLibrary::Has(Script script, bool bold, int pixelSize, uint32_t cp) {
    TTF_Font* font = Font(script, bold, pixelSize);
    return font && TTF_GlyphIsProvided32(font, cp);
}

// Each test may open a font at this size, and the search stops at the first hit. With lead Latin
// and an Arabic letter its face lacks, the Arabic face is tried next.
Script FontLibrary::FaceFor(uint32_t cp, Script lead, bool bold, int pixelSize) {
    if (Has(lead, bold, pixelSize, cp)) return lead;
    for (Script s : kScripts)
        if (s != lead && Has(s, bold, pixelSize, cp)) return s;
    if (Font(lead, bold, pixelSize)) return lead;
    // Reached when lead has no usable font: another face that opens can at least draw a box.
    for (Script s : kScripts)
        if (Font(s, bold, pixelSize)) return s;
    return Script::Auto;
}

}  // namespace engine
