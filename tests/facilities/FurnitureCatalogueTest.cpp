/*
 * Checks the furniture data without building a scene. The shipped JSON is parsed once per test
 * into doc, and the refusal cases damage copies of it and pass them to LoadDocument, while the
 * other tests load the data folder and read the result through FurnitureCatalogue::Get(). That
 * catalogue is shared by the whole process, so the shipped data is loaded again after each test.
 * Beyond the format, the tests hold the data to rules of the game: unique names, rising prices and
 * a free first seat.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "FacilitiesFixture.h"
#include "core/SaveKeys.h"

using namespace pond;
using json = nlohmann::json;

namespace {

struct FurnitureCatalogueTest : ::testing::Test {
    json doc;
    void SetUp() override {
        // The root comes before any load, because the loader refuses a picture that is not in the
        // asset folder.
        engine::Assets::SetRoot(test::kSourceDir + "/assets");
        std::ifstream in(test::kSourceDir + "/data/furniture.json");
        doc = json::parse(in);
    }
    // Later tests read the same shared catalogue, so it is filled from the shipped files again
    // whatever the test loaded or failed to load.
    void TearDown() override {
        std::string error;
        FurnitureCatalogue::Load(test::kSourceDir + "/data", &error);
    }
};

}  // namespace

TEST_F(FurnitureCatalogueTest, TheShippedDataLoads) {
    std::string error;
    ASSERT_TRUE(FurnitureCatalogue::Load(test::kSourceDir + "/data", &error)) << error;
    const auto& c = FurnitureCatalogue::Get();
    EXPECT_EQ(c.seatLine.List.size(), 4u);
    EXPECT_EQ(c.restLine.List.size(), 4u);
    EXPECT_EQ(c.seats.size(), 12u);
    EXPECT_EQ(c.restPrices.List.size(), 4u);
    std::map<RoomType, int> perRoom;
    for (const auto& d : c.decor) ++perRoom[d.room];
    // Decor counts are lower bounds, so a room can gain lines without a change here. Seats and
    // levels are compared exactly, as the loader itself insists on 12 seats and 4 levels.
    EXPECT_GE(perRoom[RoomType::Pond], 3);
    EXPECT_GE(perRoom[RoomType::StaffRoom], 2);
    EXPECT_GE(perRoom[RoomType::Collection], 1);
}

// Each case breaks one rule in data that is otherwise valid, so the reported error can be tied to
// that change. Paths in the messages count from zero: erasing Icon from levels[1] concerns the
// second level. Limits are tried at their edge where that is easy, such as a RestTime of 60, the
// first value that "below 60" refuses.
TEST_F(FurnitureCatalogueTest, BadDataStopsWithTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing icon", [](json& d) { d["seatLine"]["levels"][1].erase("Icon"); },
         "furniture.json: seatLine.levels[1].Icon: missing"},
        {"unknown picture",
         [](json& d) { d["decor"][2]["levels"][0]["Sprite"] = "Sprites/Decor/Nope"; },
         "furniture.json: decor[2].levels[0].Sprite: picture 'Sprites/Decor/Nope' is not in "
         "the asset folder"},
        {"rest of an hour", [](json& d) { d["restLine"]["levels"][0]["RestTime"] = 60; },
         "furniture.json: restLine.levels[0].RestTime: must be at least 1 and below 60"},
        {"three levels", [](json& d) { d["decor"][0]["levels"].erase(3); },
         "furniture.json: decor[0].levels: must hold exactly 4 entries"},
        {"levels out of order", [](json& d) { d["seatLine"]["levels"][2]["Level"] = 1; },
         "furniture.json: seatLine.levels[2].Level: must be above the level before it"},
        {"placeholder built", [](json& d) { d["restLine"]["placeholder"]["Level"] = 1; },
         "furniture.json: restLine.placeholder.Level: must be from -1000 to 0"},
        {"seat with income", [](json& d) { d["seatLine"]["levels"][0]["Income"] = 5; },
         "furniture.json: seatLine.levels[0].Income: must be from 0 to 0"},
        {"missing translation", [](json& d) { d["decor"][1]["levels"][3].erase("Des_ar"); },
         "furniture.json: decor[1].levels[3].Des_ar: missing"},
        {"eleven seats", [](json& d) { d["seats"].erase(4); },
         "furniture.json: seats: must hold exactly 12 entries"},
        {"water as a word", [](json& d) { d["seats"][10]["onWater"] = "yes"; },
         "furniture.json: seats[10].onWater: must be true or false"},
        {"seat far outside the world", [](json& d) { d["seats"][2]["position"][0] = 1e300; },
         "furniture.json: seats[2].position[0]: must be from -1000 to 1000"},
        {"bad direction", [](json& d) { d["seats"][3]["direction"] = "North"; },
         "furniture.json: seats[3].direction: must be Left, Right, Up or Down"},
        {"negative price", [](json& d) { d["seatPrices"][3]["PriceList"][1] = -5; },
         "furniture.json: seatPrices[3].PriceList[1]: must be a whole number of coins from "
         "0"},
        {"unpriced line", [](json& d) { d["furniturePrices"][0]["Name"] = "Elsewhere"; },
         "has no entry in furniturePrices"},
        {"unknown room", [](json& d) { d["decor"][0]["room"] = "Attic"; },
         "furniture.json: decor[0].room: must be Pond, StaffRoom or Collection"},
        {"line named like a seat entry",
         [](json& d) {
             // The price entry is renamed together with the line, so the line still finds a price
             // under its new name and the clash of names is what gets reported.
             d["decor"][0]["name"] = d["seatPrices"][0]["Name"];
             d["furniturePrices"][0]["Name"] = d["seatPrices"][0]["Name"];
         },
         "is used by two entries or lines"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        json spoilt = doc;
        c.spoil(spoilt);
        std::string error;
        // The path argument only labels the messages here, since the document is already parsed.
        // The expected texts start at "furniture.json" and are searched for as substrings, so the
        // "data/" in front does not matter.
        EXPECT_FALSE(FurnitureCatalogue::LoadDocument(spoilt, "data/furniture.json", &error))
            << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(FurnitureCatalogueTest, MissingOrMalformedFileIsNamed) {
    std::string error;
    EXPECT_FALSE(FurnitureCatalogue::Load("/nonexistent-dir", &error));
    // Compared as a whole: the message carries the folder that was passed in, followed by the file
    // name.
    EXPECT_EQ(error, "/nonexistent-dir/furniture.json: missing or unreadable");
}

// Bare names share the saved state's key space with partners, fish and the fixed keys.
TEST_F(FurnitureCatalogueTest, NamesThatAreSaveKeysAreUniqueAcrossTheGame) {
    std::string error;
    ASSERT_TRUE(FurnitureCatalogue::Load(test::kSourceDir + "/data", &error)) << error;
    std::set<std::string> taken = {
        // partners and fish
        "Ava", "Ben", "Chloe", "Diego", "Emma", "Farid", "Grace", "Hiro", "Ines", "Jamal", "Kira",
        "Leo", "Crucian", "Carp", "Perch", "Catfish", "Bass", "Trout", "Koi", "Eel", "Sturgeon",
        "TigerFish", "Osteoglossid",
        // fixed keys and day words
        SaveKeys::TotalCoin, SaveKeys::TotalTicket, SaveKeys::CoinRecord, SaveKeys::TotalIncome,
        SaveKeys::PickUp, SaveKeys::Guide, SaveKeys::FishSeatsArray, SaveKeys::RestsArray,
        SaveKeys::FishPrice, SaveKeys::BagGuide, SaveKeys::FishGameScore, SaveKeys::FishGameGuide,
        SaveKeys::CollectionRoom, SaveKeys::FoodsArray, SaveKeys::MementosArray,
        SaveKeys::RecoveryPrice, SaveKeys::Recovery, SaveKeys::Collector, SaveKeys::LoginTask,
        SaveKeys::FishTask, SaveKeys::RestTask, SaveKeys::SellTask, SaveKeys::WatchTask,
        SaveKeys::TaskList, SaveKeys::SignNum, SaveKeys::LastTime, SaveKeys::Gacha,
        SaveKeys::AdCount, SaveKeys::AdTime, SaveKeys::GetTicketCount, SaveKeys::Support,
        SaveKeys::Music, SaveKeys::Sound, SaveKeys::LanguageTypeKey};
    // The cast relies on the record types being numbered from 0 to kRecordTypeCount - 1 without
    // gaps.
    for (int r = 0; r < kRecordTypeCount; ++r) taken.insert(SaveKeys::RecordCount(RecordType(r)));
    // A partner's composed keys end in these words; a facility name must not be one.
    for (const char* p : {"Ava", "Ben", "Chloe", "Diego", "Emma", "Farid", "Grace", "Hiro", "Ines",
                          "Jamal", "Kira", "Leo"})
        for (auto* key : {&SaveKeys::PartnerVP, &SaveKeys::PartnerTravel, &SaveKeys::PartnerRest})
            taken.insert((*key)(p));
    for (const auto& name : FurnitureCatalogue::Get().KeyNames()) {
        EXPECT_FALSE(taken.count(name)) << name << " is already a key";
        // Adding each name after its check also catches two facilities that share a name: the
        // second one finds the first already taken.
        taken.insert(name);
    }
}

TEST_F(FurnitureCatalogueTest, PricesRiseWithLevelAndTheFirstSeatIsWithinANewPlayersReach) {
    std::string error;
    ASSERT_TRUE(FurnitureCatalogue::Load(test::kSourceDir + "/data", &error)) << error;
    const auto& c = FurnitureCatalogue::Get();
    // Strictly rising, so equal neighbours fail too: prices of 0, 100, 100 would fail at level 2.
    // The index in the message counts from zero.
    for (const auto* list : {&c.seatPrices, &c.restPrices, &c.furniturePrices})
        for (const auto& p : list->List)
            for (size_t i = 1; i < p.PriceList.size(); ++i)
                EXPECT_GT(p.PriceList[i], p.PriceList[i - 1]) << p.Name << " level " << i;
    // A new player has no coins: the first seat and the first rest place must be free.
    EXPECT_EQ(c.seatPrices.List[0].PriceList[0], 0);
    EXPECT_EQ(c.restPrices.List[0].PriceList[0], 0);
    // Seats shorten cooldowns more at higher levels; rests get shorter.
    for (size_t i = 1; i < 4; ++i) {
        // ReduceCD must grow and RestTime must shrink from each level to the next, which makes
        // every upgrade of either line worth something.
        EXPECT_GT(c.seatLine.List[i].ReduceCD, c.seatLine.List[i - 1].ReduceCD);
        EXPECT_LT(c.restLine.List[i].RestTime, c.restLine.List[i - 1].RestTime);
    }
}
