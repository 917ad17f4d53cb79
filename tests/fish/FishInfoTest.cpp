/*
 * Checks the weighted draw of a fish, the bag counts and their storing, the moment the mini-game
 * entry appears, and the payout of drops. Those tests launch a scene around a table made in code,
 * which must be in place before Launch() because the build step copies it. A second fixture needs
 * no scene: it edits the shipped fish data in memory, writes it to a temporary folder and compares
 * the message that loading gives back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../core/GameFixture.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "engine/platform/Audio.h"
#include "engine/render/Assets.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Prefabs.h"
#include "fish/Drop.h"
#include "fish/FishInfo.h"

using namespace engine;
using namespace pond;

namespace {

// The number is the fish's place in the table, so a drawn name can be turned back into an index.
std::string FishName(int i) {
    return std::string("F").append(std::to_string(i));
}

// Only the weight differs between the rows: {5, 3, 2} gives F0, F1 and F2 with those weights, the
// same price and no picture.
std::vector<FishData> Table(const std::vector<int>& weights) {
    std::vector<FishData> t;
    for (int w : weights) t.push_back({FishName((int)t.size()), 10, w, ""});
    return t;
}

struct FishInfoTest : test::GameFixture {
    FishInfo* fi = nullptr;
    GameManager* gm = nullptr;
    Object* entry = nullptr;
    // Read each time the scene is built, so a test can replace it before Launch(); a later change
    // does not reach fi.
    std::vector<FishData> table = Table({5, 3, 2});
    std::function<void(Scene&)> build = [this](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>();
        gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        Object* o = s.CreateObject("FishInfo");
        fi = o->AddComponent<FishInfo>();
        fi->fishList = table;
        entry = s.CreateObject("GameFish");
        // Starts hidden, so finding it active proves that the count has shown it.
        entry->SetActive(false);
        fi->gameFish = Ref<Object>(entry);
        for (const auto& f : table)
            Prefabs::Register("Fish/" + f.fishName, [](Object& d) {
                // A bare template with no picture and no tap box; these tests only need drops to
                // exist, carry a name and move.
                d.tag = Drop::kTag;
                d.AddComponent<Drop>();
            });
    };
    void TearDown() override {
        // A static hook that would otherwise go on deciding the level in later tests.
        FishInfo::maxLevel = nullptr;
        Prefabs::Clear();
        test::GameFixture::TearDown();
    }
};

}  // namespace

TEST_F(FishInfoTest, EveryRollOfTheWalkGoesToTheFishThatOwnsIt) {
    // The walk tests r <= weight: the first fish owns one value more than its weight and
    // the last fish of the walk one fewer.
    struct Case {
        // For {5, 3, 2} at level 3 the total is 10. Rolls 0 to 5 pass r <= 5 and go to F0. Rolls 6
        // to 8 become 1 to 3 once 5 is taken off and go to F1, and roll 9 ends as 1 and goes to
        // F2: 6, 3 and 1. At level 2 the total is 8, so F1 keeps only rolls 6 and 7.
        std::vector<int> weights;
        int level;
        std::vector<int> owned;  // how many rolls of [0, total) each fish gets
    } cases[] = {
        {{5, 3, 2}, 3, {6, 3, 1}},
        {{5, 3, 2}, 2, {6, 2, 0}},
        {{5, 3, 2}, 1, {5, 0, 0}},
        {{1, 1, 1, 1}, 4, {2, 1, 1, 0}},
        {{300, 220, 160}, 3, {301, 220, 159}},
    };
    for (const auto& c : cases) {
        table = Table(c.weights);
        Launch(build);
        int total = fi->TotalWeight(c.level);
        std::vector<int> owned(c.weights.size(), 0);
        // Goes through every possible roll instead of drawing at random, so the shares are exact
        // and need no tolerance.
        for (int r = 0; r < total; ++r) {
            std::string name = fi->SelectByRoll(c.level, r);
            owned[std::stoi(name.substr(1))] += 1;
        }
        EXPECT_EQ(owned, c.owned) << "level " << c.level << " weights " << c.weights.size();
        // The next round needs a new scene, as the weights are taken over only while one is built.
        SceneManager::Unload();
    }
}

TEST_F(FishInfoTest, RandomSelectRollsBelowTheSumOfTheFirstLevelFish) {
    Launch(build);
    // Same seed, same rolls: the draw takes one integer in [0, sum of the first L weights).
    for (int level : {1, 2, 3}) {
        // Both generators start from the same seed and stay in step only while RandomSelect takes
        // exactly one number per call. An extra draw would shift all later rolls.
        Random copy;
        copy.Seed(99);
        Random::Main().Seed(99);
        for (int i = 0; i < 200; ++i) {
            int r = copy.Range(0, fi->TotalWeight(level));
            ASSERT_EQ(fi->RandomSelect(level), fi->SelectByRoll(level, r)) << level;
        }
    }
}

TEST_F(FishInfoTest, LevelsAreCappedAndLevelOneOrBelowGivesTheFirstFish) {
    table = Table({5, 3, 2, 4, 4, 4, 4, 4, 4, 4, 4, 9});  // a twelfth fish is never reachable
    Launch(build);
    EXPECT_EQ(fi->TotalWeight(11), fi->TotalWeight(12));
    EXPECT_EQ(fi->TotalWeight(11), fi->TotalWeight(99));
    // The sum is 42, without the twelfth fish's 9.
    EXPECT_EQ(fi->TotalWeight(11), 5 + 3 + 2 + 4 * 8);
    std::map<std::string, int> seen;
    // The rarest fish, F2, owns 2 of the 42 rolls, so about 95 of the 2000 draws; missing one of
    // the eleven by chance is practically ruled out.
    for (int i = 0; i < 2000; ++i) seen[fi->RandomSelect(12)]++;
    EXPECT_EQ(seen.count("F11"), 0u);
    EXPECT_EQ(seen.size(), 11u);  // every one of the first 11 turns up
    for (int level : {1, 0, -3})
        for (int i = 0; i < 50; ++i) ASSERT_EQ(fi->RandomSelect(level), "F0") << level;
}

TEST_F(FishInfoTest, BagCountsComeFromTheStoreAndEveryChangeIsStoredAtOnce) {
    // Stored before the launch, because the dictionary is filled from the store at the start.
    store->SetInt("F1", 7);
    Launch(build);
    Run(0.1);
    EXPECT_EQ(fi->fishCountDictionary.at("F0"), 0);
    EXPECT_EQ(fi->fishCountDictionary.at("F1"), 7);
    fi->AddFishCount("F1", 1);
    EXPECT_EQ(store->GetInt("F1"), 8);
    fi->AddFishCount("F1", -5);  // a sale
    EXPECT_EQ(store->GetInt("F1"), 3);
    EXPECT_EQ(fi->fishCountDictionary.at("F1"), 3);
    fi->AddFishCount("Nobody", 4);  // not a fish of the table: no stray key
    EXPECT_FALSE(store->HasKey("Nobody"));
    auto bag = DebugState::Dump()["bag"];
    EXPECT_EQ(bag.dump(), R"({"F0":0,"F1":3,"F2":0})");
}

TEST_F(FishInfoTest, TheMiniGameEntryShowsExactlyAtTheThresholdAndNotAgainPastIt) {
    Launch(build);
    Run(0.1);
    int threshold = fi->FishGameBeginNum();
    EXPECT_GE(threshold, 40);
    EXPECT_LT(threshold, 70);
    // Makes one call fewer than the threshold, mixing gains of 1 with losses of 30, to show that a
    // call is one step whatever its amount.
    for (int i = 1; i < threshold; ++i) fi->AddFishCount(i % 2 ? "F0" : "F2", i % 2 ? 1 : -30);
    EXPECT_FALSE(entry->ActiveSelf());
    fi->AddFishCount("F1", -100);  // sales count one step whatever the number
    EXPECT_TRUE(entry->ActiveSelf());
    entry->SetActive(false);  // the mini-game opens and hides it
    // The entry appears when the count equals the threshold, not when it is above it. Otherwise it
    // would pop up again with the first catch after being hidden.
    for (int i = 0; i < 200; ++i) fi->AddFishCount("F0", 1);
    EXPECT_FALSE(entry->ActiveSelf());

    // The argument shifts the whole range: 40 to 69 becomes 70 to 99. The count starts again from
    // 0.
    fi->ResetFishGameNum(30);
    EXPECT_EQ(fi->fishGameNum, 0);
    EXPECT_GE(fi->FishGameBeginNum(), 70);
    EXPECT_LT(fi->FishGameBeginNum(), 100);
    for (int i = 0; i < fi->FishGameBeginNum(); ++i) fi->AddFishCount("F0", 1);
    EXPECT_TRUE(entry->ActiveSelf());
}

TEST_F(FishInfoTest, ThresholdsCoverTheirWholeRange) {
    Launch(build);
    std::map<int, int> seen;
    // 3000 draws over 30 values give about 100 each, so both ends, 40 and 69, and everything
    // between should turn up.
    for (int i = 0; i < 3000; ++i) {
        fi->ResetFishGameNum(0);
        seen[fi->FishGameBeginNum()]++;
    }
    EXPECT_EQ(seen.begin()->first, 40);
    EXPECT_EQ(seen.rbegin()->first, 69);
    EXPECT_EQ(seen.size(), 30u);
}

TEST_F(FishInfoTest, PayoutSpawnsOneDropATenthOfASecondWithAClickEach) {
    FishInfo::maxLevel = [] { return 3; };
    // With automatic pick-up on, the drops would fly off at once and not stay under the table's
    // object to be counted.
    GameManager::isPickUp = false;
    Launch(build);
    Run(0.1);
    Audio::TakeLog();
    // The four drops come at about 0, 0.1, 0.2 and 0.3 s. The checks fall at 0, 0.09, 0.14 and
    // 0.44 s and so see 1, 1, 2 and 4.
    fi->RandomCreateFish(4);
    EXPECT_EQ(fi->GetObject()->ChildCount(), 1);  // the first at once
    Run(0.09);
    EXPECT_EQ(fi->GetObject()->ChildCount(), 1);
    Run(0.05);
    EXPECT_EQ(fi->GetObject()->ChildCount(), 2);
    Run(0.3);
    EXPECT_EQ(fi->GetObject()->ChildCount(), 4);  // all still jumping out of the table's object
    int clicks = 0;
    for (const auto& l : Audio::TakeLog()) clicks += l.rfind("sound Click", 0) == 0;
    EXPECT_EQ(clicks, 4);
    for (Object* d : fi->GetObject()->Children()) EXPECT_NE(fi->Find(d->name), nullptr) << d->name;

    // Zero and negative amounts must end without a drop or a click; the four drops from before
    // remain the only ones.
    fi->RandomCreateFish(0);
    fi->RandomCreateFish(-2);
    Run(0.5);
    EXPECT_EQ(SceneManager::Current()->FindAll<Drop>().size(), 4u);
    EXPECT_TRUE(Audio::TakeLog().empty());
}

TEST_F(FishInfoTest, PayoutDrawsAtTheRostersHighestLevel) {
    FishInfo::maxLevel = [] { return 1; };
    Launch(build);
    Run(0.1);
    fi->RandomCreateFish(20);
    // The twentieth drop comes after about 1.9 s, so 3 s covers the whole payout.
    Run(3);
    auto drops = SceneManager::Current()->FindAll<Drop>();
    ASSERT_EQ(drops.size(), 20u);
    for (Drop* d : drops) EXPECT_EQ(d->GetObject()->name, "F0");
}

// Data files ---------------------------------------------------------------------------

namespace {

struct FishDataTest : ::testing::Test {
    std::filesystem::path dir;
    nlohmann::json doc;
    void SetUp() override {
        // Loading compares the picture names with the asset folder, so even these data tests need
        // the root.
        Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        dir =
            std::filesystem::temp_directory_path() / ("pond-fishdata-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::ifstream in(std::string(POND_SOURCE_DIR) + "/data/fish.json");
        // Tests change this copy in memory; the shipped file is only read.
        doc = nlohmann::json::parse(in);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Gives the error text, or an empty string when the table loads. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before it is read.
    std::string Load() {
        std::ofstream(dir / "fish.json") << doc.dump();
        std::string error;
        return FishInfo::Load(dir.string(), &error) ? "" : error;
    }
};

}  // namespace

TEST_F(FishDataTest, TheShippedTableLoadsInCatchOrderWithRareFishWorthMore) {
    ASSERT_EQ(Load(), "");
    const auto& t = FishInfo::LoadedTable();
    std::vector<std::string> names;
    for (const auto& f : t) names.push_back(f.fishName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Crucian", "Carp", "Perch", "Catfish", "Bass", "Trout",
                                        "Koi", "Eel", "Sturgeon", "TigerFish", "Osteoglossid"}));
    // Both comparisons are strict, so neighbours with equal price or equal weight fail too.
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GT(t[i].price, t[i - 1].price) << t[i].fishName;
        EXPECT_LT(t[i].probability, t[i - 1].probability) << t[i].fishName;
    }
}

TEST_F(FishDataTest, BadFieldsNameTheFileAndTheField) {
    std::string file = (dir / "fish.json").string();
    // Each entry breaks one thing and gives the message without the file name. The last fish needs
    // a weight of at least 2 because the walk gives it one roll fewer than its weight: with 1 it
    // could never be drawn.
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        std::string message;
    } cases[] = {
        {[](auto& d) { d["fish"][3].erase("price"); }, "fish[3].price: missing"},
        {[](auto& d) { d["fish"][2]["probability"] = -1; },
         "fish[2].probability: must be from 1 to 1000000"},
        {[](auto& d) { d["fish"][2]["probability"] = 2.5; },
         "fish[2].probability: must be a whole number"},
        {[](auto& d) { d["fish"][0]["probability"] = "many"; },
         "fish[0].probability: must be a whole number"},
        {[](auto& d) { d["fish"][10]["probability"] = 1; },
         "fish[10].probability: must be from 2 to 1000000"},
        {[](auto& d) { d["fish"][4]["fishName"] = "Carp"; },
         "fish[4].fishName: 'Carp' is used twice"},
        {[](auto& d) { d["fish"][4]["fishName"] = "Ticket"; },
         "fish[4].fishName: 'Ticket' is the ticket drop's name"},
        {[](auto& d) { d["fish"][9]["fishName"] = "Pike"; },
         "fish: must hold a fish named TigerFish"},
        {[](auto& d) { d["fish"].erase(5); }, "fish: must hold exactly 11 entries"},
        {[](auto& d) { d["fish"][1]["sprite"] = "Sprites/Fish/Nope"; },
         "fish[1].sprite: picture 'Sprites/Fish/Nope' is not in the asset folder"},
        {[](auto& d) { d.erase("ticket"); }, "ticket: missing"},
        {[](auto& d) { d["drop"]["width"] = 0; }, "drop.width: must be above 0 and at most 100"},
        {[](auto& d) { d["fish"][6]["price"] = 3000000000LL; },
         "fish[6].price: must be from 1 to 2000000000"},
        {[](auto& d) {
             // Index 0 holds a valid 0, so the message has to point at [1]. The number is legal
             // JSON but far beyond what a float can hold.
             d["fishInfo"]["position"] = {0, 1e300};
         },
         "fishInfo.position[1]: must be from -1000 to 1000"},
        {[](auto& d) { d["gameFish"]["position"] = {1}; },
         "gameFish.position: must be a point [x, y]"},
    };
    for (const auto& c : cases) {
        nlohmann::json saved = doc;
        c.spoil(doc);
        EXPECT_EQ(Load(), file + ": " + c.message);
        // Puts the good document back, so that the next case fails for its own change alone.
        doc = saved;
    }
    std::ofstream(dir / "fish.json") << "{ \"fish\": [";
    std::string error;
    EXPECT_FALSE(FishInfo::Load(dir.string(), &error));
    // Compares only the beginning, as the rest of the message may carry the parser's own details.
    EXPECT_EQ(error.rfind(file + ": malformed JSON", 0), 0u) << error;
    // A file that is not there must give its own message, different from that for broken JSON.
    std::filesystem::remove(dir / "fish.json");
    EXPECT_FALSE(FishInfo::Load(dir.string(), &error));
    EXPECT_EQ(error, file + ": missing or unreadable");
}
