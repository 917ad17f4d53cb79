/*
 * Checks the long-term record rows, from the taps that pay their levels to the JSON they are saved
 * as. A count is put in the save first, then the scene is started and the records tab opened, so
 * that the rows are built from that count. After that the tests tap a row's reward button and read
 * its text, its state and the coins or tickets paid. Some restart the game to see what comes back
 * from the save, and the last test checks the JSON reading alone, without a scene.
 */
#include "ProgressionFixture.h"
#include "core/Common.h"

using namespace engine;
using namespace pond;

namespace {

struct RecordsTest : test::ProgressionFixture {
    // The flag picks the tab: false opens the records, while the task tests pass true. The 0.6
    // seconds let the window open before a row is used.
    void OpenRecords() {
        window->Active(false);
        Run(0.6);
    }
    std::string FishData() { return SaveValues::GetString("FishRecordData"); }
};

// 1200 is past the targets 300, 500 and 1000 but short of 3000. Each tap pays only the level just
// reached and then shows the next target, so three taps pay 10, 20 and 30 coins. After the third
// the row waits for 3000 and its button goes dark.
TEST_F(RecordsTest, ACountOf1200PaysThreeLevelsInThreeTaps) {
    SaveValues::SetInt("FishRecord", 1200);
    Start();
    OpenRecords();
    Record* row = RecordRow("FishRecord");
    const struct {
        int coins;          // paid by this tap
        std::string shown;  // the level shown right after it
        bool lit;
    } taps[] = {{10, "1200/500", true}, {20, "1200/1000", true}, {30, "1200/3000", false}};
    for (const auto& t : taps) {
        int before = GameManager::totalCoin;
        ASSERT_TRUE(row->rewardBtn->interactable) << t.shown;
        row->rewardBtn->Click();
        EXPECT_EQ(GameManager::totalCoin, before + t.coins) << t.shown;
        EXPECT_EQ(row->nowProgressText->Text(), t.shown);
        EXPECT_EQ(row->rewardBtn->interactable, t.lit) << t.shown;
    }
    // A fourth tap must pay nothing. curLevel counts from 0, so 3 is the last level, which stays
    // uncompleted at 1200 of 3000.
    int before = GameManager::totalCoin;
    row->rewardBtn->Click();
    EXPECT_EQ(GameManager::totalCoin, before);
    EXPECT_EQ(row->recordData.curLevel, 3);
    EXPECT_EQ(row->recordData.status, TaskStatus::Uncompleted);
}

TEST_F(RecordsTest, TheSavedJsonReadsBackIntoTheSameRowAfterARestart) {
    SaveValues::SetInt("FishRecord", 600);
    Start();
    OpenRecords();
    RecordRow("FishRecord")->rewardBtn->Click();
    // The whole string is compared, so the names and order of the members are part of the save
    // format. The tap paid the 300 level, hence curLevel 1, and status is 1 (Completed) because
    // 600 also covers 500.
    EXPECT_EQ(FishData(),
              "{\"num\":0,\"recordType\":4,\"nowProgress\":600,\"maxProgressList\":[300,500,1000,"
              "3000],\"rewardCoinList\":[10,20,30,40],\"curLevel\":1,\"status\":1}");
    // Kept as a copy, so that the comparison does not depend on the row from before the restart.
    RecordData saved = RecordRow("FishRecord")->recordData;

    // Once saved, the row's ladder is the saved one, whatever the designer data says now.
    data.records[0].maxProgressList = {1, 2, 3, 4};
    Restart(60);
    Run(0.1);
    const RecordData& read = RecordRow("FishRecord")->recordData;
    EXPECT_EQ(read.num, saved.num);
    EXPECT_EQ(read.recordType, saved.recordType);
    EXPECT_EQ(read.maxProgressList, saved.maxProgressList);
    EXPECT_EQ(read.rewardCoinList, saved.rewardCoinList);
    EXPECT_EQ(read.curLevel, 1);
    EXPECT_EQ(read.status, TaskStatus::Completed);  // 600 reaches the second level's 500
    EXPECT_TRUE(RecordRow("FishRecord")->rewardBtn->interactable);
    EXPECT_EQ(RecordRow("FishRecord")->GetObject()->SiblingIndex(), 0);
}

// The count of 4 completes both levels, worth 5 and 7 tickets. The first is paid at the tap, the
// last only after the row has slid out: the total stands at +5 right after the second tap and at
// +12 one second later.
TEST_F(RecordsTest, TheLastLevelPaysWhatItShowsSlidesOutAndStaysHidden) {
    SaveValues::SetInt("SeatRecord", 4);
    Start();
    OpenRecords();
    Record* row = RecordRow("SeatRecord");
    int tickets = GameManager::totalTicket;
    row->rewardBtn->Click();  // level 1: 5 tickets
    EXPECT_EQ(row->rewardCoinText->Text(), "7");
    row->rewardBtn->Click();  // the last level pays when the row has slid out
    EXPECT_EQ(GameManager::totalTicket, tickets + 5);
    Run(1.0);
    EXPECT_EQ(GameManager::totalTicket, tickets + 12);
    EXPECT_FALSE(row->GetObject()->ActiveSelf());
    EXPECT_EQ(row->recordData.status, TaskStatus::Received);
    Common::AddRecordProgress(RecordType::SeatRecord);  // counting goes on, unseen
    Restart(60);
    Run(0.1);
    OpenRecords();
    EXPECT_FALSE(RecordRow("SeatRecord")->GetObject()->ActiveSelf());
    EXPECT_EQ(SaveValues::GetInt("SeatRecord"), 5);
}

TEST_F(RecordsTest, TheHintChecksOnlyTheCountsWorthChecking) {
    SaveValues::SetInt("FishRecord", 298);
    Start();
    // The hint count is compared with its value after the start, so checks made while starting do
    // not matter.
    int at = hints.record;
    Common::AddRecordProgress(RecordType::FishRecord);  // 299
    EXPECT_EQ(hints.record, at);
    Common::AddRecordProgress(RecordType::FishRecord);  // 300: a milestone at the target
    EXPECT_EQ(hints.record, at + 1);
    Common::AddRecordProgress(RecordType::FishRecord);  // 301: no check
    EXPECT_EQ(hints.record, at + 1);
    // The row still shows complete when its tab is opened.
    OpenRecords();
    EXPECT_EQ(RecordRow("FishRecord")->recordData.status, TaskStatus::Completed);
}

// Needs no scene, so it is a plain TEST without the fixture.
TEST(RecordDataTest, ReadingOverwritesTheNamedMembersAndRefusesWhatIsNotARecord) {
    RecordData d{3, RecordType::TravelRecord, 9, {5, 20}, {1, 2}, 0, TaskStatus::Uncompleted};
    RecordData copy = d;
    ASSERT_TRUE(copy.FromJson(d.ToJson()));
    EXPECT_EQ(copy.ToJson(), d.ToJson());

    // Only the two named members change; the lists and the rest keep their values.
    ASSERT_TRUE(copy.FromJson("{\"curLevel\":1,\"status\":1}"));
    EXPECT_EQ(copy.curLevel, 1);
    EXPECT_EQ(copy.status, TaskStatus::Completed);
    EXPECT_EQ(copy.maxProgressList, d.maxProgressList);

    // In turn: no JSON, not an object, two enum values out of range, three targets beside two
    // rewards, and a string where a number belongs.
    for (const char* bad : {"", "[1]", "{\"status\":7}", "{\"recordType\":11}",
                            "{\"maxProgressList\":[1,2,3]}", "{\"curLevel\":\"2\"}"}) {
        // Each bad text gets its own copy, which must come out unchanged: a refused read may not
        // leave half of its values behind.
        RecordData kept = copy;
        EXPECT_FALSE(kept.FromJson(bad)) << bad;
        EXPECT_EQ(kept.ToJson(), copy.ToJson()) << bad;
    }
}

}  // namespace
