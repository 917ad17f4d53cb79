/*
 * Turns a press on a room button into a change of room. The buttons only raise bus events; the
 * panel hears them while enabled and passes them to MoveToRoom, which closes the chooser and, for
 * a different room, runs a timed sequence: cover, wait, switch camera and room, wait, uncover.
 * GameManager's nowRoomType is the shared state: it decides which button is hidden and whether a
 * move is needed, and it is updated while the cover is up.
 */
#include "ui/RoomPanel.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/CameraMove.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;

namespace {
constexpr float kButtonGap = 280;
}

void RoomPanel::Awake() {
    auto raise = [](int i) {
        switch (i) {
            case 0:
                Tool::EventManager::TriggerEvent(Tool::ClickPondDownEvent{});
                break;
            case 1:
                Tool::EventManager::TriggerEvent(Tool::ClickStaffRoomDownEvent{});
                break;
            default:
                Tool::EventManager::TriggerEvent(Tool::ClickCollectionDownEvent{});
                break;
        }
    };
    // Each listener copies its own i, so the button's place in the list decides its event; an
    // index of 2 or more raises the collection event.
    for (size_t i = 0; i < btnList.size(); ++i)
        if (btnList[i]) btnList[i]->AddListener([raise, i] { raise((int)i); });
}

// Keep these registrations matched with OnDisable: a hidden chooser must not change rooms when one
// of the events is raised.
void RoomPanel::OnEnable() {
    Tool::EventRegister::EventStartListening<Tool::ClickPondDownEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::ClickStaffRoomDownEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::ClickCollectionDownEvent>(this);
}

void RoomPanel::OnDisable() {
    Tool::EventRegister::EventStopListening<Tool::ClickPondDownEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::ClickStaffRoomDownEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::ClickCollectionDownEvent>(this);
}

void RoomPanel::ShowBuildEntrance() {
    auto* gm = GameManager::Instance();
    // With no manager, index 0 counts as the current room and its button is hidden.
    int now = gm ? (int)gm->nowRoomType : 0;
    // Only the visible buttons are collected, so the row is centred without a gap for the hidden
    // one: two buttons stand at -140 and 140, three at -280, 0 and 280.
    std::vector<RectTransform*> shown;
    for (size_t i = 0; i < btnList.size(); ++i) {
        if (!btnList[i]) continue;
        btnList[i]->GetObject()->SetActive((int)i != now);
        if ((int)i != now)
            if (auto* rt = btnList[i]->GetObject()->GetComponent<RectTransform>())
                shown.push_back(rt);
    }
    // The offered rooms sit side by side in the middle of the window.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.x = kButtonGap * ((float)i - (float)(shown.size() - 1) / 2);
}

void RoomPanel::Active() {
    // The buttons are arranged before the opening animation, so the current room's button is
    // already gone when the window appears.
    ShowBuildEntrance();
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide, false);
}

void RoomPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void RoomPanel::MoveToRoom(RoomType roomType) {
    // Closing comes before the checks, so choosing the current room still dismisses the chooser.
    UnActive();
    auto* gm = GameManager::Instance();
    auto* mainScreen = UIMain::Instance();
    if (!gm || !mainScreen || gm->nowRoomType == roomType) return;
    mainScreen->ShowShadow();
    // The sequence is created on the main screen's object because this panel is closing while it
    // runs.
    Tweens::NewSequence(mainScreen->GetObject())
        .AppendInterval(1.0f)
        .AppendCallback([roomType] {
            // A second has passed since the press, so the singletons are looked up again instead
            // of being captured.
            auto* gm = GameManager::Instance();
            auto* ui = UIMain::Instance();
            auto* cam = CameraMove::Instance();
            if (!gm || !ui) return;
            gm->nowRoomType = roomType;
            if (roomType == RoomType::Pond) {
                if (cam) cam->MoveCamToBuild(cam->PondPoint());
                gm->ShowPickUp();
                if (ui->mid) ui->mid->SetActive(true);
            } else {
                Object* anchor = roomType == RoomType::StaffRoom ? gm->staffRoom.get()
                                                                 : gm->collectionRoom.get();
                if (cam && anchor) cam->MoveCamToRoom(anchor->Position());
                gm->HidePickUp();
                if (ui->mid) ui->mid->SetActive(false);
            }
        })
        .AppendInterval(0.5f)
        .AppendCallback([] {
            auto* ui = UIMain::Instance();
            if (!ui) return;
            ui->HideShadow();
            if (!GameManager::isCompletedGuide) {
                // The rest place's highlight first: the next step may point at it.
                ui->SetGuideRest();
                Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"StaffRoom"});
            }
            Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
        });
}

}  // namespace pond
