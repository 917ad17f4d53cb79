#pragma once
// The seven-day sign-in window: one claim per calendar day of the device clock, the
// ladder starting again at the first slot after the seventh.
#include <vector>

#include "core/Singleton.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/LayoutBinding.h"
#include "progression/DailyReward.h"

namespace pond {

class UIDailyPanel : public Singleton<UIDailyPanel> {
  public:
    static constexpr float kTipRise = 200;
    static constexpr float kTipTime = 0.5f;
    // Its fields and buttons in data/ui/UIDailyPanel.json.
    static const engine::LayoutBinding<UIDailyPanel>& Binding();

    std::vector<engine::Ref<DailyReward>> rewardsList;
    engine::Ref<engine::Object> win, tips;
    int signDays = 0;

    void Active();
    void UnActive();
    // Marks the slots from the saved claims; once, before the window's first frame.
    void InitDailyPanel();
    void AddSignDays();
    void ShowTips();

    // Whether the device clock's date is later than the last claim's.
    static bool IsNewDay();
    static engine::DateTime LastClaim();

    void Start() override;
};

}  // namespace pond
