// Every text a layout shows by key fits its label in every language: wrapped at word
// boundaries and shrunk no further than the label's floor, laid out with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/text/TextTables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// POND_SOURCE_DIR has to be a string literal macro, since it is joined to the path by literal
// concatenation.
const std::string kUi = POND_SOURCE_DIR "/data/ui";
// The order matters: kSuffixes and every PerLanguage list are matched to it by index, and index 1
// has to stay English because failure messages use texts[1] to name a record.
const std::vector<std::string> kLanguages = {"Arabic",    "English",    "Chinese",
                                             "Indonesia", "Portuguese", "ChineseTraditional"};

// Labels reach fonts and tables through static hooks, and the language and screen size are global
// too, so each test sets them up here and TearDown clears or restores them for the tests that
// follow.
struct TextFitFixture : ::testing::Test {
    std::string language;
    // These initializers run when the fixture is constructed, before SetUp overwrites the camera,
    // so they hold the size to put back.
    int screenW = Camera::screenWidth, screenH = Camera::screenHeight;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no label is measured without
        // fonts, tables or layouts.
        ASSERT_TRUE(TextRenderer::FontsAvailable()) << "no system font found through fontconfig";
        ASSERT_EQ(TextTables::Load(POND_SOURCE_DIR "/assets/Text"), "");
        ASSERT_EQ(Layouts::Load(kUi), "");
        // Read before any test switches language, so that TearDown can return to it.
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

// Labels whose key the game picks at run time, and the keys they may show: every key of
// the English table that starts with the prefix.
struct Family {
    // File name with its extension, compared with the whole name of the layout file.
    const char* file;
    // Object names joined by slashes, beginning with the layout's root object.
    const char* path;
    const char* prefix;
};
// Rows for the same label add up: FurnitureItem/Title is checked with the keys of both its
// prefixes.
const Family kFamilies[] = {
    {"FishItem.json", "FishItem/Body/Name", "BagFish"},
    {"Task.json", "Task/Body/Name", "TaskName"},
    {"Record.json", "Record/Body/Name", "RecordName"},
    {"DailyReward.json", "DailyReward/Day", "SignInDay"},
    {"UISelectPartnerPanel.json", "UISelectPartnerPanel/Win/Header/TitleText", "PickerTitle"},
    {"FurnitureItem.json", "FurnitureItem/Title", "BuildSeatEntry"},
    {"FurnitureItem.json", "FurnitureItem/Title", "BuildRestEntry"},
    {"SaveNotice.json", "SaveNotice/Text", "Save"},
    {"GuideStep.json", "GuideStep/Bubble/Text", "Guide"},
    {"UIPartnerInfoPanel.json", "UIPartnerInfoPanel/BackPanel/Box/AskText", "InfoRecallAsk"},
};

// Labels that show a per-language field of the designer records (name_en, name_ar, ...).
struct DataFamily {
    const char* file;
    const char* path;
    // Name of a file under data/, without the extension.
    const char* data;
    // The part of the field name before the language suffix: "Name" is read as "Name_en",
    // "Name_ar" and so on.
    const char* field;
};
const DataFamily kDataFamilies[] = {
    {"UIBuildingDetailPanel.json", "UIBuildingDetailPanel/Win/NameText", "furniture", "Name"},
    {"UIBuildingDetailPanel.json", "UIBuildingDetailPanel/Win/DescText", "furniture", "Des"},
    {"DecorItem.json", "DecorItem/Title", "furniture", "Name"},
    {"UIGachaResultPanel.json", "UIGachaResultPanel/Win/Card/NameText", "partners", "Name"},
    {"UIGachaResultPanel.json", "UIGachaResultPanel/Win/Card/MottoText", "partners", "Motto"},
    {"PartnerItem.json", "PartnerItem/Move/NameText", "partners", "Name"},
    {"UIPartnerInfoPanel.json", "UIPartnerInfoPanel/Win/Header/NameText", "partners", "Name"},
    {"UIPartnerInfoPanel.json", "UIPartnerInfoPanel/Win/DescText", "partners", "Des"},
    {"UITravelingPanel.json", "UITravelingPanel/TravelTips/PartnerText", "partners", "Name"},
    {"UIMain.json", "UIMain/MsgTips/Upgrade/Name", "partners", "Name"},
};
// Labels that show a text of the tables filled in at run time, with the widest value it gets.
struct Formatted {
    const char* file;
    const char* path;
    const char* key;
    // Placeholder name and the value put in its place, so {"n", "110"} fills n with 110. Both
    // pairs are passed to Format even when the second is empty.
    std::pair<std::string, std::string> value, other;  // other left empty when unused
};
const Formatted kFormatted[] = {
    {"UIBuildingDetailPanel.json",
     "UIBuildingDetailPanel/Win/IncomeRow/Value",
     "UnitPerMinute",
     {"n", "110"},
     {}},
    {"UIBuildingDetailPanel.json",
     "UIBuildingDetailPanel/Win/CDRow/Value",
     "UnitSeconds",
     {"n", "2.5"},
     {}},
    {"UIBuildingDetailPanel.json",
     "UIBuildingDetailPanel/Win/RestTimeRow/Value",
     "UnitMinutes",
     {"n", "30"},
     {}},
    {"AdTask.json", "AdTask/ViewAd/TimeText", "TimeMinutesSeconds", {"m", "59"}, {"s", "59"}},
};

// The field suffix of each of kLanguages; a record without one shows its English.
const char* const kSuffixes[] = {"_ar", "_en", "_cn", "_id", "_pt", "_cntr"};

using PerLanguage = std::vector<std::string>;  // in the order of kLanguages

// Walks the JSON depth first and adds one list for each object that has the field in English, at
// whatever depth it lies. The contains check also guards the [] below, which on a const json needs
// the key to exist.
void RecordTexts(const nlohmann::json& j, const std::string& field, std::vector<PerLanguage>& out) {
    if (j.is_object() && j.contains(field + "_en")) {
        PerLanguage texts;
        // Only a missing suffix falls back to English: a record with just Name_en "Koi" gives
        // "Koi" six times. A suffix that is present but not a string makes value() throw.
        for (const char* suffix : kSuffixes)
            texts.push_back(j.value(field + suffix, j[field + "_en"].get<std::string>()));
        out.push_back(texts);
    }
    // Iterating a plain JSON value yields that value itself, so without this test a string or
    // number would recurse without end.
    if (j.is_structured())
        for (const auto& child : j) RecordTexts(child, field, out);
}

std::vector<PerLanguage> RecordTexts(const std::string& data, const std::string& field) {
    // If the file can't be opened, the parser gets empty input and throws, which fails the test
    // instead of yielding no texts.
    std::ifstream in(POND_SOURCE_DIR "/data/" + data + ".json");
    std::vector<PerLanguage> out;
    RecordTexts(nlohmann::json::parse(in), field, out);
    return out;
}

struct Shown {
    std::string path;
    // Owned by the scene that ForEachKeyedLabel builds, so it is valid only during the callback.
    UILabel* label;
    Vec2 size;
    std::vector<std::string> keys;
    std::vector<PerLanguage> texts;
};

// Gathers what each label at or below o may show: its own key, the keys of matching families, and
// finished texts from records or formats. Children are visited even when o is a label itself.
void Collect(const std::string& file, Object* o, const std::string& path, std::vector<Shown>& out) {
    if (auto* l = o->GetComponent<UILabel>()) {
        Shown s{path, l, {}, {}, {}};
        if (!l->Key().empty()) s.keys.push_back(l->Key());
        // rfind with position 0 can match only at the start of the key, so "BagFish" accepts a key
        // such as BagFish1 but not MyBagFish.
        for (const Family& f : kFamilies)
            if (file == f.file && path == f.path)
                for (const auto& [key, text] : *TextTables::Table("English"))
                    if (key.rfind(f.prefix, 0) == 0) s.keys.push_back(key);
        for (const DataFamily& f : kDataFamilies)
            if (file == f.file && path == f.path)
                for (const PerLanguage& texts : RecordTexts(f.data, f.field))
                    s.texts.push_back(texts);
        for (const Formatted& f : kFormatted)
            if (file == f.file && path == f.path) {
                PerLanguage texts;
                for (const std::string& lang : kLanguages) {
                    // Format works in the current language, so it is switched for each text. The
                    // last language stays set afterwards, and callers must choose their own before
                    // measuring.
                    TextTables::SetLanguage(lang);
                    texts.push_back(TextTables::Format(f.key, {f.value, f.other}));
                }
                s.texts.push_back(texts);
            }
        Rect r = RectTransform::CanvasRectOf(o);
        s.size = {r.w, r.h};
        // A label with no key and no row in the tables above is left out, as there is nothing
        // known to measure.
        if (!s.keys.empty() || !s.texts.empty()) out.push_back(std::move(s));
    }
    for (Object* c : o->Children()) Collect(file, c, path + "/" + c->name, out);
}

// Every label of every layout file that shows a key, built under a canvas.
void ForEachKeyedLabel(const std::function<void(const std::string& file, const Shown&)>& f) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kUi))
        if (e.path().extension() == ".json" && e.path().stem() != "style")
            files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of failures the same between runs.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A fresh scene for each file keeps layouts apart and frees their objects before the next
        // one is built.
        Scene scene("fit");
        Object* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        const std::string name = file.stem().string();
        Object* root = Layouts::Build(name, canvas);
        std::vector<Shown> shown;
        // The whole layout is collected before the first callback, because callbacks change the
        // labels' keys and texts and the current language.
        Collect(file.filename().string(), root, root->name, shown);
        for (const Shown& s : shown) f(file.filename().string(), s);
    }
}

}  // namespace

