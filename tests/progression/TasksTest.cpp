/*
 * Checks the daily tasks: counting, collecting a reward, and starting again the next day. Actions
 * are counted through Common::AddProgress, then the tasks tab is opened and the rows are tapped.
 * Progress is saved under keys made for the day; such a key stops at the target and moves to
 * target + 1 once the reward is collected. A list for the same day holds a 0 or 1 for each row,
 * which keeps collected rows hidden after a restart.
 */
#include "ProgressionFixture.h"
#include "core/Common.h"

using namespace engine;
using namespace pond;

namespace {

struct TasksTest : test::ProgressionFixture {
    // Counts one action at a time, so that each passes the check for the target, which writing the
    // key directly would skip.
    void Count(const std::string& task, int n) {
        for (int i = 0; i < n; ++i) Common::AddProgress(task);
    }
    void OpenTasks() {
        window->Active(true);
        Run(0.6);
    }
};

// The hint is raised by the action that reaches 100, not by 99 or 101, and the saved count stops
// at 100.
TEST_F(TasksTest, TheHundredthFishLightsTheTaskAndTheNextChangesNothing) {
    Start();
    Count(SaveKeys::FishTask, 99);
    EXPECT_EQ(hints.task, 0);
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::FishTask)), 99);
    Count(SaveKeys::FishTask, 1);
    EXPECT_EQ(hints.task, 1);
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::FishTask)), 100);
    Count(SaveKeys::FishTask, 1);
    EXPECT_EQ(hints.task, 1);
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::FishTask)), 100);

    OpenTasks();
    Task* row = TaskRow(SaveKeys::FishTask);
    EXPECT_EQ(row->taskStatus, TaskStatus::Completed);
    EXPECT_TRUE(row->rewardBtn->interactable);
    EXPECT_EQ(row->nowProgressText->Text(), "100/100");
    EXPECT_FALSE(TaskRow(SaveKeys::SellTask)->rewardBtn->interactable);
}

TEST_F(TasksTest, TwoQuickTapsOnARewardPayOnce) {
    Start();
    Count(SaveKeys::WatchTask, 3);
    OpenTasks();
    int tickets = GameManager::totalTicket;
    UIButton* reward = TaskRow(SaveKeys::WatchTask)->rewardBtn.get();
    // No frame runs between the taps, so the second one comes while the row is still on screen.
    reward->Click();
    reward->Click();
    Run(1.0);
    EXPECT_EQ(GameManager::totalTicket, tickets + 10);
    EXPECT_EQ(TaskRow(SaveKeys::WatchTask)->taskStatus, TaskStatus::Received);
    EXPECT_FALSE(TaskRow(SaveKeys::WatchTask)->GetObject()->ActiveSelf());
    // Collected: the day key stands at target + 1 and further ads change nothing.
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::WatchTask)), 4);
    Count(SaveKeys::WatchTask, 2);
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::WatchTask)), 4);
    // The flags stand in row order, and the watch task is the last of the five.
    EXPECT_EQ(SaveValues::GetIntArray(TodayKey(SaveKeys::TaskList)),
              (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(TasksTest, WithEveryRewardCollectedOnlyTheNoticeShowsAndTheNextDayStartsAgain) {
    Start();
    OpenTasks();
    // The first showing of the day stores five zeros.
    EXPECT_EQ(SaveValues::GetIntArray(TodayKey(SaveKeys::TaskList)), (std::vector<int>(5, 0)));
    for (const auto& t : data.tasks) Count(t.name, Common::TaskMaxNum(t.name));
    // The actions were counted with the window open. It is closed and opened again so that the
    // rows show the new counts before they are tapped.
    window->UnActive();
    Run(0.6);
    OpenTasks();
    int coins = GameManager::totalCoin;
    for (const auto& t : data.tasks) TaskRow(t.name)->rewardBtn->Click();
    Run(1.0);
    // Three of the tasks pay coins; the watch task, for one, pays tickets and is not in this sum.
    EXPECT_EQ(GameManager::totalCoin, coins + 2000 + 1000 + 800);
    Object* noTask = Node(window->GetObject(), "Win/TaskPanel/NoTask");
    EXPECT_TRUE(noTask->ActiveSelf());

    Restart(24 * 3600);
    Run(0.1);
    OpenTasks();
    // Found again, not read through noTask, which belongs to the scene before the restart.
    EXPECT_FALSE(Node(window->GetObject(), "Win/TaskPanel/NoTask")->ActiveSelf());
    for (const auto& t : data.tasks) {
        Task* row = TaskRow(t.name);
        EXPECT_TRUE(row->GetObject()->ActiveSelf()) << t.name;
        EXPECT_EQ(row->nowProgress, 0) << t.name;
        EXPECT_FALSE(row->rewardBtn->interactable) << t.name;
    }
}

TEST_F(TasksTest, CollectedRowsStayHiddenAfterARestartTheSameDay) {
    Start();
    Count(SaveKeys::SellTask, 1);
    OpenTasks();
    TaskRow(SaveKeys::SellTask)->rewardBtn->Click();
    Run(1.0);
    // An hour later is still the same day, so the collected flag must hold.
    Restart(3600);
    Run(0.1);
    OpenTasks();
    EXPECT_FALSE(TaskRow(SaveKeys::SellTask)->GetObject()->ActiveSelf());
    EXPECT_TRUE(TaskRow(SaveKeys::FishTask)->GetObject()->ActiveSelf());
    // The shown rows close up over the hidden one.
    Task* last = TaskRow(SaveKeys::WatchTask);
    float pitch = last->GetObject()->GetComponentInParent<UITaskPanel>()->rowPitch;
    // The watch task is the fifth row, at index 4. With the sell row hidden it moves up to index
    // 3, and rows are laid out downwards, hence -3 times the pitch.
    EXPECT_FLOAT_EQ(last->rect->anchoredPosition.y, -3 * pitch);
}

}  // namespace
