/*
 * Tests the loading of the ad settings and the mapping between ad purposes and their names. The
 * settings live in static state read through AdSettings::Units, so the refusal test first loads
 * the shipped file and then checks that bad files leave those values in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads/AdSettings.h"
#include "core/Types.h"

using namespace pond;

namespace {

TEST(AdSettings, TheShippedFileNamesThreeDifferentUnits) {
    std::string error;
    ASSERT_TRUE(AdSettings::Load(std::string(POND_SOURCE_DIR) + "/data", &error)) << error;
    const AdUnits& u = AdSettings::Units();
    EXPECT_GT(u.failChance, 0) << "windowed runs show failed loads now and then";
    EXPECT_LT(u.failChance, 0.5);
    EXPECT_FALSE(u.rewarded.empty());
    EXPECT_NE(u.rewarded, u.interstitial);
    EXPECT_NE(u.rewarded, u.banner);
    EXPECT_NE(u.interstitial, u.banner);
}

TEST(AdSettings, ABadFileIsRefusedWithTheFileAndTheFieldAndKeepsTheUnits) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("pond-adsettings-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ads.json").string();
    std::string error;
    ASSERT_TRUE(AdSettings::Load(std::string(POND_SOURCE_DIR) + "/data", &error)) << error;
    const AdUnits before = AdSettings::Units();

    // Each text has a single fault, so the expected message doesn't depend on the order in which
    // fields are checked.
    struct Case {
        const char* text;  // nullptr: no file
        const char* message;
    } cases[] = {
        {nullptr, "ads.json: missing or unreadable"},
        {"{", "ads.json: malformed JSON"},
        {"[1]", "ads.json: must hold a JSON object"},
        {R"({"interstitialUnitId":"i","bannerUnitId":"b"})", "field rewardedUnitId: missing"},
        {R"({"rewardedUnitId":"r","interstitialUnitId":7,"bannerUnitId":"b"})",
         "field interstitialUnitId: must be a non-empty text"},
        {R"({"rewardedUnitId":"r","interstitialUnitId":"i","bannerUnitId":""})",
         "field bannerUnitId: must be a non-empty text"},
        {R"({"rewardedUnitId":"r","interstitialUnitId":"i","bannerUnitId":"b","failChance":1.5})",
         "field failChance: must be a number from 0 to 1"},
        {R"({"rewardedUnitId":"r","interstitialUnitId":"i","bannerUnitId":"b","loadSeconds":"x"})",
         "field loadSeconds: must be a number from 0 to 60"},
    };
    for (const auto& c : cases) {
        // Removes the previous case's file, which the case without a file relies on.
        std::filesystem::remove(path);
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before Load reads it.
        if (c.text) std::ofstream(path) << c.text;
        error.clear();
        EXPECT_FALSE(AdSettings::Load(dir.string(), &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // rfind with position 0 can match only at the start, so this demands that the message
        // begins with the full path.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;
        EXPECT_EQ(AdSettings::Units().rewarded, before.rewarded);
    }
    std::filesystem::remove_all(dir);
}

TEST(AdTypeNames, TheTenPurposesRoundTripByNameAndNothingElseMatches) {
    const char* names[] = {"AddCoin",  "Gacha",    "DoubleIncome", "GameFish",   "QuicklyCount",
                           "AutoPick", "SkipRest", "GetTickets",   "DoubleSell", "Support"};
    // Stops the build when a purpose is added without extending this list.
    static_assert(std::size(names) == kAdTypeCount);
    for (int i = 0; i < kAdTypeCount; ++i) {
        EXPECT_EQ(AdTypeName(AdType(i)), names[i]);
        EXPECT_EQ(AdTypeFromName(names[i]), AdType(i));
    }
    // Matching is exact: wrong case and a trailing space fail, and "Null", the service's status
    // before any reward, is no purpose.
    for (const char* bad : {"Null", "", "autopick", "AutoPick "})
        EXPECT_FALSE(AdTypeFromName(bad).has_value()) << bad;
    // One past the last purpose gives an empty name.
    EXPECT_EQ(AdTypeName(AdType(kAdTypeCount)), "");
}

}  // namespace
