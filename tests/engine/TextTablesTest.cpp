/*
 * Checks TextTables against the game's own text folder and against small folders written for a
 * single test. Tables, language and version are shared by the whole process, so the fixture loads
 * the real folder and picks English before each of its tests and again afterwards. Load returns an
 * empty string on success and a message otherwise. The version number is the witness for change:
 * it rises when tables or language are replaced and must stand still after a refused load or a
 * switch that alters nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/text/TextTables.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Adjacent literals are joined at compile time, so the macro must expand to a quoted string.
const std::string kAssets = POND_SOURCE_DIR "/assets/Text";
// Compared whole with Languages(), so the order counts too: a new language file needs its name
// here in the matching place.
const std::vector<std::string> kLanguages = {"Arabic",  "Chinese",   "ChineseTraditional",
                                             "English", "Indonesia", "Portuguese"};

// A scratch folder of text tables, removed with the test.
struct TempTables {
    fs::path dir;
    TempTables() {
        // The process id and test name keep parallel runs apart. Two TempTables alive in the same
        // test would share one folder, and the first to go would delete it for both.
        dir = fs::temp_directory_path() /
              ("pond_text_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempTables() { fs::remove_all(dir); }
    void Write(const std::string& file, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Load reads them.
        std::ofstream(dir / file, std::ios::binary) << text;
    }
};

struct TextTablesFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(TextTables::Load(kAssets), "");
        ASSERT_TRUE(TextTables::SetLanguage("English"));
    }
    void TearDown() override {
        TextTables::Load(kAssets);
        TextTables::SetLanguage("English");
    }
};

}  // namespace

TEST_F(TextTablesFixture, AllSixLanguagesShareEveryKey) {
    EXPECT_EQ(TextTables::Languages(), kLanguages);
    // The union of all languages' keys is the yardstick, so a key found in just one file fails for
    // the other five.
    std::set<std::string> keys;
    for (const auto& lang : kLanguages)
        for (const auto& [key, text] : *TextTables::Table(lang)) keys.insert(key);
    // Without some fixed keys, six empty tables would pass the loops below.
    for (const char* required : {"GameName", "Loading", "Hello", "Start", "Close"})
        EXPECT_TRUE(keys.count(required)) << required;
    for (const auto& lang : kLanguages)
        for (const auto& key : keys) {
            EXPECT_TRUE(TextTables::Has(lang, key)) << lang << " lacks " << key;
            // EXPECT_TRUE does not stop the test, and at() would throw on a missing key.
            if (TextTables::Has(lang, key)) {
                EXPECT_FALSE(TextTables::Table(lang)->at(key).empty()) << lang << "." << key;
            }
        }
    // A text filled in by the game names the same fields in every language.
    auto fields = [](const std::string& text) {
        // A multiset ignores order but counts repeats: "{a} of {b}" matches "{b}: {a}", while
        // "{a}{a}" differs from "{a}". Each entry runs from the opening brace up to, but not
        // including, the closing one.
        std::multiset<std::string> out;
        for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            out.insert(text.substr(at, text.find('}', at) - at));
        return out;
    };
    for (const auto& [key, english] : *TextTables::Table("English"))
        for (const auto& lang : kLanguages)
            if (TextTables::Has(lang, key)) {
                EXPECT_EQ(fields(TextTables::Table(lang)->at(key)), fields(english))
                    << lang << "." << key;
            }
}

TEST_F(TextTablesFixture, SwitchingLanguageBumpsVersionAndChangesText) {
    // Earlier tests have already moved the counter, so the checks are relative to its value here.
    int v = TextTables::Version();
    EXPECT_EQ(TextTables::Get("GameName"), "Pondkeeper");
    ASSERT_TRUE(TextTables::SetLanguage("Portuguese"));
    EXPECT_EQ(TextTables::Version(), v + 1);
    EXPECT_EQ(TextTables::Language(), "Portuguese");
    EXPECT_EQ(TextTables::Get("GameName"), "Guardião do Lago");
    ASSERT_TRUE(TextTables::SetLanguage("Chinese"));
    EXPECT_EQ(TextTables::Version(), v + 2);
    EXPECT_EQ(TextTables::Get("GameName"), "鱼塘管家");

    EXPECT_TRUE(TextTables::SetLanguage("Chinese"));  // no change, no refresh
    EXPECT_EQ(TextTables::Version(), v + 2);
    EXPECT_FALSE(TextTables::SetLanguage("Klingon"));
    EXPECT_EQ(TextTables::Language(), "Chinese");
    EXPECT_EQ(TextTables::Version(), v + 2);
}

TEST_F(TextTablesFixture, MissingKeyShowsTheKeyItself) {
    // The argument is a temporary that dies with this line, so the returned reference must point
    // at a string TextTables keeps itself. The second miss below checks that storing another key
    // does not move it.
    const std::string& missing = TextTables::Get(std::string("NoSuchKey"));
    EXPECT_EQ(missing, "NoSuchKey");
    TextTables::Get("AnotherMissingKey");
    EXPECT_EQ(missing, "NoSuchKey");  // the reference outlives the call and later misses
    EXPECT_FALSE(TextTables::Has("English", "NoSuchKey"));
    EXPECT_FALSE(TextTables::Has("Klingon", "GameName"));
    EXPECT_EQ(TextTables::Table("Klingon"), nullptr);
}

TEST_F(TextTablesFixture, BadFilesAreNamedInTheErrorAndChangeNothing) {
    struct Case {
        const char* content;
        std::vector<std::string> mentions;
    };
    // In order: a syntax error, a number as a value, a nested object, an array at the top level
    // and an empty file.
    const Case cases[] = {
        {"{\"Start\": \"Go\",, }", {"Broken.json", "byte"}},
        {"{\"Start\": 3}", {"Broken.json", "\"Start\"", "not a string"}},
        {"{\"Start\": {\"nested\": \"x\"}}", {"Broken.json", "\"Start\""}},
        {"[\"Start\"]", {"Broken.json", "object"}},
        {"", {"Broken.json"}},
    };
    for (const Case& c : cases) {
        TempTables tables;
        // A good table beside the bad one shows that loading is all or nothing: taking what parses
        // would leave English as the sole language.
        tables.Write("English.json", R"({"Start": "Go"})");
        tables.Write("Broken.json", c.content);
        int v = TextTables::Version();
        std::string error = TextTables::Load(tables.dir.string());
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_EQ(TextTables::Version(), v);
        EXPECT_EQ(TextTables::Languages(), kLanguages);  // the good tables stay loaded
    }
    EXPECT_NE(TextTables::Load("/nonexistent/pond/text").find("/nonexistent/pond/text"),
              std::string::npos);
    // The loop's folders are gone by now, so this one starts bare. A folder without tables is an
    // error too.
    TempTables empty;
    EXPECT_NE(TextTables::Load(empty.dir.string()), "");
}

TEST_F(TextTablesFixture, ATableMustBeAFileInsideTheFolder) {
    struct Case {
        const char* what;
        std::function<void(const TempTables&)> make;
        const char* mention;
    };
    const Case cases[] = {
        {"a folder", [](const TempTables& t) { fs::create_directories(t.dir / "Broken.json"); },
         "not a file"},
        {"a link out of the folder",
         [](const TempTables& t) {
             // Lies beside the scratch folder, not in it: a folder x gets x.outside.json. The
             // TempTables destructor does not reach it, so the loop removes it.
             std::ofstream(t.dir.string() + ".outside.json") << R"({"Start": "Elsewhere"})";
             fs::create_symlink(t.dir.string() + ".outside.json", t.dir / "Broken.json");
         },
         "leaves"},
        {"a link to nothing",
         [](const TempTables& t) {
             fs::create_symlink(t.dir / "nothing.json", t.dir / "Broken.json");
         },
         "not found"},
    };
    for (const Case& c : cases) {
        TempTables tables;
        tables.Write("English.json", R"({"Start": "Go"})");
        c.make(tables);
        int v = TextTables::Version();
        std::string error = TextTables::Load(tables.dir.string());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's full path.
        EXPECT_EQ(error.rfind((tables.dir / "Broken.json").string() + ": ", 0), 0u)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(TextTables::Version(), v) << c.what;
        // In the cases that made no such file this does nothing, as removing a missing path is not
        // an error.
        fs::remove(tables.dir.string() + ".outside.json");
    }
}

TEST_F(TextTablesFixture, ReloadReplacesTheTables) {
    TempTables tables;
    tables.Write("English.json", R"({"Start": "Go", "Extra": "More"})");
    tables.Write("notes.txt", "not a table");
    int v = TextTables::Version();
    ASSERT_EQ(TextTables::Load(tables.dir.string()), "");
    // Only a rise is required, so Load may bump the version more than once.
    EXPECT_GT(TextTables::Version(), v);
    EXPECT_EQ(TextTables::Languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(TextTables::Get("Start"), "Go");
    // The old tables had this key. Getting the key itself back shows they were replaced, not
    // merged.
    EXPECT_EQ(TextTables::Get("GameName"), "GameName");
}

TEST(TextTablesScript, EachLanguageLeadsWithItsScript) {
    // The last row pins the fallback: an unlisted name gets Latin.
    const std::pair<const char*, Script> cases[] = {
        {"Arabic", Script::Arabic},
        {"Chinese", Script::ChineseSimplified},
        {"ChineseTraditional", Script::ChineseTraditional},
        {"English", Script::Latin},
        {"Indonesia", Script::Latin},
        {"Portuguese", Script::Latin},
        {"Unknown", Script::Latin},
    };
    for (auto [lang, script] : cases) EXPECT_EQ(TextTables::ScriptOf(lang), script) << lang;
}
