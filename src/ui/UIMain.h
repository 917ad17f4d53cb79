#pragma once
// The head-up layer over the pond: the buttons that open the panels, the drawer of less
// used buttons, the badges, the floating tip line, the room-change cover and the places
// the tutorial points at.
#include <string>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "engine/tween/Tween.h"

namespace engine {
template <class T>
class LayoutBinding;
}  // namespace engine

namespace pond {

class UIMrg;

class UIMain : public Singleton<UIMain>,
               public Tool::IEventListener<Tool::ShowTipsEvent>,
               public Tool::IEventListener<Tool::QuicklyPickEvent>,
               public Tool::IEventListener<Tool::MoveToMidEvent>,
               public Tool::IEventListener<Tool::TaskOrRecordTipsEvent>,
               public Tool::IEventListener<Tool::HideTaskOrRecordTipsEvent>,
               public Tool::IEventListener<Tool::IsShowOutTipsEvent> {
  public:
    // Its fields and buttons in data/ui/UIMain.json.
    static const engine::LayoutBinding<UIMain>& Binding();
    engine::Ref<UIMrg> uIMrg;
    engine::Ref<engine::Object> morePanel, moreWin, addTips, msgTips, mid;
    engine::Ref<engine::Object> quickly, quicklyAd, quicklyCountText;
    engine::Ref<engine::Object> taskTips, recordTips, outTips;
    engine::Ref<engine::Object> shadow, collectionBG;
    // Shown with the cover: takes every press until the cover has shrunk away.
    engine::Ref<engine::Object> shadowBlock;
    engine::Ref<engine::Object> hire, seat, rest;
    float tipRise = 0;  // how far a tip floats up over its second (canvas units)
    engine::Ref<engine::Object> hireSprite, seatSprite, restSprite;
    engine::Tween tweener;
    engine::Tween coverTween;  // the cover's growing or shrinking

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(Tool::ShowTipsEvent e) override { ShowTips(e.name); }
    void OnEvent(Tool::QuicklyPickEvent) override { QuicklyPick(); }
    void OnEvent(Tool::MoveToMidEvent) override { MoveToMid(); }
    void OnEvent(Tool::TaskOrRecordTipsEvent e) override { TaskOrRecordTips(e.isTask); }
    void OnEvent(Tool::HideTaskOrRecordTipsEvent e) override;
    void OnEvent(Tool::IsShowOutTipsEvent) override { IsShowOutTips(); }

    void ShowTips(const std::string& name);
    void TaskOrRecordTips(bool isTask);
    void IsShowOutTips();
    void MoveToMid();
    void ShowShadow();
    void HideShadow();
    void Guide();
    void SetGuideRest();
    void QuicklyPick();
    void QuicklyInit();
    void AdRewardQuickly() { quicklyCount = 3; }
    void IsShowDaily();

    // The screen's buttons.
    void OpenMorePanel();
    void CloseMorePanel();
    void OpenSettingPanel();
    void OpenPartnerPanel();
    void OpenBuildingPanel();
    void OpenDailyPanel();
    void OpenTaskPanel();
    void OpenRecordPanel();
    void OpenAddCoinPanel();
    void OpenBagPanel();
    void OpenDoublePanel();
    void OpenUnlock();
    void OpenFishGame();
    void OpenMyCollection();
    void OpenRoom();
    void OpenPickUp();
    void OpenSupport();
    void OpenGetTickets();
    void OpenGacha();

    int QuicklyCount() const { return quicklyCount; }

  private:
    void PlaceOver(engine::Object* rect, engine::Object* worldObject);
    int quicklyCount = 3;
};

}  // namespace pond