TEST_F(TextFitFixture, NoKeyedTextOverflowsItsLabelInAnyLanguage) {
    int checked = 0;
    std::set<std::string> families;
    ForEachKeyedLabel([&](const std::string& file, const Shown& s) {
        // Must run before SetKey below replaces the layout's own key. A label filled from records
        // or formats counts as a run-time label only if its layout gives it no key; with one fixed
        // key it would be missing from the set compared at the end.
        if (s.keys.size() > 1 || s.label->Key().empty()) families.insert(file + ":" + s.path);
        // Uses EXPECT, so one run reports every text that doesn't fit, with the size reached and
        // the size asked for.
        auto check = [&](const std::string& lang, const std::string& what) {
            ++checked;
            EXPECT_TRUE(s.label->Fits(s.size))
                << file << ": " << s.path << ": " << what << " in " << lang << " (\""
                << s.label->Text() << "\") does not fit " << s.size.x << "x" << s.size.y
                << " even at " << s.label->ResolvedFontSize(s.size) << " of " << s.label->fontSize;
        };
        for (const std::string& key : s.keys) {
            s.label->SetKey(key);
            for (const std::string& lang : kLanguages) {
                // Inside a lambda ASSERT returns from the lambda only, so a language that can't be
                // set ends this label's checks and the walk goes on to the next.
                ASSERT_TRUE(TextTables::SetLanguage(lang));
                check(lang, "key " + key);
            }
        }
        for (const PerLanguage& texts : s.texts)
            for (size_t i = 0; i < kLanguages.size(); ++i) {
                ASSERT_TRUE(TextTables::SetLanguage(kLanguages[i]));
                s.label->SetText(texts[i]);
                check(kLanguages[i], "record text of " + texts[1]);
            }
    });
    // With six languages this asks for more than 600 checks, so the test can't pass by finding few
    // or no labels.
    EXPECT_GT(checked, 100 * static_cast<int>(kLanguages.size()));  // the layouts were walked
    std::set<std::string> expected;  // every run-time label was found
    for (const Family& f : kFamilies) expected.insert(std::string(f.file) + ":" + f.path);
    for (const DataFamily& f : kDataFamilies) expected.insert(std::string(f.file) + ":" + f.path);
    for (const Formatted& f : kFormatted) expected.insert(std::string(f.file) + ":" + f.path);
    // Fails when a row's file or path matches no label, for instance after an object is renamed.
    // Rows sharing a label collapse into one entry of the set.
    EXPECT_EQ(families, expected);
}

