/*
 * Turns button presses and bus events into actions on the pond's main screen: panels are opened
 * through the registry, and one that is missing is skipped. Awake joins the bus and OnDestroy
 * leaves it; Start loads the pick count, offers the daily and support windows and shrinks the
 * cover away. A covered room change runs in order: ShowShadow blocks presses and grows the cover,
 * the room is switched, then HideShadow shrinks it and lifts the block. The tip line and the cover
 * each keep their running tween in a field, so a new request can stop the old one.
 */
#include "ui/UIMain.h"

#include "ads/GoogleAdManager.h"
#include "ads/UIAddCoinPanel.h"
#include "ads/UIAutoPickUp.h"
#include "ads/UIGetTicketPanel.h"
#include "ads/UISupportPanel.h"
#include "ads/UIViewAdPanel.h"
#include "core/GameManager.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/Drop.h"
#include "fish/UIBagPanel.h"
#include "progression/UIDailyPanel.h"
#include "progression/UITaskRecordPanel.h"
#include "settings/UISetUpPanel.h"
#include "travel/UIMyCollectionPanel.h"
#include "travel/UIUnlockPanel.h"
#include "ui/CameraMove.h"
#include "ui/FishGameMrg.h"
#include "ui/RoomPanel.h"
#include "ui/UIMrg.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

using namespace engine;

// Built once, on the first call, and shared from then on. The paths name objects of the layout, so
// moving or renaming one there means changing it here too. uIMrg, shadow, shadowBlock and the
// world sprites are not in this table and have to be set by other means.
const LayoutBinding<UIMain>& UIMain::Binding() {
    static const auto b =
        LayoutBinding<UIMain>("UIMain")
            .Field("Mid", &UIMain::mid)
            .Field("MorePanel", &UIMain::morePanel)
            .Field("MorePanel/MoreWin", &UIMain::moreWin)
            .Field("MsgTips", &UIMain::msgTips)
            .Field("OpenTaskPanel/OutTips", &UIMain::outTips)
            .Field("OpenTaskPanel/TaskTips", &UIMain::taskTips)
            .Field("OpenAddCoinPanel/AddTips", &UIMain::addTips)
            .Field("MorePanel/MoreWin/OpenRecordPanel/RecordTips", &UIMain::recordTips)
            .Field("Hire", &UIMain::hire)
            .Field("Seat", &UIMain::seat)
            .Field("Rest", &UIMain::rest)
            .Field("CollectionBG", &UIMain::collectionBG)
            .Button("Mid/OpenDoublePanel", &UIMain::OpenDoublePanel)
            .Button("Mid/OpenFishGame", &UIMain::OpenFishGame)
            .Button("BottomBar/OpenBagPanel", &UIMain::OpenBagPanel)
            .Button("BottomBar/OpenPartnerPanel", &UIMain::OpenPartnerPanel)
            .Button("BottomBar/OpenBuildingPanel", &UIMain::OpenBuildingPanel)
            .Button("BottomBar/OpenRoom", &UIMain::OpenRoom)
            .Button("BottomBar/OpenMorePanel", &UIMain::OpenMorePanel)
            .Button("OpenTaskPanel", &UIMain::OpenTaskPanel)
            .Button("OpenDailyPanel", &UIMain::OpenDailyPanel)
            .Button("OpenAddCoinPanel", &UIMain::OpenAddCoinPanel)
            .Button("OpenGetTickets", &UIMain::OpenGetTickets)
            .Button("OpenGacha", &UIMain::OpenGacha)
            .Button("MorePanel/Dim", &UIMain::CloseMorePanel)
            .Button("MorePanel/MoreWin/OpenSettingPanel", &UIMain::OpenSettingPanel)
            .Button("MorePanel/MoreWin/OpenRecordPanel", &UIMain::OpenRecordPanel)
            .Button("MorePanel/MoreWin/OpenMyCollection", &UIMain::OpenMyCollection)
            .Button("MorePanel/MoreWin/OpenUnlock", &UIMain::OpenUnlock)
            .Button("MorePanel/MoreWin/OpenSupport", &UIMain::OpenSupport);
    return b;
}

