/*
 * Turns UTF-8 text into textures, sizes or lists of runs, with wrapping, mixed scripts and
 * right-to-left text. Text is decoded and split into paragraphs, Analyse() gives each character a
 * bidi level and a face, Break() cuts lines, and MakeLine() groups characters into measured runs
 * in visual order. LayOut() stacks the lines for Render(), Measure() and Layout() alike, so all
 * three agree on positions. Only Render() draws, and it keeps its textures in a shared cache that
 * drops the least recently used. The fonts are shared and hold shaping state, so each run is
 * configured just before it is measured or drawn.
 */
#include "engine/text/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/fonts/FontLibrary.h"
#include "engine/sdl/SurfaceTexture.h"
#include "engine/text/TextTables.h"

namespace engine {

namespace {

// ---- UTF-8 ------------------------------------------------------------------------------

std::u32string Decode(const std::string& s) {
    // Each character takes at most as many code points as it has bytes, so this reserve is enough
    // for the whole text.
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte tell how many bytes follow: 0xC3 >> 5 is 6, so one more.
        // Minus one marks a byte that cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // The last byte needed must lie inside the string, or a character cut off at the end would
        // read past it.
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            // Each following byte adds six bits: 0xC3 0xA9 starts as 3, then (3 << 6) | 0x29 gives
            // 0xE9, which is é.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Surrogate halves and values past the Unicode range are refused too. Only one byte is
        // skipped, so decoding can pick up again at the next valid start.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);  // a stray byte shows as one replacement character
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of Decode() for the code points in [begin, end); SDL_ttf takes its text as UTF-8.
std::string Encode(const std::u32string& s, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// ---- character classes ------------------------------------------------------------------

bool IsSpace(char32_t c) {
    // These are the characters trimmed from line ends and after which a line may break. Newlines
    // are absent because Paragraphs() has already split on them.
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

bool IsCJK(char32_t c) {
    // Besides ideographs this takes in kana, Hangul syllables and the fullwidth forms. It decides
    // both where lines may break without a space and which script tag a run is shaped with.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsArabic(char32_t c) {
    // Covers the presentation forms as well as the basic letters, so text that arrives already
    // shaped is still tagged as Arabic.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// Punctuation that must not start a line, and brackets that must not end one.
bool NoLineStart(char32_t c) {
    static const std::u32string set = U",.!?:;)]}%，。、！？：；）」』》〉】…・ー々";
    return set.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
    static const std::u32string set = U"([{（「『《〈【";
    return set.find(c) != std::u32string::npos;
}

// ---- layout -----------------------------------------------------------------------------

struct Piece {
    size_t begin = 0, end = 0;  // logical range within the paragraph
    Script face{};
    FriBidiLevel level = 0;
    // Filled in by MakeLine(), in pixels; Draw() and Layout() add it up to place the next run.
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;  // visual order once laid out
    int width = 0;
};

// One explicit paragraph (text between "\n"), with its bidi levels and chosen faces.
struct Paragraph {
    std::u32string text;
    // levels and faces run parallel to text, one entry for each code point, so an index into one
    // is valid in all three.
    std::vector<FriBidiLevel> levels;
    std::vector<Script> faces;
    FriBidiLevel baseLevel = 0;
};

// Does the measuring and line breaking for one style. It stores no text of its own: paragraphs and
// lines are handed from one method to the next.
class Layouter {
  public:
    Layouter(const TextStyle& style, Script lead)
        : lib_(FontLibrary::Instance()), lead_(lead), bold_(style.bold), px_(style.pixelSize) {
        // Line heights need a font that really opens. If the lead script's font does not, the
        // first script in kScripts that has one supplies the metrics, while lead_ still steers
        // direction and face choice.
        metricsFace_ = lead;
        if (!lib_.Font(lead, bold_, px_))
            for (Script s : FontLibrary::kScripts)
                if (lib_.Font(s, bold_, px_)) {
                    metricsFace_ = s;
                    break;
                }
    }

    // When this is false no script has a font at this size, and LayOut() stops before it measures
    // anything.
    bool Usable() const { return px_ > 0 && lib_.Font(metricsFace_, bold_, px_); }

    Paragraph Analyse(std::u32string text) const {
        Paragraph p;
        p.text = std::move(text);
        const size_t n = p.text.size();
        p.levels.assign(n, 0);
        p.faces.assign(n, lead_);
        // Either way the first strong letter decides the paragraph's direction. The weak
        // right-to-left setting matters when there is none: a line of digits alone runs right to
        // left under an Arabic lead and left to right otherwise.
        FriBidiParType base = lead_ == Script::Arabic ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_ON;
        if (n > 0) {
            std::vector<FriBidiChar> chars(p.text.begin(), p.text.end());
            std::vector<FriBidiCharType> types(n);
            std::vector<FriBidiBracketType> brackets(n);
            fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
            fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(),
                                      brackets.data());
            // base goes in as the wish and comes back as the direction found, which baseLevel
            // records below. A zero result means failure, and the text is then treated as left to
            // right throughout.
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                                     static_cast<FriBidiStrIndex>(n), &base,
                                                     p.levels.data()))
                std::fill(p.levels.begin(), p.levels.end(), 0);
            // Letters take the first face that has them; neutrals (spaces, digits, marks)
            // then join a neighbouring run of the same level whose face can draw them, so
            // runs do not fragment at every space.
            std::vector<bool> neutral(n);
            // Letters are settled in a pass of their own, because the next loop looks ahead to the
            // face of the letter that follows.
            for (size_t i = 0; i < n; ++i) {
                neutral[i] = !FRIBIDI_IS_LETTER(types[i]);
                if (!neutral[i]) p.faces[i] = lib_.FaceFor(p.text[i], lead_, bold_, px_);
            }
            for (size_t i = 0; i < n; ++i) {
                if (!neutral[i]) continue;
                char32_t c = p.text[i];
                // Finds the first letter after this stretch of neutrals, or n if there is none.
                size_t next = i + 1;
                while (next < n && neutral[next]) ++next;
                auto fits = [&](size_t j) {
                    return p.levels[j] == p.levels[i] && lib_.Has(p.faces[j], bold_, px_, c);
                };
                // The character before is final by now, even if it is neutral itself, so a face
                // carries along: in "abc 12" the space takes the face of c, then 1 takes that of
                // the space, and 2 that of 1, as long as levels match and the face has the glyph.
                // Failing that, the letter after is tried, then the character before whatever its
                // level, and last a fresh search.
                if (i > 0 && fits(i - 1))
                    p.faces[i] = p.faces[i - 1];
                else if (next < n && fits(next))
                    p.faces[i] = p.faces[next];
                else if (i > 0 && lib_.Has(p.faces[i - 1], bold_, px_, c))
                    p.faces[i] = p.faces[i - 1];
                else
                    p.faces[i] = lib_.FaceFor(c, lead_, bold_, px_);
            }
        }
        p.baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;
        return p;
    }

    // Splits a paragraph into lines no wider than maxWidth (when it is positive).
    std::vector<Line> Break(const Paragraph& p, int maxWidth) const {
        const size_t n = p.text.size();
        std::vector<std::pair<size_t, size_t>> ranges;
        // Without a limit the paragraph is one line. An empty paragraph also gives one line, so a
        // blank line keeps its height.
        if (maxWidth <= 0 || n == 0) {
            ranges.push_back({0, n});
        } else {
            size_t start = 0;
            while (start < n) {
                size_t best = start;
                size_t firstBreak = n;
                // Tries each allowed break in turn and keeps the last that fits. In "ab cd ef" the
                // candidates are 3, 6 and 8; if "ab cd" fits but the whole does not, best ends at
                // 6 and the next line starts at the e.
                for (size_t b = start + 1; b <= n; ++b) {
                    if (b < n && !CanBreak(p.text, b)) continue;
                    // The paragraph's end always counts as a break, so firstBreak is set on the
                    // first candidate and is greater than start. That keeps the outer loop moving
                    // even when nothing fits.
                    if (firstBreak == n) firstBreak = b;
                    if (Width(p, start, b) > maxWidth) break;
                    best = b;
                }
                // A word wider than the line stays whole and sticks out: the caller
                // sees the overflow in the measured width and shrinks the text.
                if (best == start) best = firstBreak;
                ranges.push_back({start, best});
                start = best;
                while (start < n && IsSpace(p.text[start])) ++start;
            }
        }
        std::vector<Line> lines;
        // Trailing spaces are cut here so they do not push centred or right-aligned lines off
        // their place. A line of nothing but spaces becomes empty but is still kept as a line.
        for (auto [a, b] : ranges) {
            while (b > a && IsSpace(p.text[b - 1])) --b;
            lines.push_back(MakeLine(p, a, b));
        }
        return lines;
    }

    // Prepares a font to shape one run; fonts carry this state between calls.
    TTF_Font* Configure(const Paragraph& p, const Piece& piece) const {
        // Call this right before measuring or drawing a run: another run with the same face may
        // have left the font set to a different script or direction. Returns null if the face has
        // no font.
        TTF_Font* font = lib_.Font(piece.face, bold_, px_);
        if (!font) return nullptr;
        const char* script = "Latn";
        // One Arabic letter settles the script for the run, while a CJK character only replaces
        // the Latin default and the search goes on.
        for (size_t i = piece.begin; i < piece.end; ++i) {
            if (IsArabic(p.text[i])) {
                script = "Arab";
                break;
            }
            if (IsCJK(p.text[i])) script = "Hani";
        }
        TTF_SetFontScriptName(font, script);
        // Odd bidi levels are right to left by definition.
        TTF_SetFontDirection(font, piece.level & 1 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        return font;
    }

    // Vertical metrics of a line: the tallest of the fonts it uses (the lead one at least).
    void Metrics(const Line& line, int& ascent, int& advance) const {
        int descent = 0, skip = 0;
        // Starts from metricsFace_, so an empty line, or one in a smaller face, is as tall as the
        // rest.
        FaceMetrics(metricsFace_, ascent, descent, skip);
        for (const Piece& piece : line.pieces) {
            int a = 0, d = 0, k = 0;
            if (!FaceMetrics(piece.face, a, d, k)) continue;
            ascent = std::max(ascent, a);
            descent = std::max(descent, d);
        }
        // Other faces raise ascent and descent but not skip. With ascent 20, descent 6 and skip 24
        // the line advances 26, so tall glyphs do not run into the next line.
        advance = std::max(skip, ascent + descent);
    }

    // The Arabic face declares room for stacked marks, a line box about twice its size. The
    // game's texts carry single marks at most, which fit under the Latin ascent, and its deep
    // letters within 7/4 of the Latin descent: an Arabic line gets that box, so its labels
    // read at the size of their neighbours instead of shrinking to fit.
    bool FaceMetrics(Script face, int& ascent, int& descent, int& skip) const {
        TTF_Font* f = lib_.Font(face, bold_, px_);
        if (!f) return false;
        ascent = TTF_FontAscent(f);
        // SDL_ttf reports the descent as a negative number; it is kept positive here so that it
        // can be added to the ascent.
        descent = -TTF_FontDescent(f);
        skip = TTF_FontLineSkip(f);
        TTF_Font* latin = face == Script::Arabic ? lib_.Font(Script::Latin, bold_, px_) : nullptr;
        // If no Latin font opens, the Arabic face keeps its own numbers.
        if (latin) {
            ascent = std::min(ascent, TTF_FontAscent(latin));
            // With a Latin descent of 8 the limit is 8 * 7 / 4 = 14. The min means a face that is
            // already smaller is never enlarged.
            descent = std::min(descent, -TTF_FontDescent(latin) * 7 / 4);
            skip = std::min(skip, TTF_FontLineSkip(latin) * 5 / 4);
        }
        return true;
    }

  private:
    // Tells whether a line may end just before index i. Both t[i - 1] and t[i] are read, so i must
    // be above zero and below the length.
    static bool CanBreak(const std::u32string& t, size_t i) {
        char32_t prev = t[i - 1], cur = t[i];
        // The break comes after the last of several spaces, which leaves them at the end of the
        // line, where they are trimmed.
        if (IsSpace(prev) && !IsSpace(cur)) return true;
        // Next to a CJK character no space is needed, but punctuation holds: a line can break
        // between two ideographs, not before 。 and not after （.
        if ((IsCJK(prev) || IsCJK(cur)) && !IsSpace(cur) && !NoLineStart(cur) && !NoLineEnd(prev))
            return true;
        return false;
    }

    int Width(const Paragraph& p, size_t a, size_t b) const {
        while (b > a && IsSpace(p.text[b - 1])) --b;
        // Builds the whole line for each candidate, since the width depends on how its runs are
        // split and shaped. Trailing spaces do not count, so they cannot force a word onto the
        // next line.
        return MakeLine(p, a, b).width;
    }

    int Measure(const Paragraph& p, const Piece& piece) const {
        // A run that cannot be measured, for want of a font or through an SDL_ttf error, counts as
        // zero wide and the layout carries on.
        TTF_Font* font = Configure(p, piece);
        if (!font) return 0;
        int w = 0, h = 0;
        std::string utf8 = Encode(p.text, piece.begin, piece.end);
        if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Splits [a, b) into runs of one level and one face, measures them and puts them in
    // visual order (highest levels reversed first).
    Line MakeLine(const Paragraph& p, size_t a, size_t b) const {
        Line line;
        for (size_t i = a; i < b;) {
            // A run goes on while both level and face stay the same, as SDL_ttf shapes a string
            // with one font and one direction.
            size_t j = i + 1;
            while (j < b && p.levels[j] == p.levels[i] && p.faces[j] == p.faces[i]) ++j;
            Piece piece{i, j, p.faces[i], p.levels[i], 0};
            piece.width = Measure(p, piece);
            line.width += piece.width;
            line.pieces.push_back(piece);
            i = j;
        }
        if (line.pieces.empty()) return line;
        FriBidiLevel top = 0, lowestOdd = 255;
        for (const Piece& piece : line.pieces) {
            top = std::max(top, piece.level);
            if (piece.level & 1) lowestOdd = std::min(lowestOdd, piece.level);
        }
        auto& v = line.pieces;
        // From the highest level down, every stretch of pieces at or above the level is reversed.
        // Pieces A B C D with levels 0 1 2 1 stay as they are at level 2, where C stands alone,
        // and become A D C B at level 1. Whole pieces move here; the letters inside one are
        // ordered by the direction set in Configure().
        for (int level = top; level >= lowestOdd && level > 0; --level) {
            for (size_t i = 0; i < v.size();) {
                if (v[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < v.size() && v[j].level >= level) ++j;
                std::reverse(v.begin() + i, v.begin() + j);
                i = j;
            }
        }
        return line;
    }

    FontLibrary& lib_;
    Script lead_;
    // Differs from lead_ only when the lead script has no font at this size.
    Script metricsFace_;
    bool bold_;
    int px_;
};

Script Resolve(Script s) {
    // Auto follows the game's current language, so the result can change from one call to the
    // next.
    return s == Script::Auto ? TextTables::ScriptOf(TextTables::Language()) : s;
}

std::vector<std::u32string> Paragraphs(const std::string& utf8) {
    // Starts with one paragraph, so text without a newline still gives one, and "a\n\nb" gives
    // three with an empty one in the middle. Carriage returns are dropped, which makes "\r\n" a
    // single break.
    std::vector<std::u32string> out(1);
    for (char32_t c : Decode(utf8)) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back().push_back(c);
    }
    return out;
}

// total is the width of the widest line, not the wrapping limit: a 60 pixel line centred in 100
// starts at 20, and the widest line starts at 0 in every alignment.
int AlignOffset(TextAlign align, int total, int width) {
    switch (align) {
        case TextAlign::Center:
            return (total - width) / 2;
        case TextAlign::Right:
            return total - width;
        case TextAlign::Left:
            break;
    }
    return 0;
}

// The whole text laid out: every line's runs with their paragraph and vertical place.
struct Laid {
    struct Row {
        // Points into paragraphs below, so that vector must not grow or be replaced once rows
        // exist.
        const Paragraph* paragraph;
        Line line;
        int top = 0, ascent = 0;
    };
    std::vector<Paragraph> paragraphs;
    std::vector<Row> rows;
    int width = 0, height = 0;
};

bool LayOut(const Layouter& layouter, const std::string& utf8, int maxWidth, Laid& out) {
    if (!layouter.Usable()) return false;
    // All paragraphs are stored before the first row is made: a later push_back could move them
    // and leave the rows' pointers dangling.
    for (auto& text : Paragraphs(utf8)) out.paragraphs.push_back(layouter.Analyse(std::move(text)));
    for (const Paragraph& p : out.paragraphs) {
        for (Line& line : layouter.Break(p, maxWidth)) {
            // The height so far is the top of the new row; only afterwards is the row's own
            // advance added.
            Laid::Row row{&p, std::move(line), out.height, 0};
            int advance = 0;
            layouter.Metrics(row.line, row.ascent, advance);
            out.height += advance;
            out.width = std::max(out.width, row.line.width);
            out.rows.push_back(std::move(row));
        }
    }
    return true;
}

uint8_t Byte(float v) {
    // Adding a half rounds to the nearest step: 0.5 gives 128.
    return static_cast<uint8_t>(Clamp(v, 0, 1) * 255.f + 0.5f);
}

// Copies a run's coverage into the text surface: the colour is uniform, so only alpha is
// combined (max), which keeps antialiased edges free of dark fringes where runs touch.
void Stamp(SDL_Surface* dst, SDL_Surface* src, int x, int y, SDL_Color color) {
    // Brings the glyphs into the destination's format, so alpha is the fourth byte of each pixel
    // in both.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int sy = 0; sy < s->h; ++sy) {
        int dy = y + sy;
        // Parts outside the surface are skipped. This does happen: an Arabic face may reach higher
        // than the ascent its row was given, which puts the top of its image above the first row.
        if (dy < 0 || dy >= dst->h) continue;
        const uint8_t* in = static_cast<const uint8_t*>(s->pixels) + sy * s->pitch;
        uint8_t* out = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < s->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            // Scales coverage by the text's own alpha, with 127 added to round: coverage 200 at
            // alpha 128 gives 25727 / 255 = 100.
            uint8_t a = static_cast<uint8_t>((in[sx * 4 + 3] * color.a + 127) / 255);
            uint8_t* px = out + dx * 4;
            px[0] = color.r;
            px[1] = color.g;
            px[2] = color.b;
            px[3] = std::max(px[3], a);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

TextureRef Draw(const Layouter& layouter, const Laid& laid, const TextStyle& style, TextAlign align,
                const std::string& name) {
    // Text of nothing but spaces ends here, as trimming leaves its lines with no width.
    if (laid.width <= 0 || laid.height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, laid.width, laid.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    SDL_Color color{Byte(style.color.r), Byte(style.color.g), Byte(style.color.b),
                    Byte(style.color.a)};
    for (const auto& row : laid.rows) {
        int x = AlignOffset(align, laid.width, row.line.width);
        for (const Piece& piece : row.line.pieces) {
            TTF_Font* font = layouter.Configure(*row.paragraph, piece);
            std::string utf8 = Encode(row.paragraph->text, piece.begin, piece.end);
            // Drawn in opaque white because only the alpha is used; Stamp() puts in the real
            // colour.
            SDL_Surface* run =
                font ? TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})
                     : nullptr;
            if (run) {
                // Lines the runs up on one baseline: with a row ascent of 20, a font of ascent 15
                // starts 5 pixels below the row's top.
                Stamp(surface, run, x, row.top + row.ascent - TTF_FontAscent(font), color);
                SDL_FreeSurface(run);
            }
            // Advances by the measured width even if the run could not be drawn, so the runs after
            // it keep the places that Layout() reports.
            x += piece.width;
        }
    }
    // Hands the surface over, so it is not freed here.
    return SurfaceTexture::FromSurface(surface, name);
}

// ---- cache ------------------------------------------------------------------------------

class TextureCache {
  public:
    // A hit moves to the front of order_, which is what makes the back the least recently used.
    TextureRef Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        // splice relinks the node without copying it, so the iterator stored in index_ stays
        // valid.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }
    // Meant for a key that Find() has just missed; nothing here looks for an entry that already
    // has it.
    void Put(const std::string& key, TextureRef texture) {
        order_.emplace_front(key, std::move(texture));
        index_[key] = order_.begin();
        while (order_.size() > TextRenderer::kCacheCapacity) {
            // The index entry goes first, because its key is read from the node that pop_back()
            // destroys.
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }
    void Clear() {
        index_.clear();
        order_.clear();
    }
    size_t Size() const { return order_.size(); }

  private:
    std::list<std::pair<std::string, TextureRef>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextureRef>>::iterator> index_;
};

TextureCache& Cache() {
    static TextureCache cache;
    return cache;
}

std::string CacheKey(const std::string& utf8, const TextStyle& s, Script lead, int maxWidth,
                     TextAlign align) {
    std::string key = utf8;
    key += '\0';
    // Everything that changes the picture must be in this list, or two different requests would
    // share a texture. Colours go in as bytes, so shades that would be drawn alike share an entry.
    // The block has a fixed size at the end of the key, so text and fields cannot be confused.
    int fields[] = {s.pixelSize,
                    Byte(s.color.r),
                    Byte(s.color.g),
                    Byte(s.color.b),
                    Byte(s.color.a),
                    s.bold,
                    static_cast<int>(lead),
                    maxWidth,
                    static_cast<int>(align)};
    key.append(reinterpret_cast<const char*>(fields), sizeof(fields));
    return key;
}

}  // namespace

TextureRef TextRenderer::Render(const std::string& utf8, const TextStyle& style, int maxWidth,
                                TextAlign align) {
    if (utf8.empty()) return nullptr;
    // Resolved before the key is built, so after a change of language an Auto text whose script
    // differs misses the old entry and is laid out anew.
    Script lead = Resolve(style.script);
    std::string key = CacheKey(utf8, style, lead, maxWidth, align);
    if (TextureRef hit = Cache().Find(key)) return hit;
    Layouter layouter(style, lead);
    Laid laid;
    if (!LayOut(layouter, utf8, maxWidth, laid)) return nullptr;
    TextureRef texture = Draw(layouter, laid, style, align, "text:" + utf8.substr(0, 32));
    // Failures are not cached, so the same text is tried again on the next call.
    if (texture) Cache().Put(key, texture);
    return texture;
}

Vec2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style, int maxWidth) {
    if (utf8.empty()) return {};
    Layouter layouter(style, Resolve(style.script));
    Laid laid;
    // Runs the full layout without drawing. The width can exceed maxWidth when a single word does
    // not fit, and a size of zero means empty text or no font.
    if (!LayOut(layouter, utf8, maxWidth, laid)) return {};
    return {static_cast<float>(laid.width), static_cast<float>(laid.height)};
}

std::vector<TextRun> TextRenderer::Layout(const std::string& utf8, const TextStyle& style,
                                          int maxWidth, TextAlign align) {
    std::vector<TextRun> runs;
    if (utf8.empty()) return runs;
    Layouter layouter(style, Resolve(style.script));
    Laid laid;
    if (!LayOut(layouter, utf8, maxWidth, laid)) return runs;
    // Walks rows and runs as Draw() does, so x matches the drawn picture. Runs come in visual
    // order, while the text inside each stays in logical order.
    for (size_t r = 0; r < laid.rows.size(); ++r) {
        const auto& row = laid.rows[r];
        int x = AlignOffset(align, laid.width, row.line.width);
        for (const Piece& piece : row.line.pieces) {
            runs.push_back({Encode(row.paragraph->text, piece.begin, piece.end), piece.face,
                            (piece.level & 1) != 0, static_cast<int>(r), x, piece.width});
            x += piece.width;
        }
    }
    return runs;
}

std::vector<uint8_t> TextRenderer::Pixels(const TextureRef& texture) {
    auto* st = dynamic_cast<SurfaceTexture*>(texture.get());
    // Surface() may have to decode the pixels first; a texture of another kind or one without
    // pixels gives an empty result.
    SDL_Surface* s = st ? st->Surface() : nullptr;
    if (!s) return {};
    std::vector<uint8_t> out(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because SDL may pad rows, making pitch larger than w * 4, while the result
    // is packed tight.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    return out;
}

bool TextRenderer::FontsAvailable() {
    return FontLibrary::Instance().Available();
}

void TextRenderer::ClearCache() {
    Cache().Clear();
}

size_t TextRenderer::CacheSize() {
    return Cache().Size();
}

}  // namespace engine
