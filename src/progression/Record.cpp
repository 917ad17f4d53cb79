/*
 * Drives one row of the record list. InitRecord restores the saved ladder, JudgeRewardBtn compares
 * the lifetime count with the current level's target and turns the row from Uncompleted to
 * Completed, and CompleteRecord collects the level, steps to the next and judges again. The ladder
 * is saved after each collected level, while the count is read from a key of its own, the row
 * object's name. After the last level the row becomes Received and leaves the list.
 */
#include "progression/Record.h"

#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"
#include "progression/RecordManager.h"
#include "progression/Rewards.h"

namespace pond {

using namespace engine;

const LayoutBinding<Record>& Record::Binding() {
    static const auto b = LayoutBinding<Record>("Record")
                              .Field("", &Record::rect)
                              .Field("Body/Slider", &Record::slider)
                              .Field("Body/Slider/NowProgressText", &Record::nowProgressText)
                              .Field("Body/RewardBtn", &Record::rewardBtn)
                              .Field("Body/RewardBtn/RewardCoinText", &Record::rewardCoinText)
                              .Field("Body/RewardBtn/Particle", &Record::particle)
                              .Button("Body/RewardBtn", &Record::CompleteRecord);
    return b;
}

void Record::InitRecord() {
    std::string key = SaveKeys::RecordRowData(GetObject()->name);
    // A text that does not read as a record leaves recordData as it was set up.
    if (SaveValues::HasKey(key)) recordData.FromJson(SaveValues::GetString(key));
    // A level saved as waiting is judged again, so its button lights at this start too.
    if (recordData.status == TaskStatus::Completed) recordData.status = TaskStatus::Uncompleted;
    if (recordData.curLevel >= recordData.LevelCount() ||
        recordData.status == TaskStatus::Received) {
        GetObject()->SetActive(false);
        return;
    }
    JudgeRewardBtn();
}

void Record::JudgeRewardBtn() {
    RecordData& d = recordData;
    // A finished ladder ends here, which CompleteRecord relies on after the last level.
    if (d.curLevel < 0 || d.curLevel >= d.LevelCount()) return;
    d.nowProgress = SaveValues::GetInt(GetObject()->name, 0);
    int target = d.maxProgressList[d.curLevel];
    Rewards::ShowProgress(nowProgressText.get(), slider.get(), d.nowProgress, target);
    if (rewardCoinText) rewardCoinText->SetText(std::to_string(d.rewardCoinList[d.curLevel]));
    // The count is refreshed in every state, but a row already waiting stops here, so its tip is
    // not raised again and it is not moved to the front twice.
    if (d.status != TaskStatus::Uncompleted) return;
    Rewards::StopPulse(tweener, rewardBtn.get());
    if (d.nowProgress < target) {
        if (rewardBtn) rewardBtn->interactable = false;
        return;
    }
    Rewards::Pulse(tweener, rewardBtn.get());
    d.status = TaskStatus::Completed;
    Tool::EventManager::TriggerEvent(Tool::TaskOrRecordTipsEvent{false});
    GetObject()->SetAsFirstSibling();
    if (RecordManager* m = RecordManager::Instance()) m->LayoutRows();
}

void Record::CompleteRecord() {
    if (!rewardBtn || !rewardBtn->interactable) return;
    RecordData& d = recordData;
    if (d.status != TaskStatus::Completed || d.curLevel >= d.LevelCount()) return;
    rewardBtn->interactable = false;
    Rewards::StopPulse(tweener, rewardBtn.get());
    int reward = d.rewardCoinList[d.curLevel];
    TaskStatus next = TaskStatus::Uncompleted;
    if (d.curLevel < d.LevelCount() - 1) {
        Audio::PlaySound("Record", 1);
        PlaySparkle();
        Rewards::Pay(isCoin, reward);
    } else {
        Audio::PlaySound("Task", 1);
        next = TaskStatus::Received;
        // The slide ends later, when the row may be gone, so the callback tests its reference and
        // carries its own copies of the reward and its kind.
        Ref<Object> self(GetObject());
        bool coin = isCoin;
        auto arrive = [self, coin, reward] {
            if (self) self->SetActive(false);
            Rewards::Pay(coin, reward);
            if (RecordManager* m = RecordManager::Instance()) m->LayoutRows();
        };
        if (rect)
            Tweens::AnchorPos(rect.get(), {Rewards::kSlideOutX, rect->anchoredPosition.y},
                              Rewards::kSlideOutTime)
                .OnComplete(arrive);
        else
            arrive();
    }
    // Status and level change before judging, so the next level can light up at once: with targets
    // 5 and 10 and a count of 12, collecting the first leaves the second Completed.
    d.status = next;
    d.curLevel += 1;
    JudgeRewardBtn();
    if (RecordManager* m = RecordManager::Instance()) m->CompleteRecord(d.num);
    // Comes last, so the saved text holds the state after judging.
    SaveRecordData();
}

void Record::SaveRecordData() {
    SaveValues::SetString(SaveKeys::RecordRowData(GetObject()->name), recordData.ToJson());
}

void Record::PlaySparkle() {
    if (!particle) return;
    Ref<Object> p = particle;
    // Ends a sparkle still running, whose completion would otherwise hide the new one early.
    Tweens::Kill(p.get());
    p->localScale = {0.2f, 0.2f, 1};
    p->SetActive(true);
    Tweens::Scale(p.get(), kSparkleScale, kSparkleTime).SetEase(Ease::OutQuad).OnComplete([p] {
        if (p) p->SetActive(false);
    });
}

}  // namespace pond
