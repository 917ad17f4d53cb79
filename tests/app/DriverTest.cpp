// The automation driver: durations, object paths against a scene built here, and whole
// headless runs that must repeat byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "PondProcess.h"
#include "app/Driver.h"
#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using pond::Driver;
using pondtest::TempDir;

namespace {

// A text for ParseDuration and the seconds expected back. An empty optional means the text must be
// refused, which keeps a refusal apart from a real zero such as "0s".
struct DurationCase {
    const char* text;
    std::optional<double> seconds;
};

TEST(DriverParseDuration, Table) {
    // Number and unit must both be there, with nothing before, between or after them. "-1d" gives
    // -1 * 86400 = -86400, so a sign is accepted here and it is left to commands such as wait to
    // refuse a negative span. "1e999s" is well formed but too large for a double, and is refused
    // rather than returned as infinity.
    const DurationCase cases[] = {
        {"500ms", 0.5},
        {"30s", 30},
        {"2m", 120},
        {"1h", 3600},
        {"-1d", -86400},
        {"1.5s", 1.5},
        {"0s", 0},
        {"", std::nullopt},
        {"5", std::nullopt},
        {"s", std::nullopt},
        {"5x", std::nullopt},
        {"1e999s", std::nullopt},
        {"ms", std::nullopt},
        {"5 s", std::nullopt},
        {"s5", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Driver::ParseDuration(c.text);
        // This has to come before the values are compared: past it, a value in got means that
        // c.seconds holds one too, so both can be dereferenced.
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << "'" << c.text << "'";
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.seconds) << "'" << c.text << "'";
        }
    }
}

// Records where the pointer went down, to see a tap arrive through the input path.
struct PressRecorder : engine::Component {
    // Static, so that a test can read the presses without a pointer to the component inside the
    // scene. The list outlives the scene, hence the clearing in SetUp.
    static inline std::vector<engine::Vec2> presses;
    void Update() override {
        if (engine::Input::GetMouseButtonDown()) presses.push_back(engine::Input::mousePosition());
    }
};

// A scene of our own: rows whose names repeat, a parked copy, and world objects on and
// off the screen.
class DriverPaths : public testing::Test {
  protected:
    void SetUp() override {
        // The points expected by the tap test depend on this size: 1920 pixels over a view 2 * 9.6
        // = 19.2 units high make 100 pixels a unit.
        engine::Camera::screenWidth = 1080;
        engine::Camera::screenHeight = 1920;
        PressRecorder::presses.clear();
        engine::SceneManager::Register(0, "Paths", [](engine::Scene& s) {
            s.CreateObject("Cam")->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
            engine::Object* list = s.CreateObject("List");
            // Both rows get a child called Label, so that name alone fits two shown objects and
            // the row's name is needed to tell them apart. The tag goes on the Label, not on the
            // row.
            for (const char* row : {"Carp", "Pike"})
                s.CreateObject("Label", s.CreateObject(row, list))->tag = "Row";
            // Only Pool itself is switched off, at the end; Eel and its children stay on and are
            // hidden through their parent. The tests for "active":false and for the (hidden) mark
            // rely on that difference.
            engine::Object* pool = s.CreateObject("Pool");
            engine::Object* eel = s.CreateObject("Eel", pool);
            s.CreateObject("Label", eel)->tag = "Row";
            s.CreateObject("Only", eel);
            pool->SetActive(false);
            engine::Object* near = s.CreateObject("Near");
            near->SetPosition(
                {2.7f, -4.8f, 0});  // a quarter in from the right, a quarter up from the bottom
            near->AddComponent<PressRecorder>();
            // At 100 pixels a unit this is 540 + 10000 = 10540 pixels across, well past the 1080
            // of the screen.
            s.CreateObject("Far")->SetPosition({100, 0, 0});
        });
    }
    void TearDown() override { engine::SceneManager::Clear(); }

    // Runs one script line. The old error is cleared first, so that a check on the message sees
    // this line's own; out is not cleared and gathers the text of several lines until a test
    // empties it.
    bool Run(const std::string& line) {
        error.clear();
        return driver.Execute(line, &error);
    }

    // Members are built in the order they are declared, and the driver's constructor is given host
    // and out, so both must stand before it.
    pond::Host host;
    std::ostringstream out;
    Driver driver{host, out};
    std::string error;
};

TEST_F(DriverPaths, AmbiguousPathListsEveryCandidate) {
    EXPECT_FALSE(Run("show Label"));
    EXPECT_NE(error.find("ambiguous"), std::string::npos) << error;
    for (const char* p : {"List/Carp/Label", "List/Pike/Label"})
        EXPECT_NE(error.find(p), std::string::npos) << error;
    // One more part from the end of the path settles it; the leading "List/" can be left out.
    EXPECT_TRUE(Run("show Pike/Label")) << error;
    EXPECT_NE(out.str().find("\"path\":\"List/Pike/Label\""), std::string::npos) << out.str();
}