TEST_F(TextFitFixture, TheStretchedLanguageIsLongerAndAccentedButNotOffered) {
    ASSERT_TRUE(TextTables::SetLanguage(TextTables::kPseudo));
    // Every second letter is doubled and brackets are added, so the 5 characters of "Close" become
    // 9.
    EXPECT_EQ(TextTables::Get("Close"), "[Çľľöššé]");
    EXPECT_EQ(TextTables::Stretch(TextTables::Table("English")->at("PickerFish")), "[Ƒííšĥĥ]");
    // Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx.
    // "[Çľľöššé]" is 16 bytes but 9 characters; counting bytes would make accents pass for extra
    // length.
    auto characters = [](const std::string& s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    double english = 0, stretched = 0;
    for (const auto& [key, text] : *TextTables::Table("English")) {
        english += characters(text);
        stretched += characters(TextTables::Get(key));
        // The floor for each single text: 10 characters must become at least 12. The sum below has
        // a higher floor, in which long texts weigh more.
        EXPECT_GE(characters(TextTables::Get(key)), 1.2 * characters(text)) << key;
    }
    EXPECT_GE(stretched, 1.35 * english);
    const auto offered = TextTables::Languages();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), TextTables::kPseudo), 0);

    // Labels whose English fits at full size have to shrink once stretched.
    int shrunk = 0;
    // Measures each label as the layout built it, without trying its family keys or record texts.
    // Adding the comparison counts 1 when the stretched size is smaller, including for a label
    // that English had already shrunk.
    ForEachKeyedLabel([&](const std::string&, const Shown& s) {
        ASSERT_TRUE(TextTables::SetLanguage("English"));
        int english = s.label->ResolvedFontSize(s.size);
        ASSERT_TRUE(TextTables::SetLanguage(TextTables::kPseudo));
        shrunk += s.label->ResolvedFontSize(s.size) < english;
    });
    EXPECT_GT(shrunk, 10);
}