namespace {
// Scale of the fully grown cover; HideShadow takes it back to 0.
constexpr float kCover = 5;
}

// The world's calls on the main screen arrive on the event bus.
void UIMain::Awake() {
    Tool::EventRegister::EventStartListening<Tool::ShowTipsEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::QuicklyPickEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::MoveToMidEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::TaskOrRecordTipsEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::HideTaskOrRecordTipsEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::IsShowOutTipsEvent>(this);
}

// Has to mirror Awake type by type, or the bus would go on calling a screen that is gone.
void UIMain::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::ShowTipsEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::QuicklyPickEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::MoveToMidEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::TaskOrRecordTipsEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::HideTaskOrRecordTipsEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::IsShowOutTipsEvent>(this);
}

void UIMain::Start() {
    // Other code finds the screen through Instance(), so it is filled in here if nothing has done
    // so yet; one already set is kept.
    if (!_instance) _instance = Ref<UIMain>(this);
    if (uIMrg) uIMrg->OpenGuidePanel();
    QuicklyInit();
    IsShowDaily();
    // The task list's first check, so the task badge is right before the window opens.
    if (uIMrg && uIMrg->taskRecordPanel) uIMrg->taskRecordPanel->VerTaskRecord();
    HideShadow();
    // Reports the names of the tips now on show. The array is empty when the line is hidden or the
    // screen does not exist.
    DebugState::Register("tips", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        auto* ui = _instance.get();
        if (ui && ui->msgTips && ui->msgTips->ActiveSelf())
            for (auto* c : ui->msgTips->Children())
                if (c->ActiveSelf()) out.push_back(c->name);
        return out;
    });
}

// The name has to match a child of msgTips exactly; the partner info window, for one, sends
// "Ticket".
void UIMain::ShowTips(const std::string& name) {
    if (!msgTips) return;
    tweener.Kill(false);
    Object* tip = nullptr;
    for (auto* c : msgTips->Children())
        if (c->name == name) tip = c;
    if (!tip) return;
    // Only the newest tip shows: one cut short leaves no text behind.
    for (auto* c : msgTips->Children()) c->SetActive(c == tip);
    msgTips->SetActive(true);
    // The completion runs a second later, so it holds references and tests them: either object may
    // be gone by then.
    Ref<Object> line = msgTips, shown(tip);
    tweener = Tweens::LocalMoveY(msgTips.get(), tipRise, 1.0f).OnComplete([line, shown] {
        if (line) {
            // Back to the origin, or the next tip would start at the height where this one ended.
            line->localPosition = {0, 0, 0};
            line->SetActive(false);
        }
        if (shown) shown->SetActive(false);
    });
}

// Badges only go on here. Switching off is split: the hide event clears one list's badge, and
// IsShowOutTips settles the outer one.
void UIMain::TaskOrRecordTips(bool isTask) {
    if (isTask && taskTips) taskTips->SetActive(true);
    if (!isTask && recordTips) recordTips->SetActive(true);
    if (outTips) outTips->SetActive(true);
}

// Leaves outTips alone, because the other list may still have something to show. The outer badge
// is right again only after IsShowOutTips.
void UIMain::OnEvent(Tool::HideTaskOrRecordTipsEvent e) {
    if (e.isTask && taskTips) taskTips->SetActive(false);
    if (!e.isTask && recordTips) recordTips->SetActive(false);
}

void UIMain::IsShowOutTips() {
    // ActiveSelf asks for the badge's own switch, not whether it can be seen: recordTips sits
    // inside the drawer and must count while the drawer is closed. With the task badge cleared and
    // the record badge lit, the outer one stays on.
    bool any = (taskTips && taskTips->ActiveSelf()) || (recordTips && recordTips->ActiveSelf());
    if (outTips) outTips->SetActive(any);
}

void UIMain::ShowShadow() {
    // The block goes up at once, before the cover has grown, so presses are held back from the
    // start of the change.
    if (shadowBlock) shadowBlock->SetActive(true);
    if (!shadow) return;
    // Growing and shrinking drive the same scale, so the one still running has to stop first.
    coverTween.Kill();
    coverTween = Tweens::Scale(shadow.get(), kCover, 1.0f);
}

