#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fonts/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/text/TextTables.h"

using namespace engine;

namespace {

TextStyle Style(Script script, int px = 32) {
    TextStyle s;
    s.pixelSize = px;
    s.script = script;
    return s;
}

// A rendered texture's pixels, for looking at ink.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    explicit operator bool() const { return w > 0; }
};

Image Pixels(const TextureRef& t) {
    Image img;
    if (!t) return img;
    img.w = t->Width();
    img.h = t->Height();
    img.rgba = TextRenderer::Pixels(t);
    EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.w) * img.h * 4);
    return img;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Bounding box of the pixels with visible ink between columns x0 and x1; w == 0 when none.
Box Ink(const Image& s, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = s.w;
    int minX = s.w, minY = s.h, maxX = -1, maxY = -1;
    for (int y = 0; y < s.h; ++y)
        for (int x = x0; x < x1; ++x)
            if (s.Alpha(x, y) > 64) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::u32string Utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

float Width(const std::string& text, const TextStyle& style) {
    return TextRenderer::Measure(text, style).x;
}

struct TextFixture : ::testing::Test {
    void SetUp() override {
        TextRenderer::ClearCache();
        ASSERT_TRUE(TextRenderer::FontsAvailable()) << "no system font found through fontconfig";
    }
};

}  // namespace

TEST_F(TextFixture, EveryScriptHasItsOwnFace) {
    auto& lib = FontLibrary::Instance();
    for (Script s : FontLibrary::kScripts) EXPECT_TRUE(lib.HasFace(s)) << static_cast<int>(s);
    // Arabic must come from a face that joins Arabic, not the first Latin face that has it.
    EXPECT_NE(lib.FacePath(Script::Arabic, false).find("Arabic"), std::string::npos)
        << lib.FacePath(Script::Arabic, false);
    EXPECT_NE(lib.FacePath(Script::ChineseSimplified, false),
              lib.FacePath(Script::ChineseTraditional, false));
}

TEST_F(TextFixture, EmptyTextAndUnusableSizesDrawNothing) {
    EXPECT_EQ(TextRenderer::Render("", Style(Script::Latin)), nullptr);
    EXPECT_EQ(TextRenderer::Measure("", Style(Script::Latin)), Vec2());
    EXPECT_TRUE(TextRenderer::Layout("", Style(Script::Latin)).empty());
    EXPECT_EQ(TextRenderer::Render("abc", Style(Script::Latin, 0)), nullptr);
    EXPECT_EQ(TextRenderer::Measure("abc", Style(Script::Latin, -3)), Vec2());
    EXPECT_EQ(TextRenderer::Render("\n", Style(Script::Latin)), nullptr);  // no ink, no width
}

TEST_F(TextFixture, RenderedTextureMatchesMeasureAndColour) {
    TextStyle style = Style(Script::Latin);
    style.color = Color::Hex(0x3366CC, 0.5f);
    TextureRef t = TextRenderer::Render("Pond 42", style);
    ASSERT_NE(t, nullptr);
    Vec2 size = TextRenderer::Measure("Pond 42", style);
    EXPECT_EQ(t->Width(), static_cast<int>(size.x));
    EXPECT_EQ(t->Height(), static_cast<int>(size.y));
    Image s = Pixels(t);
    ASSERT_TRUE(s);
    ASSERT_GT(Ink(s).w, 0);
    int maxAlpha = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const uint8_t* px = s.At(x, y);
            if (px[3] == 0) continue;
            EXPECT_EQ(px[0], 0x33);
            EXPECT_EQ(px[1], 0x66);
            EXPECT_EQ(px[2], 0xCC);
            maxAlpha = std::max<int>(maxAlpha, px[3]);
        }
    EXPECT_EQ(maxAlpha, 128);  // the style's alpha scales full coverage
}

TEST_F(TextFixture, AccentsAreDrawnAboveTheLetter) {
    TextStyle style = Style(Script::Latin, 48);
    for (auto [plain, accented] : {std::pair{"E", "É"}, {"a", "ã"}, {"o", "ô"}}) {
        Box base = Ink(Pixels(TextRenderer::Render(plain, style)));
        Box acc = Ink(Pixels(TextRenderer::Render(accented, style)));
        EXPECT_LT(acc.y, base.y) << accented;
        EXPECT_EQ(acc.y + acc.h, base.y + base.h) << accented;  // same baseline
    }
    auto runs = TextRenderer::Layout("Guardião Olá Começar nº", style);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].face, Script::Latin);
}