TEST_F(DriverPaths, TrailingPartMustStartAtANameBoundary) {
    EXPECT_FALSE(Run("show ike/Label"));  // not a trailing part of "List/Pike/Label"
    EXPECT_NE(error.find("no object 'ike/Label'"), std::string::npos) << error;
    EXPECT_NE(error.find("List/Pike"), std::string::npos) << "a near name is offered: " << error;
}

TEST_F(DriverPaths, ParkedCopyIsSkippedWhenOneMatchIsShown) {
    EXPECT_TRUE(Run("show Carp/Label")) << error;
    EXPECT_TRUE(Run("show Only")) << error;  // the only match, though hidden
    EXPECT_NE(out.str().find("\"path\":\"Pool/Eel/Only\",\"active\":false"), std::string::npos)
        << out.str();
    // The same path was found by show just above, so this refusal is about the object's state and
    // not about the lookup.
    EXPECT_FALSE(Run("click Only"));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
}

TEST_F(DriverPaths, FindListsShownObjectsAndTreeMarksHiddenOnes) {
    EXPECT_TRUE(Run("find Row"));
    // The whole output is compared, which also proves that Pool/Eel/Label is left out although it
    // carries the same tag.
    EXPECT_EQ(out.str(), "List/Carp/Label\nList/Pike/Label\n");
    out.str("");
    EXPECT_TRUE(Run("tree Pool"));
    EXPECT_EQ(out.str(), "Pool (hidden)\nPool/Eel\nPool/Eel/Label\nPool/Eel/Only\n");
}

TEST_F(DriverPaths, TapPressesAtTheObjectsScreenPoint) {
    EXPECT_TRUE(Run("tap Near")) << error;
    // Guards the indexing below, and shows that one tap counts as a single press.
    ASSERT_EQ(PressRecorder::presses.size(), 1u);
    // Near lies at 540 + 2.7 * 100 = 810 across and 960 + 4.8 * 100 = 1440 down, because y grows
    // upward in the world and downward on the screen.
    EXPECT_NEAR(PressRecorder::presses[0].x, 810, 0.5);
    EXPECT_NEAR(PressRecorder::presses[0].y, 1440, 0.5);
    EXPECT_FALSE(Run("tap Far"));
    EXPECT_NE(error.find("off the screen"), std::string::npos) << error;
}

TEST_F(DriverPaths, ViewCentresTheCameraThroughTheDragBounds) {
    // Far stands at x = 100, so the bound answers min(100, 50) = 50 and leaves y at 0.
    engine::Camera::dragBounds = [](engine::Vec2 p) {
        return engine::Vec2{std::min(p.x, 50.f), p.y};
    };
    // An EXPECT and not an ASSERT: a failure must still reach the next line, or the static bound
    // would stay set for later tests.
    EXPECT_TRUE(Run("view Far")) << error;
    engine::Camera::dragBounds = nullptr;
    EXPECT_TRUE(Run("show Cam"));
    EXPECT_NE(out.str().find("\"pos\":[50.0,0.0]"), std::string::npos) << out.str();
    EXPECT_TRUE(Run("view Near"));
    out.str("");
    EXPECT_TRUE(Run("show Cam"));
    EXPECT_NE(out.str().find("\"pos\":[2.7,-4.8]"), std::string::npos) << out.str();
}

