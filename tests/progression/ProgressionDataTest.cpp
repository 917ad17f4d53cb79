/*
 * Loads the shipped progression tables and checks their tasks, records and sign-in days, then
 * makes sure that damaged copies are refused with an error naming the field. Load() reports
 * failure through its result and the error text; after a success Loaded() gives the tables. Each
 * damaged copy starts from the good file and has one value replaced, so the error can be traced to
 * that value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Common.h"
#include "progression/ProgressionData.h"

using namespace pond;

namespace {

std::string DataDir() {
    return std::string(POND_SOURCE_DIR) + "/data";
}

TEST(ProgressionDataTest, TheShippedTablesHoldEveryTaskRecordAndDay) {
    std::string error;
    ASSERT_TRUE(ProgressionData::Load(DataDir(), &error)) << error;
    const ProgressionData& d = ProgressionData::Loaded();
    std::vector<std::string> names;
    for (const auto& t : d.tasks) names.push_back(t.name);
    // Sorting makes the file's order irrelevant, while a missing, extra or repeated task still
    // fails the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FishTask", "LoginTask", "RestTask", "SellTask",
                                               "WatchTask"}));
    ASSERT_EQ(d.records.size(), size_t(kRecordTypeCount));
    auto fish = std::find_if(d.records.begin(), d.records.end(), [](const RecordLadder& l) {
        return l.recordType == RecordType::FishRecord;
    });
    // The ladder is found by type rather than position, so the search must have succeeded before
    // fish is dereferenced.
    ASSERT_NE(fish, d.records.end());
    EXPECT_EQ(fish->maxProgressList, (std::vector<int>{300, 500, 1000, 3000, 5000}));
    // Every fish milestone is one the count checks for a hint.
    for (int target : fish->maxProgressList)
        EXPECT_TRUE(Common::RecordMaxNum(RecordType::FishRecord, target)) << target;
    ASSERT_EQ(d.signIn.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        // Worth compared in coins at the ticket's 100 coins; the seventh day is the best.
        auto worth = [](const SignInReward& r) {
            // Three tickets, for example, compare as 300 coins.
            return r.isCoin ? r.rewardCoin : r.rewardCoin * 100;
        };
        EXPECT_LT(worth(d.signIn[i]), worth(d.signIn[6])) << i;
    }
}

TEST(ProgressionDataTest, ABadTableNamesItsFileAndField) {
    auto dir = std::filesystem::temp_directory_path() / "pond-progression-data";
    std::filesystem::create_directories(dir);
    nlohmann::json good;
    std::ifstream(DataDir() + "/progression.json") >> good;
    // pointer is a JSON pointer with slashes, and field is the same place as the loader writes it,
    // with dots; indexes count from 0 in both. The cases include a target that does not rise, an
    // unknown record type, a reward of 0 and a sign-in list cut to one day.
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    } cases[] = {
        {"/records/4/maxProgressList", {300, 300}, "records.4.maxProgressList"},
        {"/records/4/rewardCoinList", {1}, "records.4.rewardCoinList"},
        {"/records/1/recordType", "ChairRecord", "records.1.recordType"},
        {"/tasks/2/rewardCoin", 0, "tasks.2.rewardCoin"},
        {"/signIn", nlohmann::json::array({good["signIn"][0]}), "signIn"},
    };
    for (const auto& c : cases) {
        nlohmann::json bad = good;
        bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // Load reads it.
        std::ofstream(dir / "progression.json") << bad.dump();
        std::string error;
        EXPECT_FALSE(ProgressionData::Load(dir.string(), &error)) << c.pointer;
        EXPECT_NE(error.find("progression.json: field " + std::string(c.field)), std::string::npos)
            << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
