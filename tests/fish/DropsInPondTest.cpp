// Drops in the whole game scene, seen through the automation driver: they lie in the pond,
// `find Fish` lists them, `dump` counts them and the bag follows the saved counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Driver.h"
#include "app/Host.h"
#include "core/FishPools.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIEventSystem.h"
#include "fish/Drop.h"

namespace {

// Runs a headless host on the shipped data and pictures and steers it with the driver's text
// commands. The driver is built from host and out, so both must stay declared before it. The
// process id in the folder name keeps test processes running side by side from sharing a save.
struct DropsInPond : testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pond-drops-" + std::to_string(getpid()));
    pond::Host host;
    std::ostringstream out;
    pond::Driver driver{host, out};

    void SetUp() override {
        std::filesystem::create_directories(dir);
        pond::Options o;
        o.headless = true;
        o.dataDir = std::string(POND_SOURCE_DIR) + "/data";
        o.assetDir = std::string(POND_SOURCE_DIR) + "/assets";
        o.savePath = (dir / "save.db").string();
        o.screenW = 540, o.screenH = 960, o.screenGiven = true;
        std::string error;
        ASSERT_TRUE(host.Init(o, &error)) << error;
    }
    void TearDown() override {
        // The game closes first, because its save file lies in the folder that is removed at the
        // end.
        host.CloseGame();
        engine::SceneManager::Clear();
        std::filesystem::remove_all(dir);
    }
    void Run(const std::string& line) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        std::string error;
        ASSERT_TRUE(driver.Execute(line, &error)) << line << ": " << error;
    }
    nlohmann::json Dump() {
        // Drops the output of earlier commands, since the parser accepts a single JSON document
        // and nothing around it.
        out.str("");
        Run("dump");
        return nlohmann::json::parse(out.str());
    }
};

}  // namespace

TEST_F(DropsInPond, DropsBesideASpotLieInThePondAndAreCounted) {
    Run("set Guide int 1");
    Run("set Koi int 3");
    Run("wait 3s");
    engine::Scene* s = engine::SceneManager::Current();
    ASSERT_NE(s, nullptr);
    engine::Object* spot = s->Find("World")->CreateChild("Spot");
    spot->localPosition = {-1.5f, -2, 0};
    const char* names[] = {"Crucian", "Koi", "Ticket", "TigerFish", "Osteoglossid"};
    for (const char* n : names) pond::FishPools::Instance()->GetObject(n, spot);
    EXPECT_EQ(Dump()["drops"], 0);  // still jumping out
    Run("wait 1s");
    nlohmann::json d = Dump();
    EXPECT_EQ(d["drops"], 5);
    // The 3 is the saved number set at the start. The Koi lying in the pond has not been tapped
    // and does not count yet.
    EXPECT_EQ(d["bag"]["Koi"], 3);
    // One entry for each fish of the table; the ticket has none.
    EXPECT_EQ(d["bag"].size(), 11u);
    out.str("");
    Run("find Fish");
    std::string found = out.str();
    EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 5) << found;
    for (const char* n : names)
        EXPECT_NE(found.find(std::string("World/") + n), std::string::npos) << n;
    // Takes a picture only when the variable names a target, so a normal run skips it.
    if (const char* shot = std::getenv("POND_FISH_SHOT")) Run(std::string("screenshot ") + shot);
}

TEST_F(DropsInPond, DropsLieClearOfTheirSeatSoATapOnTheSeatOpensThePicker) {
    Run("set Guide int 1");
    Run("set LastTime str 01/01/2026");  // signed in today: no sign-in window in the way
    // Builds seat 0 at level 1 and no other; a tap on an unbuilt seat would pick nothing.
    Run("set FishSeatsArray str 1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1");
    Run("set Ava int 1");
    Run("wait 3s");
    engine::Object* seat = engine::SceneManager::Current()->Find("World")->Find("SeatList/Seat0");
    ASSERT_NE(seat, nullptr);
    // A pile: some land in the middle, whichever way they jump.
    for (int i = 0; i < 3; ++i)
        for (const char* n : {"Crucian", "Koi", "Ticket", "Carp"})
            pond::FishPools::Instance()->GetObject(n, seat);
    Run("wait 1s");
    // Three rounds of four names.
    ASSERT_EQ(Dump()["drops"], 12);
    engine::Rect box = seat->GetComponent<engine::Collider2D>()->WorldBounds();
    for (auto* d : engine::SceneManager::Current()->FindAll<pond::Drop>()) {
        if (!d->IsClick()) continue;
        SCOPED_TRACE(d->GetObject()->name);
        engine::Rect r = d->GetObject()->GetComponent<engine::Collider2D>()->WorldBounds();
        // A drop rests with its lower edge right on the upper edge of the seat's box, so the small
        // margin absorbs float rounding.
        EXPECT_GE(r.y + 1e-4f, box.y + box.h);  // above the seat's tap box
    }
    Run("view Seat0");
    // Viewed, the pile lies clear of the interface: none of it under the bottom bar.
    engine::Camera* cam = engine::Camera::main();
    for (auto* d : engine::SceneManager::Current()->FindAll<pond::Drop>()) {
        if (!d->IsClick()) continue;
        // Tests the centre of each drop, not its whole box.
        engine::Vec3 p = cam->WorldToScreenPoint(d->GetObject()->Position());
        EXPECT_TRUE(engine::UIEventSystem::RaycastAll({p.x, p.y}).empty()) << p.x << "," << p.y;
    }
    Run("tap Seat0");
    nlohmann::json d = Dump();
    // Still 12, so the tap went to the seat and took no drop with it.
    EXPECT_EQ(d["drops"], 12);
    EXPECT_NE(d["panels"].dump().find("UISelectPartnerPanel"), std::string::npos) << d["panels"];
}