TEST_F(TextFixture, ArabicIsShapedAndJoined) {
    TextStyle style = Style(Script::Arabic, 40);
    // Medial forms of a joined word are much narrower than the isolated letters.
    EXPECT_LT(Width("بببب", style), 4 * Width("ب", style) * 0.8f);
    // Lam followed by alef becomes a single ligature, narrower than the two letters apart.
    EXPECT_LT(Width("لا", style), Width("ل", style) + Width("ا", style));
    auto runs = TextRenderer::Layout("حارس البركة", style);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].rtl);
    EXPECT_EQ(runs[0].face, Script::Arabic);
    TextureRef t = TextRenderer::Render("حارس البركة", style);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(Ink(Pixels(t)).w, t->Width() / 2);
}

TEST_F(TextFixture, AnArabicLineIsAboutAsTallAsALatinOneAndKeepsItsLetters) {
    // The Arabic face's own line box is about twice its size, which made Arabic labels
    // shrink to half the size of their neighbours.
    TextStyle arabic = Style(Script::Arabic, 40), latin = Style(Script::Latin, 40);
    float latinHeight = TextRenderer::Measure("Pond", latin).y;
    for (const char* text : {"الطاقة", "مرحبا بكم في البركة", "جيج ظل", "أسرع إغلاق", "شدّة"}) {
        SCOPED_TRACE(text);
        float h = TextRenderer::Measure(text, arabic).y;
        EXPECT_LE(h, latinHeight * 1.3f);
        // Tall letters (alef with hamza, lam, ta, a shadda) and deep ones (jim, ya) keep clear
        // of the box's edges.
        Image img = Pixels(TextRenderer::Render(text, arabic));
        ASSERT_TRUE(img);
        Box ink = Ink(img);
        EXPECT_GT(ink.y, 0);
        EXPECT_LT(ink.y + ink.h, img.h);
    }
}

TEST_F(TextFixture, MixedArabicKeepsDigitsAndLatinInTheirOwnOrder) {
    TextStyle style = Style(Script::Arabic, 36);
    auto runs = TextRenderer::Layout("مرحبا 123", style);
    ASSERT_EQ(runs.size(), 2u);
    // Right to left: the greeting is read first, so it sits right of the number.
    EXPECT_EQ(runs[0].utf8, "123");
    EXPECT_FALSE(runs[0].rtl);
    EXPECT_TRUE(runs[1].rtl);
    EXPECT_LT(runs[0].x, runs[1].x);
    EXPECT_EQ(runs[0].width, static_cast<int>(Width("123", style)));

    // Latin letters are not in the Arabic face: they get a run of the Latin face.
    runs = TextRenderer::Layout("مرحبا Hello عالم", style);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].rtl);
    EXPECT_EQ(runs[1].utf8, "Hello");
    EXPECT_EQ(runs[1].face, Script::Latin);
    EXPECT_FALSE(runs[1].rtl);
    EXPECT_TRUE(runs[2].rtl);
    EXPECT_EQ(runs[0].x + runs[0].width, runs[1].x);

    // The digits drawn in the mixed texture are as wide as "123" drawn alone.
    Image mixed = Pixels(TextRenderer::Render("مرحبا 123", style));
    auto digitsRun = TextRenderer::Layout("مرحبا 123", style)[0];
    Box digits = Ink(mixed, digitsRun.x, digitsRun.x + digitsRun.width);
    Box alone = Ink(Pixels(TextRenderer::Render("123", style)));
    EXPECT_EQ(digits.w, alone.w);
}

