#pragma once
// The coin offer: a ladder of four tiers, each paying coins or tickets when the day's count
// of watched offer ads reaches its target, with a minute's pause between two such ads. The
// day and the pause are read from the tamper-resistant clock.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIAddCoinPanel;

// One tier; its numbers are designer data of the window's layout.
class AdTask : public engine::Component {
  public:
    // Its fields and button in data/ui/AdTask.json.
    static const engine::LayoutBinding<AdTask>& Binding();

    bool isCoin = true;
    int rewardCount = 0;
    int targetCount = 1;
    engine::Ref<engine::UILabel> countText, viewAdText, timeText;
    engine::Ref<engine::UIButton> adbtn;
    UIAddCoinPanel* panel = nullptr;

    void AdTaskInit();
    void ShowCD();
    void ViewAd();
    void GetReward();
};

class UIAddCoinPanel : public Singleton<UIAddCoinPanel> {
  public:
    static constexpr int kTierCount = 4;
    static constexpr int kPauseSeconds = 60;
    static const engine::LayoutBinding<UIAddCoinPanel>& Binding();

    engine::Ref<engine::Object> win;
    std::vector<engine::Ref<pond::AdTask>> adTaskList;
    engine::DateTime nextAdTime;
    int viewCount = 0;
    int subTime = 0;
    bool isStart = false;
    float timer = 0;

    void Active();
    void UnActive();
    void Init();
    // Re-initialises every tier.
    void AdTask();
    // The reward of a coin-offer ad: counts it, starts the pause and pays the tier reached.
    void BeginCDTime();

    void Update() override;

    // The stored count of the trusted clock's day.
    static int TodayCount();
    static std::string CountKey(const engine::DateTime& day);
    // "0m 59s"
    static std::string PauseText(int seconds);
};

}  // namespace pond
