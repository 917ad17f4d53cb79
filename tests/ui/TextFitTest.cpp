// Every text a layout shows by key fits its label in every language: wrapped at word
// boundaries and shrunk no further than the label's floor, laid out with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/text/TextTables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kUi = POND_SOURCE_DIR "/data/ui";
const std::vector<std::string> kLanguages = {"Arabic",    "English",    "Chinese",
                                             "Indonesia", "Portuguese", "ChineseTraditional"};

struct TextFitFixture : ::testing::Test {
    std::string language;
    int screenW = Camera::screenWidth, screenH = Camera::screenHeight;

    void SetUp() override {
        ASSERT_TRUE(TextRenderer::FontsAvailable()) << "no system font found through fontconfig";
        ASSERT_EQ(TextTables::Load(POND_SOURCE_DIR "/assets/Text"), "");
        ASSERT_EQ(Layouts::Load(kUi), "");
        language = TextTables::Language();
        UILabel::measureHook = TextRenderer::Measure;
        UILabel::lookupHook = [](const std::string& k) { return TextTables::Get(k); };
        UILabel::versionHook = TextTables::Version;
        Camera::screenWidth = 1080;  // the canvas at its reference size
        Camera::screenHeight = 1920;
    }
    void TearDown() override {
        UILabel::measureHook = nullptr;
        UILabel::lookupHook = nullptr;
        UILabel::versionHook = nullptr;
        Camera::screenWidth = screenW;
        Camera::screenHeight = screenH;
        TextTables::SetLanguage(language);
    }
};

struct Shown {
    std::string path;
    UILabel* label;
    Vec2 size;
};

void Collect(Object* o, const std::string& path, std::vector<Shown>& out) {
    if (auto* l = o->GetComponent<UILabel>(); l && !l->Key().empty()) {
        Rect r = RectTransform::CanvasRectOf(o);
        out.push_back({path, l, {r.w, r.h}});
    }
    for (Object* c : o->Children()) Collect(c, path + "/" + c->name, out);
}

// Every label of every layout file that shows a key, built under a canvas.
void ForEachKeyedLabel(const std::function<void(const std::string& file, const Shown&)>& f) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kUi))
        if (e.path().extension() == ".json" && e.path().stem() != "style")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Scene scene("fit");
        Object* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        const std::string name = file.stem().string();
        Object* root = Layouts::Build(name, canvas);
        std::vector<Shown> shown;
        Collect(root, root->name, shown);
        for (const Shown& s : shown) f(file.filename().string(), s);
    }
}

}  // namespace

TEST_F(TextFitFixture, NoKeyedTextOverflowsItsLabelInAnyLanguage) {
    int checked = 0;
    ForEachKeyedLabel([&](const std::string& file, const Shown& s) {
        for (const std::string& lang : kLanguages) {
            ASSERT_TRUE(TextTables::SetLanguage(lang));
            ++checked;
            EXPECT_TRUE(s.label->Fits(s.size))
                << file << ": " << s.path << ": key " << s.label->Key() << " in " << lang << " (\""
                << s.label->Text() << "\") does not fit " << s.size.x << "x" << s.size.y
                << " even at " << s.label->ResolvedFontSize(s.size) << " of " << s.label->fontSize;
        }
    });
    EXPECT_GT(checked, 80 * static_cast<int>(kLanguages.size()));  // the layouts were walked
}

TEST_F(TextFitFixture, TheStretchedLanguageIsLongerAndAccentedButNotOffered) {
    ASSERT_TRUE(TextTables::SetLanguage(TextTables::kPseudo));
    EXPECT_EQ(TextTables::Get("Close"), "[Çľľöššé]");
    EXPECT_EQ(TextTables::Stretch(TextTables::Table("English")->at("PickerFish")), "[Ƒííšĥĥ]");
    auto characters = [](const std::string& s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    double english = 0, stretched = 0;
    for (const auto& [key, text] : *TextTables::Table("English")) {
        english += characters(text);
        stretched += characters(TextTables::Get(key));
        EXPECT_GE(characters(TextTables::Get(key)), 1.2 * characters(text)) << key;
    }
    EXPECT_GE(stretched, 1.35 * english);
    const auto offered = TextTables::Languages();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), TextTables::kPseudo), 0);

    // Labels whose English fits at full size have to shrink once stretched.
    int shrunk = 0;
    ForEachKeyedLabel([&](const std::string&, const Shown& s) {
        ASSERT_TRUE(TextTables::SetLanguage("English"));
        int english = s.label->ResolvedFontSize(s.size);
        ASSERT_TRUE(TextTables::SetLanguage(TextTables::kPseudo));
        shrunk += s.label->ResolvedFontSize(s.size) < english;
    });
    EXPECT_GT(shrunk, 10);
}
