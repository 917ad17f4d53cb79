/*
 * Builds the task and record window and the sign-in window from the progression data, and offers
 * their state as debug read-outs. LoadProgressionData comes first, then CheckProgressionLayouts to
 * test the nodes used here, then BuildProgression, which makes one row per task and per record
 * ladder and fills one slot per sign-in day. The rows' object names matter beyond display, since
 * the task read-out uses them to find the saved counts. Both windows are hidden once they are
 * filled.
 */
#include <nlohmann/json.hpp>

#include "core/Common.h"
#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIImage.h"
#include "progression/DailyReward.h"
#include "progression/ProgressionData.h"
#include "progression/Record.h"
#include "progression/RecordManager.h"
#include "progression/Rewards.h"
#include "progression/Task.h"
#include "progression/UIDailyPanel.h"
#include "progression/UIRecordPanel.h"
#include "progression/UITaskPanel.h"
#include "progression/UITaskRecordPanel.h"
#include "scenes/Subsystems.h"

namespace pond {

using namespace engine;

namespace {

const char* RewardPicture(bool isCoin) {
    return isCoin ? "Sprites/Icons/Coin" : "Sprites/Icons/Ticket";
}

// A row's or slot's caption and the picture of what it pays.
void Dress(const std::string& layout, Object* root, const std::string& iconPath,
           const std::string& labelPath, const std::string& key, bool isCoin) {
    Object* icon = Layouts::Require(layout, root, iconPath);
    icon->GetComponent<UIImage>()->sprite = Layouts::PictureFor(icon, RewardPicture(isCoin));
    // The caption is set by key, not by text; callers join a prefix and a name, as "SignInDay" and
    // 3 make "SignInDay3".
    Layouts::Require(layout, root, labelPath)->GetComponent<UILabel>()->SetKey(key);
}

UITaskPanel* BuildTasks(UITaskRecordPanel* window, const std::vector<TaskReward>& tasks) {
    // The component sits on the task page, but it is bound from the window's root, so the paths in
    // its binding start at the window and not at the page.
    auto* list = window->taskPanel->AddComponent<UITaskPanel>();
    UITaskPanel::Binding().Bind(*list, window->GetObject());
    list->rowPitch = Layouts::Value("UITaskRecordPanel", "Win/TaskPanel/List", "rowPitch");
    for (const auto& t : tasks) {
        // The task's name becomes the row object's name, and the "tasks" read-out builds the save
        // key from it, so renaming the object would lose the count.
        Task* row = Task::Binding().Build(list->content->GetObject(), t.name);
        // The target comes from Common by task name, whereas the reward comes from the data entry.
        row->maxProgress = Common::TaskMaxNum(t.name);
        row->isCoin = t.isCoin;
        row->rewardCoin = t.rewardCoin;
        Dress("Task", row->GetObject(), "Body/RewardBtn/Icon", "Body/Name", "TaskName" + t.name,
              t.isCoin);
        list->taskList.push_back(Ref<Task>(row));
    }
    return list;
}

RecordManager* BuildRecords(Scene& s, UITaskRecordPanel* window,
                            const std::vector<RecordLadder>& records) {
    window->recordPanel->AddComponent<UIRecordPanel>();
    // The manager lives on an object of its own outside the window, so hiding the window does not
    // deactivate it.
    auto* manager = s.CreateObject("RecordManager")->AddComponent<RecordManager>();
    // As with the tasks, the binding starts from the window's root although the component is
    // elsewhere.
    RecordManager::Binding().Bind(*manager, window->GetObject());
    manager->rowPitch = Layouts::Value("UITaskRecordPanel", "Win/RecordPanel/List", "rowPitch");
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordLadder& l = records[i];
        std::string name(RecordTypeName(l.recordType));
        Record* row = Record::Binding().Build(manager->content->GetObject(), name);
        row->isCoin = l.isCoin;
        // The values go in by position, so they have to follow the field order of RecordData. The
        // first is the ladder's index in the data; the zeros and Uncompleted are only starting
        // values.
        row->recordData = {int(i), l.recordType,           0, l.maxProgressList, l.rewardCoinList,
                           0,      TaskStatus::Uncompleted};
        Dress("Record", row->GetObject(), "Body/RewardBtn/Icon", "Body/Name", "RecordName" + name,
              l.isCoin);
        manager->recordList.push_back(Ref<Record>(row));
    }
    return manager;
}

UIDailyPanel* BuildDaily(Object* canvas, const std::vector<SignInReward>& days) {
    UIDailyPanel* panel = UIDailyPanel::Binding().Build(canvas);
    for (size_t i = 0; i < days.size(); ++i) {
        // Day nodes count from 1, so days[0] fills Win/Days/Day1. The layout check covers Day1 to
        // Day7; an eighth day would need a node and an entry in that check.
        std::string path = "Win/Days/Day" + std::to_string(i + 1);
        Object* o = Layouts::Require("UIDailyPanel", panel->GetObject(), path);
        auto* slot = o->AddComponent<DailyReward>();
        DailyReward::Binding().Bind(*slot, o);
        slot->isCoin = days[i].isCoin;
        slot->rewardCoin = days[i].rewardCoin;
        // Comes after the kind and amount of the reward are set, so the slot has them when it
        // shows its amount.
        slot->ShowAmount();
        Dress("DailyReward", o, "Icon", "Day", "SignInDay" + std::to_string(i + 1), days[i].isCoin);
        panel->rewardsList.push_back(Ref<DailyReward>(slot));
    }
    return panel;
}

// Where each task, record and the sign-in stand, from the saved state.
void RegisterDump(Ref<UITaskPanel> tasks, Ref<RecordManager> records) {
    // Works from the saved count and not from what the rows display, so it is right even while the
    // window is closed.
    DebugState::Register("tasks", [tasks] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (!tasks) return out;
        for (const auto& row : tasks->taskList) {
            if (!row) continue;
            const std::string& name = row->GetObject()->name;
            // The key is made anew on each call from the task's name and the device's present
            // time; a key with nothing saved counts as 0.
            int n = SaveValues::GetInt(SaveKeys::DayKey(name, Clocks::Device().Now()), 0);
            int target = row->maxProgress;
            // One number carries both count and claim: a value above the target means the reward
            // was received. With a target of 3, a saved 2 is Uncompleted, 3 is Completed and 4 is
            // Received; the reported progress for 4 is still 3, because of the min below.
            TaskStatus status = n > target    ? TaskStatus::Received
                                : n == target ? TaskStatus::Completed
                                              : TaskStatus::Uncompleted;
            out.push_back({{"name", name},
                           {"progress", std::min(n, target)},
                           {"status", Rewards::StatusName(status)}});
        }
        return out;
    });
    DebugState::Register("records", [records] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (!records) return out;
        for (const auto& row : records->recordList) {
            if (!row) continue;
            // Here the sources are mixed: the count is read from the save, while level and status
            // are taken from the live row.
            const RecordData& d = row->recordData;
            out.push_back({{"type", RecordTypeName(d.recordType)},
                           {"count", SaveValues::GetInt(SaveKeys::RecordCount(d.recordType), 0)},
                           {"level", d.curLevel},
                           {"status", Rewards::StatusName(d.status)}});
        }
        return out;
    });
    DebugState::Register("signIn", [] {
        nlohmann::ordered_json out;
        // A player who has never signed in has no saved value and reads as 0.
        out["count"] = SaveValues::GetInt(SaveKeys::SignNum, 0);
        out["last"] = UIDailyPanel::LastClaim().ToShortDate();
        out["claimable"] = UIDailyPanel::IsNewDay();
        return out;
    });
}

}  // namespace

