#pragma once
// The panel registry: one reference to every panel of the game scene and the opening
// operations that prepare a panel's input before opening it.
#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "core/Types.h"

namespace pond {

class UIMain;
class RoomPanel;
class UIBuildingPanel;
class UIBagPanel;
class UISelectPartnerPanel;
class UIGachaPanel;
class Seat;
class Rest;
class UIBuildingDetailPanel;
class FishGameMrg;
class UIAddCoinPanel;
class UIViewAdPanel;
class UIAutoPickUp;
class UIGetTicketPanel;
class UISupportPanel;
class UITaskRecordPanel;
class UIDailyPanel;
class UIPartnerPanel;
class UIPartnerInfoPanel;
struct Partner;
class UISelectCollectionPanel;
class UIUnlockCollectionPanel;
class UIMyCollectionPanel;
class UIUnlockPanel;
class UISetUpPanel;
// Panels register here as they are built; each field is set by the scene builder.

class UIMrg : public Singleton<UIMrg>,
              public Tool::IEventListener<Tool::OpenSelectPartnerEvent>,
              public Tool::IEventListener<Tool::OpenGachaEvent>,
              public Tool::IEventListener<Tool::OpenPartnerInfoEvent>,
              public Tool::IEventListener<Tool::OpenCollectionEvent> {
  public:
    engine::Ref<UIMain> main;
    engine::Ref<pond::RoomPanel> roomPanel;
    engine::Ref<pond::UIBuildingPanel> buildingPanel;
    engine::Ref<pond::UIBuildingDetailPanel> buildingDetailPanel;
    engine::Ref<pond::UIBagPanel> bagPanel;
    engine::Ref<pond::UISelectPartnerPanel> selectPartnerPanel;
    engine::Ref<pond::UIGachaPanel> gachaPanel;
    engine::Ref<pond::FishGameMrg> fishGame;
    engine::Ref<pond::UIAddCoinPanel> addCoinPanel;
    engine::Ref<pond::UIViewAdPanel> viewAdPanel;
    engine::Ref<pond::UIAutoPickUp> autoPickUp;
    engine::Ref<pond::UIGetTicketPanel> getTicketPanel;
    engine::Ref<pond::UISupportPanel> supportPanel;
    engine::Ref<pond::UITaskRecordPanel> taskRecordPanel;
    engine::Ref<pond::UIDailyPanel> dailyPanel;
    engine::Ref<pond::UIPartnerPanel> partnerPanel;
    engine::Ref<pond::UIPartnerInfoPanel> partnerInfoPanel;
    engine::Ref<pond::UISelectCollectionPanel> selectCollectionPanel;
    engine::Ref<pond::UIUnlockCollectionPanel> unlockCollectionPanel;
    engine::Ref<pond::UIMyCollectionPanel> myCollectionPanel;
    engine::Ref<pond::UIUnlockPanel> unlockPanel;
    engine::Ref<pond::UISetUpPanel> setUpPanel;

    UIMain* Main() const { return main.get(); }
    pond::RoomPanel* RoomPanel() const { return roomPanel.get(); }
    pond::UIBuildingPanel* BuildingPanel() const { return buildingPanel.get(); }
    pond::UIBagPanel* BagPanel() const { return bagPanel.get(); }
    pond::UISelectPartnerPanel* SelectPartnerPanel() const { return selectPartnerPanel.get(); }
    pond::UIGachaPanel* UIGachaPanel() const { return gachaPanel.get(); }
    pond::UISetUpPanel* SetUpPanel() const { return setUpPanel.get(); }

    // Prepare the partner picker for what it picks for, then open it.
    void OpenSelectPartnerPanel(Seat* seat, SelectedType type);
    void OpenSelectPartnerPanel(Rest* rest, SelectedType type);
    void OpenSelectPartnerPanel(SelectedType type);
    // A place of the world asks for the picker.
    void OnEvent(Tool::OpenSelectPartnerEvent e) override;
    void OnEvent(Tool::OpenGachaEvent) override { OpenGacha(); }
    void OpenGacha();
    // The info window of one partner (a tap on it resting, or a row of the partner panel).
    void OpenPartnerInfo(Partner* data);
    void OnEvent(Tool::OpenPartnerInfoEvent e) override;
    // The windows of the collection room's chosen place: its item picker, its unlock window.
    void OpenSelectCollectionPanel();
    void OpenUnlockCollectionPanel();
    void OnEvent(Tool::OpenCollectionEvent e) override;

    void Awake() override;
    void OnDestroy() override;

    // Opens the tutorial while it is not complete (the tutorial panel hears it on the bus).
    void OpenGuidePanel();
};

}  // namespace pond
