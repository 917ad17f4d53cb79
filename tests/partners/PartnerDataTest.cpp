/*
 * Loads the shipped partner table and checks its contents, then feeds the loader damaged copies
 * and checks the error text it gives back. The table is shared state inside PartnerTable, so the
 * fixture saves the cast and animation before each test and puts them back afterwards. The
 * good-data tests load straight from kData. The bad-data test parses the real file with Real(),
 * spoils one value and passes the result to LoadDoc(), which writes it to a temporary directory
 * and expects the load to fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/SaveKeys.h"
#include "engine/render/Assets.h"
#include "partners/PartnerTable.h"

using namespace pond;

namespace {

const std::string kData = std::string(POND_SOURCE_DIR) + "/data";

// Code points of a UTF-8 text (the data is the program's own and well formed).
std::vector<char32_t> CodePoints(const std::string& s) {
    // The lead byte gives the sequence length n, and the mask 0xFF >> (n + 1) keeps its payload
    // bits. For the bytes E4 BD A0, n is 3 and the mask 0x0F leaves 4; adding six bits from each
    // following byte gives 0x13D and then 0x4F60.
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The size check stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}
// Both ends of the range count, and one matching character is enough. An empty text has no match,
// so HasHan and HasArabic reject it while AsciiOnly accepts it.
bool Has(const std::string& s, char32_t lo, char32_t hi) {
    for (char32_t c : CodePoints(s))
        if (c >= lo && c <= hi) return true;
    return false;
}
bool HasHan(const std::string& s) {
    return Has(s, 0x4E00, 0x9FFF);
}
bool HasArabic(const std::string& s) {
    return Has(s, 0x0600, 0x06FF);
}
bool AsciiOnly(const std::string& s) {
    return !Has(s, 0x80, 0x10FFFF);
}

struct PartnerDataTest : ::testing::Test {
    std::vector<Partner> saved;
    PartnerTable::Animation savedAnim;
    std::filesystem::path dir;
    void SetUp() override {
        saved = PartnerTable::All();
        savedAnim = PartnerTable::Anim();
        // The loader looks up the pictures a partner names, so the asset root has to be set before
        // a test loads a table.
        engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("pond-partners-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        PartnerTable::Set(saved, savedAnim);
        std::filesystem::remove_all(dir);
    }
    // Parses the file anew on each call, so a change made for one case cannot carry over into the
    // next.
    nlohmann::json Real() {
        std::ifstream in(kData + "/partners.json");
        return nlohmann::json::parse(in);
    }
    std::string LoadDoc(const nlohmann::json& doc) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir / "partners.json") << doc.dump();
        std::string error;
        // An unexpected success is recorded as a failure without leaving the function, so the
        // caller still gets the error text to report.
        EXPECT_FALSE(PartnerTable::Load(dir.string(), &error));
        return error;
    }
};

}  // namespace

TEST_F(PartnerDataTest, TheCastLoadsAsDesigned) {
    std::string error;
    ASSERT_TRUE(PartnerTable::Load(kData, &error)) << error;
    const auto& cast = PartnerTable::All();
    // Stops the test here if the cast is short, because the loop below indexes the first twelve
    // entries. A longer cast is allowed.
    ASSERT_GE(cast.size(), 12u);
    const std::pair<const char*, bool> expected[] = {
        {"Ava", true},  {"Ben", false},   {"Chloe", true}, {"Diego", false},
        {"Emma", true}, {"Farid", false}, {"Grace", true}, {"Hiro", false},
        {"Ines", true}, {"Jamal", false}, {"Kira", true},  {"Leo", false}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(cast[i].Name_en, expected[i].first);
        EXPECT_EQ(cast[i].Sex, expected[i].second) << cast[i].Name_en;
    }
    for (size_t i = 0; i < cast.size(); ++i) {
        const Partner& p = cast[i];
        SCOPED_TRACE(p.Name_en);
        EXPECT_EQ(p.ID, (int)i + 1) << "numbered from 1 without gaps";
        EXPECT_EQ(p.Level, 0);
        EXPECT_EQ(p.NowVP, 0);
        EXPECT_EQ(p.Status, Status::Free);
        EXPECT_TRUE(AsciiOnly(p.Name_en));
        for (const std::string* han :
             {&p.Name_cn, &p.Name_cntr, &p.Des_cn, &p.Des_cntr, &p.Motto_cn, &p.Motto_cntr})
            EXPECT_TRUE(HasHan(*han)) << *han;
        for (const std::string* ar : {&p.Name_ar, &p.Des_ar, &p.Motto_ar})
            EXPECT_TRUE(HasArabic(*ar)) << *ar;
        for (const std::string* latin : {&p.Des_en, &p.Motto_en, &p.Des_id, &p.Motto_id})
            EXPECT_TRUE(AsciiOnly(*latin)) << *latin;
        // This text may hold letters beyond ASCII, so only the two foreign scripts are ruled out.
        EXPECT_FALSE(HasHan(p.Des_pt) || HasArabic(p.Des_pt));
        // English text copied into another Latin column could pass the script checks above;
        // comparing the columns catches that.
        EXPECT_NE(p.Des_en, p.Des_id);
        EXPECT_NE(p.Des_en, p.Des_pt);
        EXPECT_NE(p.Motto_en, p.Motto_pt);
    }
    EXPECT_GT(PartnerTable::Anim().speed, 0);
}

TEST_F(PartnerDataTest, EveryCooldownLeavesRoomForTheLargestSeatReduction) {
    std::string error;
    ASSERT_TRUE(PartnerTable::Load(kData, &error)) << error;
    // Seat levels take at most 4 s off; every partner keeps at least 4 s more than that.
    for (const Partner& p : PartnerTable::All()) EXPECT_GE(p.CD, 8) << p.Name_en;
}

TEST_F(PartnerDataTest, EnglishNamesAreUniqueAndShareNoFixedSavedKey) {
    std::string error;
    ASSERT_TRUE(PartnerTable::Load(kData, &error)) << error;
    // A partner's level is saved under its bare English name, so a name equal to one of these keys
    // would make two values share one entry in the store.
    const std::set<std::string> fixed = {
        SaveKeys::TotalCoin,      SaveKeys::TotalTicket,   SaveKeys::CoinRecord,
        SaveKeys::TotalIncome,    SaveKeys::PickUp,        SaveKeys::Guide,
        SaveKeys::FishSeatsArray, SaveKeys::RestsArray,    SaveKeys::FishPrice,
        SaveKeys::BagGuide,       SaveKeys::FishGameScore, SaveKeys::FishGameGuide,
        SaveKeys::CollectionRoom, SaveKeys::FoodsArray,    SaveKeys::MementosArray,
        SaveKeys::RecoveryPrice,  SaveKeys::Recovery,      SaveKeys::Collector,
        SaveKeys::LoginTask,      SaveKeys::FishTask,      SaveKeys::RestTask,
        SaveKeys::SellTask,       SaveKeys::WatchTask,     SaveKeys::TaskList,
        SaveKeys::SignNum,        SaveKeys::LastTime,      SaveKeys::Gacha,
        SaveKeys::AdCount,        SaveKeys::AdTime,        SaveKeys::GetTicketCount,
        SaveKeys::Support,        SaveKeys::Music,         SaveKeys::Sound,
        SaveKeys::LanguageTypeKey};
    std::set<std::string> names;
    for (const Partner& p : PartnerTable::All()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(p.Name_en).second) << p.Name_en;
        EXPECT_EQ(fixed.count(p.Name_en), 0u) << p.Name_en;
        for (int r = 0; r < kRecordTypeCount; ++r)
            EXPECT_NE(p.Name_en, SaveKeys::RecordCount(RecordType(r))) << p.Name_en;
        // A rest place restores nobody whose name contains this word.
        EXPECT_EQ(p.Name_en.find(SaveKeys::NobodyResting), std::string::npos) << p.Name_en;
    }
}

TEST_F(PartnerDataTest, BadDataNamesTheFileAndTheField) {
    // spoil edits a parsed copy of the real table, and field is the text expected directly after
    // "partners.json: " in the error. what only labels a failing case.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* field;
    };
    // Some entries expect the full message and others just the path of the field. Indexes count
    // from 0 while IDs count from 1, so partners[5] must have ID 6 and the value 7 leaves a gap.
    // The cooldown is tried at both ends: 0 is too low and 1e300 is above 86400. For Frames, the
    // loader adds "/Idle" to the given folder, hence the longer path in the expected error.
    const Case cases[] = {
        {"no list", [](nlohmann::json& d) { d.erase("partners"); }, "partners: missing"},
        {"endless cooldown", [](nlohmann::json& d) { d["partners"][4]["CD"] = 1e300; },
         "partners[4].CD: must be above 0 and at most 86400"},
        {"empty cast", [](nlohmann::json& d) { d["partners"] = nlohmann::json::array(); },
         "partners: must not be empty"},
        {"missing name", [](nlohmann::json& d) { d["partners"][2].erase("Name_en"); },
         "partners[2].Name_en: missing"},
        {"empty motto", [](nlohmann::json& d) { d["partners"][0]["Motto_pt"] = ""; },
         "partners[0].Motto_pt"},
        {"text figure", [](nlohmann::json& d) { d["partners"][1]["MaxVP"] = "20"; },
         "partners[1].MaxVP"},
        {"no cooldown", [](nlohmann::json& d) { d["partners"][4]["CD"] = 0; }, "partners[4].CD"},
        {"sex as number", [](nlohmann::json& d) { d["partners"][3]["Sex"] = 1; },
         "partners[3].Sex"},
        {"ID gap", [](nlohmann::json& d) { d["partners"][5]["ID"] = 7; },
         "partners[5].ID: must be 6"},
        {"same name", [](nlohmann::json& d) { d["partners"][6]["Name_en"] = "Ava"; },
         "partners[6].Name_en"},
        {"missing head",
         [](nlohmann::json& d) { d["partners"][7]["Head"] = "Sprites/Partners/Nobody/Head"; },
         "partners[7].Head: picture"},
        {"missing frames",
         [](nlohmann::json& d) { d["partners"][8]["Frames"] = "Sprites/Partners"; },
         "partners[8].Frames: picture 'Sprites/Partners/Idle'"},
        {"no speed", [](nlohmann::json& d) { d["animation"].erase("speed"); },
         "animation.speed: missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Real();
        c.spoil(doc);
        std::string error = LoadDoc(doc);
        EXPECT_NE(error.find("partners.json: " + std::string(c.field)), std::string::npos)
            << c.what << ": " << error;
    }
    // LoadDoc always writes well-formed JSON, so text that does not parse has to be written by
    // hand.
    std::ofstream(dir / "partners.json") << "{ broken";
    std::string error;
    EXPECT_FALSE(PartnerTable::Load(dir.string(), &error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
}
