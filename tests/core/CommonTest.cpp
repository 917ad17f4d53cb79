#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "GameFixture.h"
#include "core/Common.h"
#include "core/Localization.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextTables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"

using namespace engine;
using namespace pond;
namespace fs = std::filesystem;

// Numbers as shown --------------------------------------------------------------------------

TEST(CommonNumbers, GetStrByIntgerWritesCountersAndPrices) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999999, "999999"},
        {1000000, "1.0M"},
        {1234567, "1.2M"},
        {1949999, "1.9M"},
        {1250000, "1.3M"},       // a tie of the digits rounds up
        {1050000, "1.1M"},       // 1.05 as a float is just below; its digits say 1.05
        {99999999, "100.0M"},    // the float conversion rounds to 100000000
        {999999999, "1000.0M"},  // and to 1000000000 here
        {1000000000, "1.0B"},
        {1500000000, "1.5B"},
        {2147483647, "2.1B"},
        {-5000000, "-5000000"},
        {INT_MIN, "-2147483648"},
    };
    for (auto& c : cases) EXPECT_EQ(Common::GetStrByIntger(c.value), c.text) << c.value;
}

TEST(CommonNumbers, FilterNumbersReadsTheDigitsOfAText) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"3000", 3000},
        {"1 000 coins", 1000},
        {"-1,500", 1500},
        {"007", 7},
        {"12:30", 1230},
        {"2147483647", INT_MAX},
        {"0002147483647", INT_MAX},
        {"2147483648", 0},  // more than an int holds
        {"99999999999", 0},
        {"coins", 0},  // no digit at all
        {"", 0},
    };
    for (auto& c : cases) EXPECT_EQ(Common::FilterNumbers(c.text), c.value) << '"' << c.text << '"';
}

