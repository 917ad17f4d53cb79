// Bad designer data and text tables stop the real program at start with one message:
// the file, the field's path and the reason, and exit status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "PondProcess.h"

namespace fs = std::filesystem;
using pondtest::TempDir;

namespace {

using json = nlohmann::json;

// Reads a data file of the copy, lets the case spoil it, writes it back.
void Edit(const fs::path& file, const std::function<void(json&)>& spoil) {
    // parse() throws on malformed text, so a case that wants broken JSON writes the file directly
    // instead of going through here.
    json doc = json::parse(pondtest::ReadAll(file));
    // operator[] on a json object adds a key that is absent. A misspelt path in a case would thus
    // add a stray field and leave the real one intact.
    spoil(doc);
    pondtest::WriteAll(file, doc.dump(1));
}

struct BadData {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Used twice: to find the copy to spoil, and to build the path that the message must start
    // with.
    const char* file;  // inside the copied data folder, or assets/Text/...
    std::function<void(const fs::path&)> spoil;
    // Compared as a beginning, so it may stop before a part that can vary, as "malformed JSON at
    // byte" stops before the position.
    const char* message;  // what follows "pond: <file>: "
};

std::vector<BadData> Cases() {
    // Clears the path for something that is not a regular file; despite its name it puts nothing
    // there. The cases capture it by value because they outlive this function.
    auto replace = [](const fs::path& p) { fs::remove(p); };
    return {
        {"DataFileIsAFolder", "data/fish.json",
         [=](const fs::path& p) {
             replace(p);
             fs::create_directory(p);
         },
         "is a folder, not a file"},
        {"DataFileIsAPipe", "data/partners.json",
         [=](const fs::path& p) {
             replace(p);
             // No one writes to this pipe, so a plain open for reading would block. The program
             // has to look at the file's type first.
             mkfifo(p.c_str(), 0600);
         },
         "is not a regular file"},
        {"DataFileLinksToNothing", "data/camera.json",
         [=](const fs::path& p) {
             replace(p);
             // The target gone.json is not created, so the link exists while the file behind it
             // does not.
             fs::create_symlink(p.parent_path() / "gone.json", p);
         },
         "missing or unreadable"},
        {"DataFileIsNotJson", "data/staffroom.json",
         [](const fs::path& p) { pondtest::WriteAll(p, "{\"room\": "); }, "malformed JSON at byte"},
        {"DataFileIsAList", "data/world.json",
         [](const fs::path& p) { pondtest::WriteAll(p, "[]"); }, "must hold a JSON object"},
        {"WrongType", "data/world.json",
         [](const fs::path& p) {
             Edit(p, [](json& d) { d["camera"]["orthographicSize"] = "big"; });
         },
         "camera.orthographicSize: must be a number"},
        {"CameraBoundBeyondTheWorld", "data/camera.json",
         [](const fs::path& p) {
             // 1e300 is a valid finite JSON number, so it gets past the parser and the type check,
             // and only a range check can refuse it.
             Edit(p, [](json& d) { d["rooms"]["Pond"]["reach"]["xMax"] = 1e300; });
         },
         "rooms.Pond.reach.xMax: must be from -1000 to 1000"},
        {"EndlessCooldown", "data/partners.json",
         [](const fs::path& p) { Edit(p, [](json& d) { d["partners"][0]["CD"] = 1e300; }); },
         "partners[0].CD: must be above 0 and at most 86400"},
        {"SeatReductionBeyondSense", "data/furniture.json",
         [](const fs::path& p) {
             Edit(p, [](json& d) { d["seatLine"]["levels"][0]["ReduceCD"] = 1e300; });
         },
         "seatLine.levels[0].ReduceCD: must be at least 0 and below 30"},
        {"FishPriceBeyondTheCoinLimit", "data/fish.json",
         [](const fs::path& p) {
             // Needs more than 32 bits. Cut down to a 32-bit int it would become -727379968, so
             // the limit has to be tested on the full value and the message must speak of the
             // range.
             Edit(p, [](json& d) { d["fish"][0]["price"] = 1000000000000LL; });
         },
         "fish[0].price: must be from 1 to 2000000000"},
        {"MissingField", "data/staffroom.json",
         [](const fs::path& p) { Edit(p, [](json& d) { d["timer"].erase("textColor"); }); },
         "timer.textColor: missing"},
        {"CollectorWithoutHisWalk", "data/world.json",
         [](const fs::path& p) {
             // The field names a folder of pictures; the message adds the picture looked for in
             // it, here Idle.
             Edit(p, [](json& d) { d["collector"]["frames"] = "Sprites/Nowhere"; });
         },
         "collector.frames: no picture Sprites/Nowhere/Idle"},
        {"CoinTierPayingOnNoCount", "data/ui/UIAddCoinPanel.json",
         [](const fs::path& p) {
             // The indexes follow the order of nodes in the layout, and [0] then [3] must be the
             // node the message calls Win/Tier2. Reordering the layout's children means changing
             // them here.
             Edit(p, [](json& d) { d["children"][0]["children"][3]["values"]["targetCount"] = 0; });
         },
         "Win/Tier2/values.targetCount: must be a whole number from 1 to 1000"},
        {"FlightPictureNotAnAsset", "data/effects.json",
         [](const fs::path& p) {
             Edit(p, [](json& d) { d["coinFlight"]["pictures"][1]["sprite"] = "Sprites/Nowhere"; });
         },
         "coinFlight.pictures[1].sprite: picture 'Sprites/Nowhere' is not in the asset folder"},
        {"TextTableIsAFolder", "assets/Text/English.json",
         [=](const fs::path& p) {
             replace(p);
             fs::create_directory(p);
         },
         "asset is not a file"},
        {"TextTableLinksOutOfItsFolder", "assets/Text/English.json",
         [=](const fs::path& p) {
             // The table moves up to assets/English.json and a link takes its place. Its content
             // stays readable and complete, so only its location can be the reason for refusal.
             fs::rename(p, p.parent_path().parent_path() / "English.json");
             fs::create_symlink(p.parent_path().parent_path() / "English.json", p);
         },
         "asset leaves the asset folder"},
    };
}

// GoogleTest finds this by argument type and prints the case's name; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.name;
}

