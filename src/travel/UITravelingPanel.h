#pragma once
// The travel set-up window: the player chooses what a free partner's trip may cost, in steps
// of 1000 coins, and sends them off for a few hours; a banner and an airplane see them off.
#include <string>
#include <vector>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIButton;
class UIImage;
class UILabel;
}  // namespace engine

namespace pond {

struct Partner;

class UITravelingPanel : public Singleton<UITravelingPanel>,
                         public Tool::IEventListener<Tool::OpenTravelingPanelEvent> {
  public:
    static constexpr int kStep = 1000;
    static constexpr int kMinHours = 3;
    static constexpr int kMaxHours = 5;

    static const engine::LayoutBinding<UITravelingPanel>& Binding();

    Partner* selectedPartnerData = nullptr;
    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIImage> travelTips;
    engine::Ref<engine::UILabel> expensesText;
    engine::Ref<engine::UIButton> confirm;
    engine::Ref<engine::UILabel> partnerText;
    engine::Ref<engine::Object> airplane;

    void WinInit(Partner* data);
    void ChangeExpenses(bool isAdd);
    void ConfirmTravel();
    void ConfirmStatus();
    void ShowTravelTips();
    void HideTravelTips();
    void AirplaneMove();
    void Active();
    void UnActive();

    int Expenses() const { return expenses; }
    const std::vector<std::string>& TravelInfo() const { return travelInfo; }

    // It hears the picker while hidden, so it listens from its making to its end.
    UITravelingPanel();
    ~UITravelingPanel() override;
    void OnEvent(Tool::OpenTravelingPanelEvent e) override { WinInit(e.partner); }

    // Moves a window's airplane from beyond the right edge of the canvas to beyond the left.
    static void AirplaneMove(engine::Object* airplane);

  private:
    int expenses = 0;
    std::vector<std::string> travelInfo;
};

}  // namespace pond
