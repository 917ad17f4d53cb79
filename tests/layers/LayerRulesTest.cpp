#include <gtest/gtest.h>

#include "IncludeRules.h"

namespace {

std::string Listed(const std::vector<layers::Violation>& found) {
    std::string text;
    for (const auto& v : found) text += v.where + ": " + v.why + "\n";
    return text;
}

TEST(LayerRules, NoIncludeOfTheGameRunsUpward) {
    auto found = layers::Scan(POND_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Listed(found);
}

// The scan over a small tree with one of each fault, and includes that are allowed beside
// them: it reports exactly the faults, by file and line.
TEST(LayerRules, TheScanNamesEachWrongIncludeByFileAndLine) {
    auto found = layers::Scan(POND_SOURCE_DIR "/tests/fixtures/layers");
    std::vector<std::string> where;
    for (const auto& v : found) where.push_back(v.where);
    const std::vector<std::string> expected = {
        "src/core/Upward.h:6",         // core includes the interface
        "src/core/Upward.h:7",         // core includes a world subsystem
        "src/core/Upward.h:9",         // SDL outside the engine
        "src/engine/render/Draw.h:5",  // SDL rendering outside the sdl folder
        "src/engine/scene/Reach.h:4",  // the engine includes the game
        "src/fish/Sideways.h:5",       // a world subsystem includes a later one
        "src/scenes/Host.h:5",         // the game includes the SDL folder
    };
    EXPECT_EQ(where, expected) << Listed(found);
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found[0].why.find("\"ui/UIMain.h\""), std::string::npos) << found[0].why;
    EXPECT_NE(found[0].why.find("a layer above"), std::string::npos) << found[0].why;
}

TEST(LayerRules, TheOrderOfTheFolders) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{
             {"core", "engine", true},
             {"engine", "core", false},
             {"fish", "core", true},
             {"core", "fish", false},
             {"partners", "facilities", true},
             {"facilities", "partners", false},
             {"partners", "fish", true},
             {"fish", "partners", false},
             {"ui", "partners", true},
             {"partners", "ui", false},
             {"tutorial", "ui", true},
             {"ui", "tutorial", false},
             {"scenes", "ui", true},
             {"ui", "scenes", false},
             {"app", "scenes", true},
             {"scenes", "app", false},
             {"core", "core", true},
             {"core", "nlohmann", true},
         }) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(layers::Refusal(c.from, c.to).empty(), c.allowed);
    }
}

}  // namespace