class BadDataRun : public testing::TestWithParam<BadData> {};

TEST_P(BadDataRun, StopsAtStartNamingTheFileAndTheField) {
    const BadData& c = GetParam();
    TempDir dir;
    fs::copy(fs::path(POND_SOURCE_DIR) / "data", dir.Path() / "data", fs::copy_options::recursive);
    // Assets are confined to their folder, links out of it refused: they are copied.
    fs::copy(fs::path(POND_SOURCE_DIR) / "assets", dir.Path() / "assets",
             fs::copy_options::recursive);
    // The spoiling is done on this test's own copy, so the repository's files stay whole and cases
    // cannot affect one another.
    c.spoil(dir.Path() / c.file);

    auto r = pondtest::RunPond({"--headless", "--script", "-", "--save", dir / "save.db", "--data",
                                dir / "data", "--assets", dir / "assets"},
                               "echo started\n", dir.Path().string());
    // Must come before the check of the status, which holds a signal number when the process did
    // not exit by itself.
    ASSERT_TRUE(r.exited) << "died of signal " << r.status << "\n" << r.err;
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "") << "the script must not run on bad data";
    std::string head = "pond: " + (dir / c.file) + ": " + c.message;
    // rfind with position 0 matches only at the very start, so nothing may be printed ahead of the
    // message.
    EXPECT_EQ(r.err.rfind(head, 0), 0u) << "wanted " << head << "\n got " << r.err;
    // Exactly one line end: the message fills a single line and nothing follows it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// The name function labels the cases, as in
// Table/BadDataRun.StopsAtStartNamingTheFileAndTheField/WrongType, so one can be run by filter.
INSTANTIATE_TEST_SUITE_P(Table, BadDataRun, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