TEST_F(TextFixture, NumbersInsideArabicReadLeftToRightBetweenTheWords) {
    TextStyle style = Style(Script::Arabic, 36);
    struct Case {
        const char* text;
        const char* number;
        int maxWidth;
    } cases[] = {
        {"لديك 1500 عملة", "1500", 0},
        {"يفتح الساعة 9:30 صباحًا", "9:30", 0},
        {"اربح 2,500 عملة اليوم", "2,500", 0},
        {"أنجزت 1/3 من المهمة", "1/3", 0},
        // Wrapped: the number stays whole and in order on its line.
        {"شاهد إعلانًا لتحصل على 120 تذكرة إضافية كل يوم", "120", 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = TextRenderer::Layout(c.text, style, c.maxWidth);
        // The left-to-right runs, side by side in visual order, spell the number (a sign
        // the Arabic face lacks may take a run of another face).
        std::string number;
        int line = -1, left = 0, right = 0;
        for (const TextRun& r : runs) {
            if (r.rtl) continue;
            if (number.empty()) {
                line = r.line;
                left = r.x;
            } else {
                EXPECT_EQ(r.line, line);
                EXPECT_EQ(r.x, right);
            }
            number += r.utf8;
            right = r.x + r.width;
        }
        EXPECT_EQ(number, c.number);
        // On its line, the words read before the number lie right of it, those after left.
        const std::string text = c.text;
        const size_t at = text.find(c.number);
        for (const TextRun& r : runs) {
            if (!r.rtl || r.line != line) continue;
            if (text.find(r.utf8) < at)
                EXPECT_GE(r.x, right) << r.utf8;
            else
                EXPECT_LE(r.x + r.width, left) << r.utf8;
        }
    }
}

TEST_F(TextFixture, EveryRunsFaceHasItsGlyphs) {
    struct Case {
        const char* text;
        Script lead;
        std::vector<Script> faces;  // in visual order
    };
    const Case cases[] = {
        {"Hi 中文", Script::Latin, {Script::Latin, Script::ChineseSimplified}},
        {"中文ABC123混排", Script::ChineseSimplified, {Script::ChineseSimplified}},
        {"載入ABC", Script::ChineseTraditional, {Script::ChineseTraditional}},
        {"جارٍ التحميل…", Script::Arabic, {Script::Latin, Script::Arabic}},
        {"Score: العربية", Script::Latin, {Script::Latin, Script::Arabic}},
    };
    auto& lib = FontLibrary::Instance();
    for (const Case& c : cases) {
        TextStyle style = Style(c.lead, 28);
        auto runs = TextRenderer::Layout(c.text, style);
        std::vector<Script> faces;
        for (const auto& r : runs) {
            faces.push_back(r.face);
            for (char32_t cp : Utf32(r.utf8))
                EXPECT_TRUE(cp == ' ' || lib.Has(r.face, false, 28, cp)) << c.text;
        }
        EXPECT_EQ(faces, c.faces) << c.text;
        EXPECT_NE(TextRenderer::Render(c.text, style), nullptr) << c.text;
    }
}

TEST_F(TextFixture, BothChineseScriptsRenderWithTheirOwnGlyphs) {
    for (auto [script, text] : {std::pair{Script::ChineseSimplified, "鱼塘管家"},
                                {Script::ChineseTraditional, "魚塘管家"}}) {
        TextureRef t = TextRenderer::Render(text, Style(script));
        ASSERT_NE(t, nullptr);
        Box ink = Ink(Pixels(t));
        EXPECT_GT(ink.w, 3 * 32);  // four full-width characters
        auto runs = TextRenderer::Layout(text, Style(script));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].face, script);
    }
    // The same characters have regional forms: the two faces draw them differently.
    Image sc = Pixels(TextRenderer::Render("直骨", Style(Script::ChineseSimplified)));
    Image tc = Pixels(TextRenderer::Render("直骨", Style(Script::ChineseTraditional)));
    ASSERT_TRUE(sc && tc);
    ASSERT_EQ(sc.w, tc.w);
    ASSERT_EQ(sc.h, tc.h);
    int differing = 0;
    for (int y = 0; y < sc.h; ++y)
        for (int x = 0; x < sc.w; ++x) differing += (sc.Alpha(x, y) != tc.Alpha(x, y));
    EXPECT_GT(differing, 20);
}

