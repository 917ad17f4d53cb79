/*
 * Checks the loading of collection.json: the shipped file must load and keep its balance, and a
 * file with one fault must be refused with a message that says where the fault is. The faulty
 * files are made by changing the shipped one in memory and writing it to a temporary directory.
 * The loaded catalogue is static state shared by the tests, so the shipped one is loaded again
 * after each of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/Assets.h"
#include "travel/CollectionInfoList.h"

using namespace pond;
using json = nlohmann::json;

namespace {

const std::string kData = std::string(POND_SOURCE_DIR) + "/data";

// Parsed afresh on each call, so a change made for one case does not reach the next. A file that
// cannot be read makes the parse throw.
json Shipped() {
    std::ifstream in(kData + "/collection.json");
    return json::parse(in);
}

// The average price of a draw. A name outside the catalogue, such as "Empty", adds nothing but
// still counts in the size: prices 100 and 300 with two "Empty" give 400 / 4 = 100. The catalogue
// must be loaded first, and an empty pool gives NaN, which fails both comparisons in the test.
double PoolWorth(const std::vector<std::string>& pool) {
    double sum = 0;
    for (const auto& name : pool)
        for (const auto& i : CollectionInfoList::LoadedList())
            if (i.Name_en == name) sum += i.Price;
    return sum / pool.size();
}

struct CollectionDataTest : ::testing::Test {
    // The process id keeps test runs going on at the same time out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pond-collection-" + std::to_string(getpid()));
    void SetUp() override {
        engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::string error;
        CollectionInfoList::Load(kData, &error);
    }
    std::string LoadBroken(const std::function<void(json&)>& change) {
        json doc = Shipped();
        change(doc);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Load reads it.
        std::ofstream(dir / "collection.json") << doc.dump();
        std::string error;
        EXPECT_FALSE(CollectionInfoList::Load(dir.string(), &error));
        return error;
    }
};

TEST_F(CollectionDataTest, TheShippedCatalogueHoldsBothKindsAndItsHighPoolPaysMost) {
    std::string error;
    ASSERT_TRUE(CollectionInfoList::Load(kData, &error)) << error;
    const auto& list = CollectionInfoList::LoadedList();
    ASSERT_GE(list.size(), 20u);
    int foods = 0, collectorFoods = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].collectionType == CollectionType::Food) {
            ++foods;
            // The collector's items are the first kCollectorItems of the list, so the order in the
            // file matters here.
            if (i < CollectionInfoList::kCollectorItems) ++collectorFoods;
        }
    // Every place kind can be filled, and the collector asks for both kinds.
    EXPECT_GE(foods, 5);
    // There are 10 memento places and 5 food places, so each kind needs at least as many items.
    EXPECT_GE((int)list.size() - foods, 10);
    EXPECT_GT(collectorFoods, 0);
    EXPECT_LT(collectorFoods, (int)CollectionInfoList::kCollectorItems);
    EXPECT_EQ(CollectionInfoList::LoadedPlaces(CollectionType::Food).size(), 5u);
    EXPECT_EQ(CollectionInfoList::LoadedPlaces(CollectionType::Memento).size(), 10u);

    // The pools as the game sees them, "Empty" worth nothing.
    json doc = Shipped();
    auto pool = [&](const char* key) { return doc[key].get<std::vector<std::string>>(); };
    double low = PoolWorth(pool("lowRewardPool")), mid = PoolWorth(pool("midRewardPool")),
           high = PoolWorth(pool("highRewardPool"));
    EXPECT_LT(low, mid);
    EXPECT_GT(high, 2 * low);
}

// Each case breaks one thing, and the indexes in the messages count from 0 as in the change
// itself. Of two equal names the later one is reported. A place may not share an item's name
// either: the save keeps a place's item and an item's stock under those names, so both would use
// one key.
TEST_F(CollectionDataTest, AFaultNamesTheFileAndTheField) {
    const struct {
        std::function<void(json&)> change;
        std::string message;
    } cases[] = {
        {[](json& d) { d["lowRewardPool"][3] = "Unicorn"; },
         "lowRewardPool[3]: 'Unicorn' is not an item of collectionList"},
        {[](json& d) { d["highRewardPool"].erase(0); }, "highRewardPool: must hold exactly 10"},
        {[](json& d) { d["collectionList"][2]["Name_en"] = d["collectionList"][0]["Name_en"]; },
         "collectionList[2].Name_en: 'Mochi' is used twice"},
        {[](json& d) { d["collectionList"][1]["collectionType"] = "Toy"; },
         "collectionList[1].collectionType"},
        {[](json& d) { d["collectionList"][4]["Price"] = 0; }, "collectionList[4].Price"},
        {[](json& d) { d["places"]["foods"][1]["name"] = "Mochi"; },
         "places.foods[1].name: 'Mochi' is used twice"},
        {[](json& d) { d["places"]["mementos"].erase(9); }, "places.mementos"},
        {[](json& d) { d["room"].erase("addSprite"); }, "room.addSprite"},
    };
    for (const auto& c : cases) {
        std::string error = LoadBroken(c.change);
        // The message must begin with the full path of the file. The field may stand anywhere
        // after it, so the wording around it is free to change.
        EXPECT_EQ(error.rfind((dir / "collection.json").string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