// The same seed, clocks and script give the same printout and the same pictures.
TEST(DriverDeterminism, SameScriptTwiceGivesTheSameBytes) {
    const std::string script =
        "frames 30\nwait 2500ms\ntap IncomeBox\nframes 7\ndump\npress 300 900\nmove 320 "
        "950\nrelease\nwheel 1\n"
        "tree\nwait 1s\nscreenshot shot.png\necho done\n";
    // Two folders, so that the second run cannot start from the save the first one left. The seed
    // and the clock are fixed by RunScript.
    TempDir a, b;
    auto ra = pondtest::RunScript(script, a);
    auto rb = pondtest::RunScript(script, b);
    ASSERT_EQ(ra.status, 0) << ra.err;
    ASSERT_EQ(rb.status, 0) << rb.err;
    EXPECT_EQ(ra.out, rb.out);
    // Two runs that both stopped early could still print the same; the last echo shows that the
    // script got to its end.
    EXPECT_NE(ra.out.find("done\n"), std::string::npos);
    std::string pa = pondtest::ReadAll(a.Path() / "shot.png"),
                pb = pondtest::ReadAll(b.Path() / "shot.png");
    // ReadAll gives an empty string for a missing file, so without this two missing pictures would
    // count as equal.
    ASSERT_GT(pa.size(), 8u);
    EXPECT_EQ(pa.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Compared with == inside EXPECT_TRUE, which keeps the raw bytes of both pictures out of a
    // failure message.
    EXPECT_TRUE(pa == pb) << "the two screenshots differ";
}

TEST(DriverRun, ScreenshotIsARealPngOfTheScreenSize) {
    TempDir dir;
    auto r = pondtest::RunScript("frames 2\nscreenshot s.png\n", dir, {"--screen", "270x480"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string png = pondtest::ReadAll(dir.Path() / "s.png");
    // Width and height take up bytes 16 to 23, so these must exist before be32 indexes them.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Reads four bytes, highest first. The cast to uint8_t keeps a byte above 127 from turning
    // negative where char is signed: 480 is stored as 00 00 01 E0 and read as 256 + 224.
    auto be32 = [&](size_t at) {
        return (uint32_t)(uint8_t)png[at] << 24 | (uint32_t)(uint8_t)png[at + 1] << 16 |
               (uint32_t)(uint8_t)png[at + 2] << 8 | (uint32_t)(uint8_t)png[at + 3];
    };
    EXPECT_EQ(be32(16), 270u);
    EXPECT_EQ(be32(20), 480u);
}

TEST(DriverRun, AdCommandsNeedAnAdOnShow) {
    TempDir dir;
    // Choosing how the next advertisement turns out needs none on show, so both forms pass.
    auto ok = pondtest::RunScript("ad next loaded\nad next failed\nframes 1\n", dir);
    EXPECT_EQ(ok.status, 0) << ok.err;
    for (const char* cmd : {"ad reward", "ad close"}) {
        auto r = pondtest::RunScript(std::string("frames 1\n") + cmd + "\n", dir);
        EXPECT_EQ(r.status, 2) << cmd;
        EXPECT_NE(r.err.find("line 2: no advertisement is on show"), std::string::npos) << r.err;
    }
    auto bad = pondtest::RunScript("ad next maybe\n", dir);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("usage: ad"), std::string::npos) << bad.err;
}

struct BadLine {
    const char* line;
    const char* message;
};

TEST(DriverRun, BadLinesAreRefusedWithAReason) {
    // Each message is only a part of the error to look for. The span cases sit on both sides of a
    // double's range: 1e308s still fits and is refused for its length, while 1e308d overflows once
    // multiplied by 86400 and is already a bad duration.
    const BadLine cases[] = {
        {"frames -1", "frames wants"},
        {"frames", "usage: frames"},
        {"wait -1s", "backwards"},
        {"restart -1h", "backwards"},
        {"restart soon", "bad duration"},
        {"clock device set junk", "YYYY"},
        {"clock sideways 1s", "usage: clock"},
        {"press 1", "usage: press"},
        {"press a b", "whole screen pixels"},
        {"wheel 1abc", "wheel wants"},
        {"set K int 1 2", "usage: set"},
        {"set K int 99999999999", "32-bit"},
        {"get", "usage: get"},
        {"tree a b", "usage: tree"},
        {"screenshot", "usage: screenshot"},
        {"screenshot /nonexistent-dir/x.png", "/nonexistent-dir/x.png"},
        {"screenshot /dev/full", "cannot write /dev/full"},
        {"screenshot .", "cannot write ."},
        // Spans: a wait runs every frame, so it stops at a day; clocks move ten years at most.
        {"wait 1000d", "beyond the 1d"},
        {"wait 100000d", "beyond the 1d"},
        {"wait 1e308s", "beyond the 1d"},
        {"wait 1e308d", "bad duration"},
        {"frames 2147483647", "frames wants a whole number from 0 to 5184000"},
        {"clock 1e300s", "'1e300s' is beyond the ten years"},
        {"clock device -3653d", "beyond the ten years"},
        {"clock trusted 1e308d", "bad duration"},
        {"restart 1e300s", "beyond the ten years"},
        {"wheel 1e300", "wheel wants"},
        {"dump scene nosuch", "dump has no field 'nosuch'; it has: "},
        {"show", "usage: show PATH"},
        {"release now", "usage: release"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto r = pondtest::RunScript(std::string("echo before\n") + c.line + "\n", dir);
        EXPECT_TRUE(r.exited) << c.line;
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.err.rfind("pond: line 2: ", 0), 0u) << c.line << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << ": " << r.err;
        EXPECT_EQ(r.out, "before\n") << c.line << ": a refused line prints nothing";
    }
}

TEST(DriverRun, AScreenshotThatCannotBeWrittenLeavesNoFile) {
    TempDir dir;
    // A NUL inside the name would cut it to "cut" when handed to the system.
    std::string script = std::string("frames 1\nscreenshot cut") + '\0' + "tail.png\n";
    // The NUL was appended as a single char, so the std::string keeps it and the text after it,
    // and the binary write in RunPond carries both to the program.
    auto r = pondtest::RunScript(script, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("NUL"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "cut"));
    // A full disk: the run stops there.
    auto full = pondtest::RunScript("frames 1\nscreenshot /dev/full\necho after\n", dir);
    EXPECT_EQ(full.status, 2);
    // Neither the frames line nor the refused one prints, and the echo behind them is not reached.
    EXPECT_EQ(full.out, "");
}

TEST(DriverRun, HelpListsEveryCommandsUsage) {
    auto r = pondtest::RunPond({"--help"});
    ASSERT_EQ(r.status, 0);
    for (const char* usage : {"frames N", "wait DURATION", "restart [DURATION]", "tap PATH",
                              "dump [FIELD...]", "screenshot FILE", "set KEY int N"})
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage << " in:\n" << r.out;
    // A wrong line quotes the same usage.
    TempDir dir;
    auto bad = pondtest::RunScript("tap\n", dir);
    EXPECT_NE(bad.err.find("usage: tap PATH"), std::string::npos) << bad.err;
}

}  // namespace