bool LoadProgressionData(const std::string& dataDir, std::string* error) {
    return ProgressionData::Load(dataDir, error);
}

std::string CheckProgressionLayouts() {
    // Besides the bindings this covers what the builders read by path: the two row pitches and the
    // day nodes. The first non-empty message is returned.
    for (const std::string& e :
         {UITaskRecordPanel::Binding().Check(), UITaskPanel::Binding().Check(),
          RecordManager::Binding().Check(), Task::Binding().Check(), Record::Binding().Check(),
          UIDailyPanel::Binding().Check(), DailyReward::Binding().Check(),
          Layouts::CheckValue("UITaskRecordPanel", "Win/TaskPanel/List", "rowPitch"),
          Layouts::CheckValue("UITaskRecordPanel", "Win/RecordPanel/List", "rowPitch"),
          Layouts::Check("UIDailyPanel",
                         {"Win/Days/Day1", "Win/Days/Day2", "Win/Days/Day3", "Win/Days/Day4",
                          "Win/Days/Day5", "Win/Days/Day6", "Win/Days/Day7"})})
        if (!e.empty()) return e;
    return "";
}

void BuildProgression(Scene& scene, Object* canvas) {
    // Uses the data kept by LoadProgressionData; the overload below takes any other set, so the
    // windows can be built from data that was not loaded from disk.
    BuildProgression(scene, canvas, ProgressionData::Loaded());
}

void BuildProgression(Scene& scene, Object* canvas, const ProgressionData& data) {
    UITaskRecordPanel* window = UITaskRecordPanel::Binding().Build(canvas);
    UITaskPanel* tasks = BuildTasks(window, data.tasks);
    RecordManager* records = BuildRecords(scene, window, data.records);
    window->GetObject()->SetActive(false);
    BuildDaily(canvas, data.signIn)->GetObject()->SetActive(false);
    // The main screen's task badge lights as soon as a count reaches its target.
    Common::onTaskTargetReached = [] {
        // The handler captures nothing, so it does not depend on these windows still existing. It
        // is assigned and not added, so whatever was set before is replaced.
        Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{true});
    };
    // The read-outs get Refs, not plain pointers, and give an empty array when theirs is empty.
    RegisterDump(Ref<UITaskPanel>(tasks), Ref<RecordManager>(records));
}

}  // namespace pond
