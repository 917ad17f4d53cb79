#pragma once
// The lucky-draw hire: a draw costs tickets and shows its partner in the result window;
// once a day (by the trusted clock) the panel hands out free tickets. While the tutorial
// runs a draw is free and always gives the first partner of the cast.
#include "core/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIButton;
}  // namespace engine

namespace pond {

class UIGachaResultPanel;

class UIGachaPanel : public Singleton<UIGachaPanel> {
  public:
    static constexpr int kDrawCost = 30;
    static constexpr int kDailyTickets = 30;
    // Its fields and buttons in data/ui/UIGachaPanel.json.
    static const engine::LayoutBinding<UIGachaPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::Object> tips;  // shown once today's free tickets are taken
    engine::Ref<engine::Object> ticketIcon;
    engine::Ref<engine::UIButton> gachaBtn, dailyReward;
    engine::Ref<UIGachaResultPanel> resultPanel;
    int consumeTicket = kDrawCost;

    void Active();
    void UnActive();
    void GachaInit();
    // The draw button is usable only with enough tickets for a draw.
    void JudgeTicket();
    // The draw button.
    void GachaHire();
    // The free-ticket button.
    void GetDailyReward();
    // Whether today's free tickets were taken.
    static bool DailyTaken();

    void Start() override;

  private:
    bool drawn = false;
};

}  // namespace pond