// A label never lies under a button beside it, where its text would run under the button;
// the gacha's note takes the free-ticket button's place once they are taken.
TEST_F(TextFitFixture, NoLabelReachesUnderAButtonBesideIt) {
    // Strict comparisons let edges touch: a label from x 0 to 100 and a button starting at x 100
    // do not overlap.
    auto overlap = [](Rect a, Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    int pairs = 0;
    // A std::function because the walk calls itself, which it does through the captured reference.
    std::function<void(const std::string&, Object*)> walk = [&](const std::string& file,
                                                                Object* o) {
        // Only direct children of the same parent are paired; a button deeper in the tree is
        // compared with the labels next to it when the walk gets there.
        for (Object* label : o->Children()) {
            if (!label->GetComponent<UILabel>()) continue;
            for (Object* button : o->Children()) {
                if (!button->GetComponent<UIButton>()) continue;
                // Skipped before the count, so pairs holds only the pairs really compared.
                if (file == "UIGachaPanel.json" && label->name == "Tips") continue;
                ++pairs;
                EXPECT_FALSE(overlap(RectTransform::CanvasRectOf(label),
                                     RectTransform::CanvasRectOf(button)))
                    << file << ": " << label->Path() << " reaches under " << button->name;
            }
        }
        for (Object* c : o->Children()) walk(file, c);
    };
    for (const auto& e : fs::directory_iterator(kUi)) {
        if (e.path().extension() != ".json" || e.path().stem() == "style") continue;
        Scene scene("fit");
        Object* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        walk(e.path().filename().string(), Layouts::Build(e.path().stem().string(), canvas));
    }
    // Guards against a pass in which the walk found hardly any label beside a button.
    EXPECT_GT(pairs, 20);
}