// Set nowRoomType before calling this: the collection backdrop is chosen from it straight away,
// while the cover is still in front.
void UIMain::HideShadow() {
    auto* gm = GameManager::Instance();
    if (collectionBG) collectionBG->SetActive(gm && gm->nowRoomType == RoomType::Collection);
    if (!shadow) return;
    coverTween.Kill();
    coverTween = Tweens::Scale(shadow.get(), 0.0f, 1.0f).OnComplete([block = shadowBlock] {
        if (block) block->SetActive(false);
    });
}

void UIMain::MoveToMid() {
    auto* cam = CameraMove::Instance();
    // With the camera free to move, it is simply sent to the pond, with no cover and no change of
    // room type.
    if (cam && cam->isCanMove) {
        cam->MoveCamToBuild(cam->PondPoint());
        return;
    }
    ShowShadow();
    // The cover grows until 1 s, the camera is sent at 1 s, the room becomes the pond at 1.5 s and
    // the cover has shrunk away at 2.5 s. Shortening the first interval would let the camera's
    // move be seen.
    Tweens::NewSequence(GetObject())
        .AppendInterval(1.0f)
        .AppendCallback([] {
            if (auto* c = CameraMove::Instance()) c->MoveCamToBuild(c->PondPoint());
        })
        .AppendInterval(0.5f)
        .AppendCallback([] {
            // Both are looked up afresh, since they may have gone in the second and a half since
            // the request.
            auto* gm = GameManager::Instance();
            auto* ui = UIMain::Instance();
            if (!gm || !ui) return;
            gm->nowRoomType = RoomType::Pond;
            gm->ShowPickUp();
            if (ui->mid) ui->mid->SetActive(true);
            ui->HideShadow();
        });
}

// Projects the world object's position into canvas coordinates and puts the rectangle there, still
// hidden. It does not follow the object: once the camera or the object moves, it has to be placed
// again.
void UIMain::PlaceOver(Object* rect, Object* worldObject) {
    auto* gm = GameManager::Instance();
    if (!rect || !worldObject || !gm) return;
    const Vec2 p = gm->WorldToUgui(worldObject->Position());
    rect->localPosition = {p.x, p.y, 0};
    // The interface lays a rectangle out by its anchored position.
    RectTransform* rt = rect->GetComponent<RectTransform>();
    if (rt) rt->anchoredPosition = {p.x, p.y};
    rect->SetActive(false);
}

void UIMain::Guide() {
    PlaceOver(hire.get(), hireSprite.get());
    PlaceOver(seat.get(), seatSprite.get());
}

// Apart from Guide, so the rest marker can be placed at its own time, with the camera as it stands
// then.
void UIMain::SetGuideRest() {
    PlaceOver(rest.get(), restSprite.get());
}

// Gathers the active drops of the whole scene first and selects them afterwards, so whatever
// Selected does to the objects cannot disturb the walk over them.
void UIMain::QuicklyPick() {
    Scene* scene = GetObject()->GetScene();
    if (!scene) return;
    std::vector<Drop*> drops;
    for (auto* root : scene->Roots())
        root->Walk([&](Object* o) {
            if (o->tag == Drop::kTag && o->ActiveInHierarchy())
                if (auto* d = o->GetComponent<Drop>()) drops.push_back(d);
        });
    for (auto* d : drops) d->Selected();
}

// With nothing saved the count is 3, the same number AdRewardQuickly restores.
void UIMain::QuicklyInit() {
    quicklyCount = SaveValues::GetInt("QuicklyCount", 3);
}

// Nothing is offered during the tutorial. On a new day the daily window opens at once, while the
// support offer waits and is not even scheduled once its key is saved.
void UIMain::IsShowDaily() {
    if (!GameManager::isCompletedGuide) return;
    if (UIDailyPanel::IsNewDay()) OpenDailyPanel();
    if (!SaveValues::HasKey(SaveKeys::Support))
        Invoke(
            "OpenSupport", [this] { OpenSupport(); }, 180);
}

void UIMain::OpenMorePanel() {
    if (!morePanel) return;
    PanelAnim::Open(morePanel.get(), moreWin.get());
}

