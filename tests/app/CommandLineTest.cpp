// Bad invocations of the real program: each must end with exit status 2 and one message
// on standard error that names what was wrong, never with a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "PondProcess.h"
#include "app/Host.h"

namespace fs = std::filesystem;
using pondtest::RunPond;
using pondtest::TempDir;

namespace {

// One bad invocation. The arguments come from a function because many of them hold paths in a
// folder that exists only while the test runs.
struct BadRun {
    const char* name;
    // Builds the arguments (and files they point at) inside a fresh folder.
    std::function<std::vector<std::string>(const TempDir&)> args;
    // Empty where the run has to fail before any script is read from it.
    const char* input;                  // standard input
    // Plain pieces of text looked for anywhere in standard error, in no set order. Quotes inside
    // them are part of what is expected.
    std::vector<std::string> culprits;  // each must appear in the message
};

// Reads the script from standard input and keeps the save in the test's folder, away from a
// player's own. The extra options follow these.
std::vector<std::string> Headless(const TempDir& d, std::vector<std::string> more = {}) {
    std::vector<std::string> a = {"--headless", "--script", "-", "--save", d / "save.db"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// A copy of the repository's data folder with its first data file broken.
std::string BrokenData(const TempDir& d, std::string* brokenName) {
    // The iterator below does not descend, so the layouts in data/ui are copied but not among the
    // files to break.
    fs::copy(fs::path(POND_SOURCE_DIR) / "data", d / "data", fs::copy_options::recursive);
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(d / "data"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes the same file the broken one on every
    // machine.
    std::sort(files.begin(), files.end());
    // With no .json file at all, brokenName is left as it was, which the caller uses to notice
    // this.
    if (files.empty()) return d / "data";
    pondtest::WriteAll(files[0], "{ \"title\": [1, 2");
    *brokenName = files[0].filename().string();
    return d / "data";
}

const std::vector<BadRun>& BadRuns() {
    // Built on the first call and kept, so the returned reference stays good for the whole run.
    static const std::vector<BadRun> runs = {
        {"UnknownOption",
         [](auto&) { return std::vector<std::string>{"--bogus"}; },
         "",
         {"unknown option", "--bogus"}},
        {"SeedNotANumber",
         [](auto&) {
             return std::vector<std::string>{"--seed", "abc"};
         },
         "",
         {"--seed", "'abc'"}},
        {"ScreenTooSmall",
         [](auto&) {
             return std::vector<std::string>{"--screen", "10x10"};
         },
         "",
         {"--screen", "10x10"}},
        {"LanguageUnknown",
         [](auto& d) {
             // Everything else here is in order, script included, so the language is the one thing
             // left to complain about.
             return Headless(d, {"--language", "Klingon"});
         },
         "echo hi\n",
         {"--language", "'Klingon'"}},
        {"RendererUnknown",
         [](auto&) {
             return std::vector<std::string>{"--renderer", "vulkan"};
         },
         "",
         {"--renderer", "'vulkan'"}},
        {"NowGarbage",
         [](auto& d) {
             return Headless(d, {"--now", "garbage"});
         },
         "echo hi\n",
         {"--now", "garbage"}},
        {"HeadlessWithoutScript",
         [](auto&) { return std::vector<std::string>{"--headless"}; },
         "",
         {"--script"}},
        {"OptionWithoutValue",
         [](auto&) {
             // --script is the last argument, so there is nothing after it to take as its value.
             return std::vector<std::string>{"--headless", "--script"};
         },
         "",
         {"--script", "value"}},
        {"MissingScript",
         [](auto& d) {
             return std::vector<std::string>{"--headless", "--script", d / "absent.pond"};
         },
         "",
         {"absent.pond"}},
        {"ScriptIsAFolder",
         [](auto& d) {
             return std::vector<std::string>{"--headless", "--script", d.Path().string()};
         },
         "",
         {"folder"}},
        {"UnknownCommand",
         [](auto& d) { return Headless(d); },
         "echo one\n# two\nfly away\n",
         {"line 3: unknown command", "fly"}},
        {"BadDuration",
         [](auto& d) { return Headless(d); },
         "wait 5x\n",
         {"line 1:", "duration", "5x"}},
        {"IntNotANumber",
         [](auto& d) { return Headless(d); },
         "set K int notanumber\n",
         {"line 1:", "notanumber"}},
        {"SaveUnderAFile",
         [](auto& d) {
             // A regular file stands where the save's folder would have to be, so the folder can
             // be neither used nor created.
             pondtest::WriteAll(d.Path() / "plain", "x");
             return std::vector<std::string>{"--headless", "--script", "-", "--save",
                                             d / "plain/save.db"};
         },
         "echo hi\n",
         {"plain"}},
        {"SaveIsAFolder",
         [](auto& d) {
             return std::vector<std::string>{"--headless", "--script", "-", "--save",
                                             d.Path().string()};
         },
         "echo hi\n",
         {"save", "not a regular file"}},
        {"DataFolderMissing",
         [](auto& d) {
             return Headless(d, {"--data", d / "nodata"});
         },
         "echo hi\n",
         {"nodata"}},
        {"TextTableMalformed",
         [](auto& d) {
             // fs::copy creates the last folder of its target but not the parents, so assets has
             // to exist first.
             fs::create_directories(d.Path() / "assets");
             fs::copy(fs::path(POND_SOURCE_DIR) / "assets/Text", d / "assets/Text");
             pondtest::WriteAll(d.Path() / "assets/Text/English.json", "{\"Hello\": ");
             return Headless(d, {"--assets", d / "assets"});
         },
         "echo hi\n",
         {"English.json"}},
        {"LayoutLacksABoundNode",
         [](auto& d) {
             fs::copy(fs::path(POND_SOURCE_DIR) / "data", d / "data", fs::copy_options::recursive);
             std::ifstream in(d / "data/ui/UIBagPanel.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // 10 is the length of SellFish with both its quotes. If the layout no longer held the
             // name, find would return npos and replace would throw, so the case cannot pass by
             // accident.
             text.replace(text.find("\"SellFish\""), 10, "\"SellFishes\"");
             pondtest::WriteAll(d.Path() / "data/ui/UIBagPanel.json", text);
             return Headless(d, {"--data", d / "data"});
         },
         "echo hi\n",
         {"data/ui/UIBagPanel.json: Win/SellFish: missing"}},
        {"LayoutNamesAMissingPicture",
         [](auto& d) {
             fs::copy(fs::path(POND_SOURCE_DIR) / "data", d / "data", fs::copy_options::recursive);
             std::ifstream in(d / "data/ui/UIMain.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // The closing quote is part of the 18 characters searched for, so a longer picture
             // name that merely begins with Bag is not hit.
             text.replace(text.find("Sprites/Icons/Bag\""), 18, "Sprites/Icons/Bags\"");
             pondtest::WriteAll(d.Path() / "data/ui/UIMain.json", text);
             return Headless(d, {"--data", d / "data"});
         },
         "echo hi\n",
         {"data/ui/UIMain.json: UIMain/BottomBar/OpenBagPanel:", "'Sprites/Icons/Bags'"}},
        {"LayoutMalformed",
         [](auto& d) {
             fs::copy(fs::path(POND_SOURCE_DIR) / "data", d / "data", fs::copy_options::recursive);
             // The text ends after a comma, inside an object that is still open.
             pondtest::WriteAll(d.Path() / "data/ui/FishItem.json", "{\"name\": \"FishItem\",");
             return Headless(d, {"--data", d / "data"});
         },
         "echo hi\n",
         {"data/ui/FishItem.json", "not valid JSON"}},
        {"MissingPath",
         [](auto& d) { return Headless(d); },
         "frames 1\nshow Canvass\n",
         {"line 2:", "'Canvass'", "\n  Canvas"}},
    };
    return runs;
}

// Makes a failing case print its name instead of the struct's bytes.
void PrintTo(const BadRun& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineBadRun : public testing::TestWithParam<BadRun> {};

TEST_P(CommandLineBadRun, ExitsTwoWithOneMessageNamingTheCulprit) {
    const BadRun& c = GetParam();
    TempDir dir;
    // c.args(dir) also creates the files the case needs, so it has to run before the program does.
    // The working folder is the temporary one as well.
    auto r = RunPond(c.args(dir), c.input, dir.Path().string());
    // A crash is reported here with its signal; the exit status below means something only after a
    // normal exit.
    ASSERT_TRUE(r.exited) << "died of signal " << r.status << "\n" << r.err;
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_EQ(r.err.rfind("pond: ", 0), 0u) << r.err;
    // One message: a single "pond:" line (a usage text or a list of candidates may follow).
    size_t messages = 0;
    std::istringstream lines(r.err);
    // Counts the lines that start with "pond: ". For a mistyped path the candidates follow on
    // indented lines, such as "  Canvas", which do not count as messages.
    for (std::string line; std::getline(lines, line);) messages += line.rfind("pond: ", 0) == 0;
    EXPECT_EQ(messages, 1u) << r.err;
    for (auto& culprit : c.culprits)
        EXPECT_NE(r.err.find(culprit), std::string::npos) << culprit << " in:\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineBadRun, testing::ValuesIn(BadRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, MalformedDataFileIsNamed) {
    TempDir dir;
    std::string broken;
    std::string data = BrokenData(dir, &broken);
    // An empty name would be found at position 0 of any text, and the check on the message below
    // would then prove nothing.
    ASSERT_FALSE(broken.empty()) << "the data folder holds no .json file";
    auto r = RunPond(Headless(dir, {"--data", data}), "echo hi\n", dir.Path().string());
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(broken), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the script must not run on broken data";
}

TEST(CommandLine, OutputBeforeABadLineIsKept) {
    TempDir dir;
    auto r = RunPond(Headless(dir), "echo one\necho two\nfly\necho never\n", dir.Path().string());
    EXPECT_EQ(r.status, 2);
    // The script runs line by line and is not checked as a whole beforehand: two lines are
    // printed, the third stops the run and the fourth is not reached.
    EXPECT_EQ(r.out, "one\ntwo\n");
    EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpPrintsUsageAndExitsZero) {
    auto r = RunPond({"--help"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    // Help that was asked for goes to standard output with status 0, and standard error stays
    // empty.
    EXPECT_NE(r.out.find("--headless --script"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(CommandLine, GoodScriptFromAFileExitsZero) {
    TempDir dir;
    // A comment, an empty line and a Windows line end in one script. The \r must be dropped, or
    // the output would be "fine\r".
    pondtest::WriteAll(dir.Path() / "ok.pond", "# a comment\n\necho fine\r\n");
    auto r = RunPond({"--headless", "--script", dir / "ok.pond", "--save", dir / "save.db"}, "",
                     dir.Path().string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "fine\n");
}

TEST(CommandLine, ALanguageOptionShowsThatTableAtEveryStartAndStoresNothing) {
    TempDir dir;
    for (const char* language : {"Pseudo", "Indonesia"}) {
        // The script saves another language and restarts, so the second start has a stored choice
        // that competes with the option. The dump must show the option's table while the saved
        // value stays Arabic. Both rounds use the same save file.
        auto r = RunPond(Headless(dir, {"--language", language}),
                         "set LanguageType str Arabic\nrestart\ndump language\nget LanguageType\n",
                         dir.Path().string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "language=\"" + std::string(language) + "\"\nLanguageType=str Arabic\n");
    }
}

TEST(CommandLine, TheSaveGoesToAnAbsoluteXdgDataHomeOrElseUnderHome) {
    // Copies the value, because a later setenv may invalidate the pointer from getenv. An empty
    // optional stands for a variable that was not set, which differs from one set to an empty
    // string.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The reverse of keep: no value removes the variable instead of setting it empty.
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    // The environment belongs to the whole test process, so both values are saved before the first
    // change and put back at the end.
    auto home = keep("HOME"), xdg = keep("XDG_DATA_HOME");
    setenv("HOME", "/home/keeper", 1);
    const std::string fallback = "/home/keeper/.local/share/pondkeeper/save.db";
    struct Case {
        // No value means the variable is unset, "" that it is set but empty. Both must lead to the
        // folder under HOME, as must a relative path.
        std::optional<std::string> xdg;
        std::string save;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/pondkeeper/save.db"},
        {std::nullopt, fallback},
        {"", fallback},
        {"relative/share", fallback},  // not next to wherever the game was started
        {"./share", fallback},
    };
    for (const auto& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        // EXPECT rather than ASSERT: a failing case must not leave the function before the
        // variables are restored below.
        EXPECT_EQ(pond::DefaultSavePath(), c.save) << c.xdg.value_or("(unset)");
    }
    put("HOME", home);
    put("XDG_DATA_HOME", xdg);
}

}  // namespace
