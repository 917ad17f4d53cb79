#pragma once
// One row of the record list, named after its kind of record: the lifetime count against
// the current level's target, and the button that collects the level's reward.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "progression/RecordData.h"

namespace pond {

class Record : public engine::Component {
  public:
    static constexpr float kSparkleScale = 1.6f;
    static constexpr float kSparkleTime = 0.6f;
    // Its fields and buttons in data/ui/Record.json.
    static const engine::LayoutBinding<Record>& Binding();

    RecordData recordData;
    engine::Ref<engine::UILabel> nowProgressText;
    engine::Ref<engine::UIProgressBar> slider;
    bool isCoin = true;
    engine::Ref<engine::UILabel> rewardCoinText;
    engine::Ref<engine::UIButton> rewardBtn;
    engine::Ref<engine::Object> particle;
    engine::Tween tweener;
    engine::Ref<engine::RectTransform> rect;

    // Reads the saved ladder over the designer one, then hides a finished row or judges it.
    void InitRecord();
    // The reward button: pays the current level and moves to the next.
    void CompleteRecord();
    // Refreshes the count and lights the button once the level's target is reached.
    void JudgeRewardBtn();

  private:
    void SaveRecordData();
    void PlaySparkle();
};

}  // namespace pond