TEST(CommonNumbers, SaturatingSumsAndProductsStopAtTheEndsOfAnInt) {
    struct Case {
        int a, b, sum, product;
    } cases[] = {
        {2, 3, 5, 6},
        {2147483600, 195, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {-2000000000, -2000000000, INT_MIN, INT_MAX},
        {300000000, -11, 299999989, INT_MIN},  // income 3e8 at level -11
        {300000000, 11, 300000011, INT_MAX},   // income x level of a top-level partner
        {INT_MAX, INT_MIN, -1, INT_MIN},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Common::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Common::SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

// Language variants ---------------------------------------------------------------------

namespace {

// Records shaped like the designer records; each field holds its own name.
struct TestPartner {
    std::string Name_en = "Name_en", Name_cn = "Name_cn", Name_cntr = "Name_cntr",
                Name_ar = "Name_ar", Name_id = "Name_id", Name_pt = "Name_pt";
    std::string Des_en = "Des_en", Des_cn = "Des_cn", Des_cntr = "Des_cntr", Des_ar = "Des_ar",
                Des_id = "Des_id", Des_pt = "Des_pt";
    std::string Motto_en = "Motto_en", Motto_cn = "Motto_cn", Motto_cntr = "Motto_cntr",
                Motto_ar = "Motto_ar", Motto_id = "Motto_id", Motto_pt = "Motto_pt";
};
struct TestFurniture {
    std::string Name_en = "Name_en", Name_cn = "Name_cn", Name_cntr = "Name_cntr",
                Name_ar = "Name_ar", Name_id = "Name_id", Name_pt = "Name_pt";
    std::string Des_en = "Des_en", Des_cn = "Des_cn", Des_cntr = "Des_cntr", Des_ar = "Des_ar",
                Des_id = "Des_id", Des_pt = "Des_pt";
};

struct LanguageGuard {
    LanguageType saved = Localization::currentLanguage;
    ~LanguageGuard() { Localization::currentLanguage = saved; }
};

}  // namespace

TEST(CommonLanguage, EachFunctionPicksTheFieldOfTheCurrentLanguage) {
    struct Case {
        LanguageType language;
        const char *name, *des, *motto, *furnitureName, *furnitureDesc;
    } cases[] = {
        {LanguageType::Arabic, "Name_ar", "Des_ar", "Motto_ar", "Name_ar", "Des_ar"},
        {LanguageType::English, "Name_en", "Des_en", "Motto_en", "Name_en", "Des_en"},
        {LanguageType::Chinese, "Name_cn", "Des_cn", "Motto_cn", "Name_cn", "Des_cn"},
        {LanguageType::Indonesia, "Name_en", "Des_id", "Motto_id", "Name_id", "Des_id"},
        {LanguageType::Portuguese, "Name_en", "Des_pt", "Motto_pt", "Name_pt", "Des_pt"},
        {LanguageType::ChineseTraditional, "Name_cntr", "Des_cntr", "Motto_cntr", "Name_cntr",
         "Des_cntr"},
        {LanguageType(17), "Name_en", "Des_en", "Motto_en", "Name_en", "Des_en"},
    };
    LanguageGuard guard;
    TestPartner partner;
    TestFurniture furniture;
    for (auto& c : cases) {
        Localization::currentLanguage = c.language;
        SCOPED_TRACE(int(c.language));
        EXPECT_EQ(Common::PartnerName(partner), c.name);
        EXPECT_EQ(Common::PartnerDes(partner), c.des);
        EXPECT_EQ(Common::PartnerMotto(partner), c.motto);
        EXPECT_EQ(Common::FurnitureName(furniture), c.furnitureName);
        EXPECT_EQ(Common::FurnitureDesc(furniture), c.furnitureDesc);
    }
}

TEST(CommonLanguage, SettingTheLanguageSetsTheTextTablesOfTheSameName) {
    LanguageGuard guard;
    ASSERT_EQ(TextTables::Load(std::string(POND_SOURCE_DIR) + "/assets/Text"), "");
    std::string before = TextTables::Language();
    Localization::SetCurrentLanguage(LanguageType::Indonesia);
    EXPECT_EQ(Localization::currentLanguage, LanguageType::Indonesia);
    EXPECT_EQ(TextTables::Language(), "Indonesia");
    Localization::SetCurrentLanguage(LanguageType::ChineseTraditional);
    EXPECT_EQ(TextTables::Language(), "ChineseTraditional");
    if (!before.empty()) TextTables::SetLanguage(before);
}

TEST(CommonLanguage, LanguageNamesRoundTripAndUnknownNamesAreRejected) {
    const char* names[] = {"Arabic",    "English",    "Chinese",
                           "Indonesia", "Portuguese", "ChineseTraditional"};
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(LanguageTypeName(LanguageType(i)), names[i]);
        EXPECT_EQ(LanguageTypeFromName(names[i]), LanguageType(i));
    }
    for (const char* bad : {"english", "French", "", "Chinese "})
        EXPECT_FALSE(LanguageTypeFromName(bad).has_value()) << bad;
    EXPECT_EQ(LanguageTypeName(LanguageType(6)), "");
}

// Pointer over the interface ----------------------------------------------------------------

TEST(CommonPointer, IsPointerOverUIAsksTheCurrentScenesInterface) {
    int savedW = Camera::screenWidth, savedH = Camera::screenHeight;
    Camera::screenWidth = 1080;
    Camera::screenHeight = 1920;
    Input::Reset();
    SceneManager::Register(91, "common", [](Scene& s) {
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        Object* panel = canvas->CreateChild("Panel");
        panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        panel->AddComponent<UIImage>();
    });
    SceneManager::LoadScene(91);
    SceneManager::ApplyPending();
    Input::PointerMove({540, 960});
    EXPECT_TRUE(Common::IsPointerOverUI());
    Input::PointerMove({50, 50});
    EXPECT_FALSE(Common::IsPointerOverUI());
    SceneManager::Clear();
    Input::Reset();
    Camera::screenWidth = savedW;
    Camera::screenHeight = savedH;
}

// Task and record counting ------------------------------------------------------------------

namespace {

// A fresh main store, fake clocks two days apart and counting hooks for one test.
struct CommonCounting : pond::test::GameFixture {
    int taskHints = 0;
    std::vector<std::pair<RecordType, int>> recordChecks;

    void SetUp() override {
        GameFixture::SetUp();
        device->Set(DateTime::FromCivil(2024, 5, 10, 9, 0, 0));
        trusted->Set(DateTime::FromCivil(2024, 5, 12, 9, 0, 0));
        Common::onTaskTargetReached = [this] { ++taskHints; };
        Common::onRecordHintCheck = [this](RecordType t, int n) { recordChecks.push_back({t, n}); };
    }
    void TearDown() override {
        Common::onTaskTargetReached = nullptr;
        Common::onRecordHintCheck = nullptr;
        GameFixture::TearDown();
    }
    std::string TodayKey(const char* task) { return SaveKeys::DayKey(task, device->Now()); }
};

}  // namespace

TEST(CommonTasks, TaskMaxNumGivesEachTasksTarget) {
    struct Case {
        const char* name;
        int target;
    } cases[] = {{"LoginTask", 1}, {"FishTask", 100}, {"RestTask", 3}, {"SellTask", 1},
                 {"WatchTask", 3}, {"DanceTask", 1},  {"", 1},         {"fishtask", 1}};
    for (auto& c : cases) EXPECT_EQ(Common::TaskMaxNum(c.name), c.target) << c.name;
}

TEST_F(CommonCounting, TaskProgressCountsUpToTheTargetOnTheDeviceDay) {
    for (int i = 0; i < 99; ++i) Common::AddProgress(SaveKeys::FishTask);
    EXPECT_EQ(store->GetInt(TodayKey(SaveKeys::FishTask)), 99);
    EXPECT_EQ(taskHints, 0);
    Common::AddProgress(SaveKeys::FishTask);  // the 100th turns the hint on
    EXPECT_EQ(store->GetInt(TodayKey(SaveKeys::FishTask)), 100);
    EXPECT_EQ(taskHints, 1);
    Common::AddProgress(SaveKeys::FishTask);  // the 101st changes nothing
    EXPECT_EQ(store->GetInt(TodayKey(SaveKeys::FishTask)), 100);
    EXPECT_EQ(taskHints, 1);
    // The device clock's day, not the trusted one's.
    EXPECT_FALSE(store->HasKey(SaveKeys::DayKey(SaveKeys::FishTask, trusted->Now())));
}

TEST_F(CommonCounting, ACollectedTaskCountsNoMore) {
    store->SetInt(TodayKey(SaveKeys::WatchTask), Common::TaskMaxNum(SaveKeys::WatchTask) + 1);
    Common::AddProgress(SaveKeys::WatchTask);
    EXPECT_EQ(store->GetInt(TodayKey(SaveKeys::WatchTask)), 4);
    EXPECT_EQ(taskHints, 0);
}

TEST_F(CommonCounting, ANewDayCountsUnderANewKeyAndKeepsYesterdays) {
    Common::AddProgress(SaveKeys::RestTask);
    Common::AddProgress(SaveKeys::RestTask);
    std::string yesterday = TodayKey(SaveKeys::RestTask);
    device->Advance(86400);
    Common::AddProgress(SaveKeys::RestTask);
    EXPECT_NE(TodayKey(SaveKeys::RestTask), yesterday);
    EXPECT_EQ(store->GetInt(TodayKey(SaveKeys::RestTask)), 1);
    EXPECT_EQ(store->GetInt(yesterday), 2);
}

TEST_F(CommonCounting, AnUnknownTaskCountsAgainstATargetOfOne) {
    Common::AddProgress("DanceTask");
    Common::AddProgress("DanceTask");
    EXPECT_EQ(store->GetInt(TodayKey("DanceTask")), 1);
    EXPECT_EQ(taskHints, 1);
}

TEST_F(CommonCounting, RecordCountsGrowUnderTheTypeNameAndAskForHintChecks) {
    store->SetInt("FishRecord", 298);
    Common::AddRecordProgress(RecordType::FishRecord);
    Common::AddRecordProgress(RecordType::FishRecord);  // 300
    Common::AddRecordProgress(RecordType::FishRecord);  // 301: no check
    EXPECT_EQ(store->GetInt("FishRecord"), 301);
    ASSERT_EQ(recordChecks.size(), 1u);
    EXPECT_EQ(recordChecks[0], std::make_pair(RecordType::FishRecord, 300));

    store->SetInt("PartnerRecord", 19);
    Common::AddRecordProgress(RecordType::PartnerRecord);  // 20 checks
    Common::AddRecordProgress(RecordType::PartnerRecord);  // 21 counts, no check
    EXPECT_EQ(store->GetInt("PartnerRecord"), 21);
    ASSERT_EQ(recordChecks.size(), 2u);
    EXPECT_EQ(recordChecks[1], std::make_pair(RecordType::PartnerRecord, 20));

    store->SetInt("TradeRecord", INT_MAX);  // a count at the limit stays there
    Common::AddRecordProgress(RecordType::TradeRecord);
    EXPECT_EQ(store->GetInt("TradeRecord"), INT_MAX);
}

TEST(CommonRecords, RecordMaxNumSaysWhichCountsAreWorthAHintCheck) {
    struct Case {
        RecordType type;
        int num;
        bool check;
    } cases[] = {
        {RecordType::SignInRecord, 1, false},
        {RecordType::SignInRecord, 2, true},
        {RecordType::SeatRecord, 12, true},
        {RecordType::SeatRecord, 13, false},
        {RecordType::RestRecord, 4, true},
        {RecordType::RestRecord, 5, false},
        {RecordType::PartnerRecord, 20, true},
        {RecordType::PartnerRecord, 21, false},
        {RecordType::FishRecord, 300, true},
        {RecordType::FishRecord, 500, true},
        {RecordType::FishRecord, 1000, true},
        {RecordType::FishRecord, 3000, true},
        {RecordType::FishRecord, 5000, true},
        {RecordType::FishRecord, 400, false},
        {RecordType::FishRecord, 301, false},
        {RecordType::FishRecord, 10000, false},
        {RecordType::UpgradeRecord, 200, true},
        {RecordType::UpgradeRecord, 201, false},
        {RecordType::TravelRecord, 500, true},
        {RecordType::TravelRecord, 501, false},
        {RecordType::CollectionRecord, 9, false},
        {RecordType::CollectionRecord, 10, true},
        {RecordType::TigerFishRecord, 0, false},
        {RecordType::TigerFishRecord, 1, true},
        {RecordType::OsteoglossidRecord, 0, false},
        {RecordType::OsteoglossidRecord, 1, true},
        {RecordType::TradeRecord, 10000000, false},
        {RecordType::TradeRecord, 10000001, true},
        {RecordType(42), 1, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(Common::RecordMaxNum(c.type, c.num), c.check) << int(c.type) << " " << c.num;
}