TEST_F(TextFixture, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextStyle style = Style(Script::Latin, 24);
    const std::string sentence = "The pond keeper feeds the fish every morning at dawn";
    Vec2 one = TextRenderer::Measure(sentence, style);
    Vec2 wrapped = TextRenderer::Measure(sentence, style, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * one.y);
    for (const auto& run : TextRenderer::Layout(sentence, style, 200)) {
        EXPECT_NE(run.utf8.front(), ' ');  // lines break at spaces, which are dropped
        EXPECT_NE(run.utf8.back(), ' ');
    }

    TextStyle zh = Style(Script::ChineseSimplified, 24);
    auto runs = TextRenderer::Layout("你好欢迎来到第一号鱼塘，请开始钓鱼。", zh, 100);
    ASSERT_GE(runs.size(), 4u);
    for (const auto& run : runs) {
        EXPECT_LE(run.width, 100);
        EXPECT_NE(Utf32(run.utf8).front(), U'，');  // punctuation never starts a line
        EXPECT_NE(Utf32(run.utf8).front(), U'。');
    }

    // A word longer than the line is never cut: it keeps a line of its own and the
    // measured width shows the overflow, so a label can shrink it.
    const std::string word = "Memancing";
    const int wordWidth = static_cast<int>(TextRenderer::Measure(word, style).x);
    runs = TextRenderer::Layout("Ayo " + word + " sekarang", style, wordWidth - 10);
    std::vector<std::string> lines;
    for (const auto& run : runs) {
        if (run.line >= static_cast<int>(lines.size())) lines.resize(run.line + 1);
        lines[run.line] += run.utf8;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Ayo", word, "sekarang"}));
    EXPECT_EQ(TextRenderer::Measure("Ayo " + word, style, wordWidth - 10).x, wordWidth);
}

TEST_F(TextFixture, ExplicitLineBreaksAndAlignment) {
    TextStyle style = Style(Script::Latin, 24);
    Vec2 one = TextRenderer::Measure("Close", style);
    Vec2 two = TextRenderer::Measure("Close\nStart the day", style);
    EXPECT_EQ(two.y, 2 * one.y);
    EXPECT_EQ(two.x, Width("Start the day", style));
    for (auto align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        auto runs = TextRenderer::Layout("Close\nStart the day", style, 0, align);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].line, 0);
        EXPECT_EQ(runs[1].line, 1);
        int total = static_cast<int>(two.x);
        int expected = align == TextAlign::Left     ? 0
                       : align == TextAlign::Center ? (total - runs[0].width) / 2
                                                    : total - runs[0].width;
        EXPECT_EQ(runs[0].x, expected);
        TextureRef t = TextRenderer::Render("Close\nStart the day", style, 0, align);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width(), total);
    }
}

TEST_F(TextFixture, AutoScriptFollowsTheCurrentLanguage) {
    ASSERT_EQ(TextTables::Load(POND_SOURCE_DIR "/assets/Text"), "");
    const std::string before = TextTables::Language();
    ASSERT_TRUE(TextTables::SetLanguage("Arabic"));
    EXPECT_EQ(TextRenderer::Layout("123", Style(Script::Auto))[0].face, Script::Arabic);
    TextureRef arabic = TextRenderer::Render("123", Style(Script::Auto));
    ASSERT_TRUE(TextTables::SetLanguage("English"));
    EXPECT_EQ(TextRenderer::Layout("123", Style(Script::Auto))[0].face, Script::Latin);
    // The cached texture of the other language is not handed out.
    EXPECT_NE(TextRenderer::Render("123", Style(Script::Auto)), arabic);
    TextTables::SetLanguage(before);
}

TEST_F(TextFixture, CacheReusesTexturesAndEvictsTheOldest) {
    TextStyle style = Style(Script::Latin, 16);
    TextureRef first = TextRenderer::Render("cached", style);
    EXPECT_EQ(TextRenderer::Render("cached", style), first);
    EXPECT_NE(TextRenderer::Render("cached", style, 0, TextAlign::Right), first);
    TextStyle bold = style;
    bold.bold = true;
    TextureRef boldTexture = TextRenderer::Render("cached", bold);
    EXPECT_NE(boldTexture, first);
    EXPECT_GE(boldTexture->Width(), first->Width());

    for (size_t i = 0; i < TextRenderer::kCacheCapacity; ++i)
        TextRenderer::Render(std::to_string(i) + "n", style);
    EXPECT_EQ(TextRenderer::CacheSize(), TextRenderer::kCacheCapacity);
    EXPECT_NE(TextRenderer::Render("cached", style), first);  // evicted, drawn again
    TextureRef recent = TextRenderer::Render("511n", style);
    EXPECT_EQ(TextRenderer::Render("511n", style), recent);
    TextRenderer::ClearCache();
    EXPECT_EQ(TextRenderer::CacheSize(), 0u);
    EXPECT_NE(TextRenderer::Render("511n", style), recent);
}