void UIMain::CloseMorePanel() {
    if (!morePanel) return;
    Audio::PlaySound("Active", 1);
    Ref<Object> panel = morePanel;
    // Without a window there is nothing to shrink, so the panel goes off at once.
    if (!moreWin) {
        morePanel->SetActive(false);
        return;
    }
    // Closing during the opening animation would otherwise leave two tweens pulling at the same
    // scale.
    Tweens::Kill(moreWin.get());
    Tweens::Scale(moreWin.get(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}

void UIMain::OpenBuildingPanel() {
    if (uIMrg && uIMrg->BuildingPanel()) uIMrg->BuildingPanel()->Active();
    if (GameManager::isCompletedGuide) return;
    // One opening serves two steps of the tutorial, the first visit and the second.
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickBuilding"});
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickBuilding2"});
}

void UIMain::OpenDailyPanel() {
    if (uIMrg && uIMrg->dailyPanel) uIMrg->dailyPanel->Active();
}

// Tasks and records share one window: true opens it for tasks, false for records.
void UIMain::OpenTaskPanel() {
    if (uIMrg && uIMrg->taskRecordPanel) uIMrg->taskRecordPanel->Active(true);
}

void UIMain::OpenSettingPanel() {
    if (uIMrg && uIMrg->SetUpPanel()) uIMrg->SetUpPanel()->Active();
}

void UIMain::OpenRecordPanel() {
    CloseMorePanel();
    if (uIMrg && uIMrg->taskRecordPanel) uIMrg->taskRecordPanel->Active(false);
}

void UIMain::OpenBagPanel() {
    if (uIMrg && uIMrg->BagPanel()) uIMrg->BagPanel()->Active();
}

void UIMain::OpenRoom() {
    if (uIMrg && uIMrg->RoomPanel()) uIMrg->RoomPanel()->Active();
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"Talk5"});
}

void UIMain::OpenAddCoinPanel() {
    if (addTips) addTips->SetActive(false);
    if (uIMrg && uIMrg->addCoinPanel) uIMrg->addCoinPanel->Active();
}

void UIMain::OpenPickUp() {
    if (!GameManager::isCompletedGuide) return;
    if (uIMrg && uIMrg->autoPickUp) uIMrg->autoPickUp->Active();
}

// Shows the offer only when an ad is loaded and otherwise schedules itself again, until one is.
// The key is tested on each try, so an offer taken in the meantime ends the chain.
void UIMain::OpenSupport() {
    if (SaveValues::HasKey(SaveKeys::Support)) return;  // taken for good
    auto* ads = GoogleAdManager::Instance();
    if (ads && ads->AdIsLoaded()) {
        if (uIMrg && uIMrg->supportPanel) uIMrg->supportPanel->Active();
        return;
    }
    Invoke(
        "OpenSupport", [this] { OpenSupport(); }, 10);
}

void UIMain::OpenDoublePanel() {
    if (uIMrg && uIMrg->viewAdPanel) uIMrg->viewAdPanel->Active();
}

void UIMain::OpenGetTickets() {
    if (uIMrg && uIMrg->getTicketPanel) uIMrg->getTicketPanel->Active();
}

// The panels these open arrive with their own subsystems; the buttons stand in place.
void UIMain::OpenFishGame() {
    auto* mrg = UIMrg::Instance();
    if (!mrg || !mrg->fishGame) return;
    mrg->fishGame->Active();
    // Asked for only once the game panel has been opened; without that panel there is no ad
    // either.
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowInterstitialAd();
}

void UIMain::OpenPartnerPanel() {
    if (uIMrg && uIMrg->partnerPanel) uIMrg->partnerPanel->Active();
}
// The drawer is closed first, so that it does not stay open behind the new window.
void UIMain::OpenUnlock() {
    CloseMorePanel();
    if (uIMrg && uIMrg->unlockPanel) uIMrg->unlockPanel->Active();
}

void UIMain::OpenMyCollection() {
    CloseMorePanel();
    if (uIMrg && uIMrg->myCollectionPanel) uIMrg->myCollectionPanel->Active();
}

void UIMain::OpenGacha() {
    if (uIMrg) uIMrg->OpenGacha();
}

}  // namespace pond
