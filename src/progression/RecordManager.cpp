/*
 * Restores, stacks and watches the record rows. Awake installs a hook in Common that raises the
 * tip when a count reaches a row's current target, and Start restores the rows. Rows call back
 * after a collection to renew the tip, and ask for a new layout when they light up or leave.
 */
#include "progression/RecordManager.h"

#include "core/Common.h"
#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "engine/tween/Tweens.h"

namespace pond {

using namespace engine;

const LayoutBinding<RecordManager>& RecordManager::Binding() {
    static const auto b = LayoutBinding<RecordManager>("UITaskRecordPanel")
                              .Field("Win/RecordPanel/List/Content", &RecordManager::content);
    return b;
}

void RecordManager::Awake() {
    if (!_instance) _instance = Ref<RecordManager>(this);
    // Looks the instance up at each call instead of capturing this, so the hook does nothing when
    // there is none.
    Common::onRecordHintCheck = [](RecordType type, int num) {
        if (RecordManager* m = RecordManager::Instance()) m->ShowTipsByMax(type, num);
    };
}

void RecordManager::OnDestroy() {
    if (_instance.get() == this) Common::onRecordHintCheck = nullptr;
}

void RecordManager::Start() {
    for (auto& row : recordList)
        if (row) row->InitRecord();
    // Follows the restoring, which hides finished rows; the layout leaves no gap for hidden ones.
    LayoutRows();
}

// Reaching the target is enough: at target 10, counts of 10 and 12 raise the tip and 9 does not.
void RecordManager::ShowTipsByMax(RecordType type, int num) {
    for (auto& row : recordList) {
        if (!row) continue;
        const RecordData& d = row->recordData;
        if (d.status == TaskStatus::Received || d.recordType != type) continue;
        if (d.curLevel >= 0 && d.curLevel < d.LevelCount() && num >= d.maxProgressList[d.curLevel])
            Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{false});
    }
}

// Hides first, then raises again for rows still waiting; in the other order the tip would be lost.
void RecordManager::VerRecord() {
    Tool::EventManager::TriggerEvent(Tool::HideTaskOrRecordTipsEvent{false});
    for (auto& row : recordList)
        if (row && row->recordData.status == TaskStatus::Completed)
            Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{false});
}

void RecordManager::CompleteRecord(int index) {
    collected.resize(recordList.size(), 0);
    if (index >= 0 && index < (int)collected.size()) collected[index] = 1;
    VerRecord();
}

void RecordManager::InitList() {
    collected.resize(recordList.size(), 0);
    for (size_t i = 0; i < recordList.size(); ++i) {
        auto& row = recordList[i];
        if (!row) continue;
        if (collected[i] == 1) {
            row->recordData.status = TaskStatus::Completed;
            row->GetObject()->SetActive(false);
        } else {
            row->InitRecord();
        }
    }
    for (size_t i = 0; i < recordList.size(); ++i)
        if (recordList[i] && collected[i] == 0 &&
            recordList[i]->recordData.status == TaskStatus::Completed)
            Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{false});
    LayoutRows();
}

// Stacks in child order, so a row made first sibling moves to the top. With a pitch of 80, three
// rows sit at 0, -80 and -160 in a content 240 high.
void RecordManager::LayoutRows() {
    if (!content) return;
    float y = 0;
    for (Object* o : content->GetObject()->Children()) {
        auto* row = o->GetComponent<Record>();
        if (!row || !o->ActiveSelf() || !row->rect) continue;
        // A row sliding out keeps its place until it has gone.
        if (row->recordData.status == TaskStatus::Received) continue;
        // A tween still running on the row could move it off its new place.
        Tweens::Kill(o);
        row->rect->anchoredPosition = {0, -y};
        y += rowPitch;
    }
    content->sizeDelta.y = y;
}

}  // namespace pond
