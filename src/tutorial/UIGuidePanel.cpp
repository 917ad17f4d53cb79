/*
 * Leads the player through the list of steps. Active starts it once, ExecuteStep shows one step
 * and hides the others, and NextStep goes on when the current step's event arrives. Going past the
 * last step pays the reward and saves that the tutorial is done. Current gives null before the
 * start and after the end, and that is what keeps NextStep and LateUpdate from acting then.
 */
#include "tutorial/UIGuidePanel.h"

#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "tutorial/GuideController.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kDumpField[] = "guideStep";

// A node Button in Win in Canvas gives Canvas/Win/Button; null gives an empty path.
std::string PathOf(const Object* o) {
    std::string path;
    for (; o; o = o->Parent()) path = path.empty() ? o->name : o->name + "/" + path;
    return path;
}
}  // namespace

void UIGuidePanel::Awake() {
    Tool::EventRegister::EventStartListening<Tool::GuideStepEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::OpenGuideEvent>(this);
    // Where the tutorial stands, so that a script can follow it: null once it is done.
    DebugState::Register(kDumpField, [] {
        // The panel is looked up at each call, so the callback holds no pointer of its own.
        UIGuidePanel* p = _instance.get();
        Step* s = p ? p->Current() : nullptr;
        if (!s) return nlohmann::ordered_json();
        nlohmann::ordered_json out;
        out["index"] = p->currentStep;
        out["event"] = s->eventName;
        out["target"] = s->target ? nlohmann::ordered_json(PathOf(s->target.get())) : nullptr;
        if (!s->world.empty()) out["tap"] = s->world;
        return out;
    });
    // Built shown so that it hears the start of the tutorial; hidden until then.
    if (!started) GetObject()->SetActive(false);
}

void UIGuidePanel::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::GuideStepEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenGuideEvent>(this);
    DebugState::Unregister(kDumpField);
}

void UIGuidePanel::OnEvent(Tool::OpenGuideEvent) {
    if (!GameManager::isCompletedGuide) Active();
}

Step* UIGuidePanel::Current() const {
    if (started && currentStep >= 0 && currentStep < (int)stepList.size())
        return stepList[currentStep].get();
    return nullptr;
}

void UIGuidePanel::Active() {
    if (!_instance) _instance = Ref<UIGuidePanel>(this);
    GetObject()->SetActive(true);
    if (started) return;
    // Set before the first step, since Current returns null without it.
    started = true;
    GuideInit();
}

void UIGuidePanel::UnActive() {
    GetObject()->SetActive(false);
}

void UIGuidePanel::GuideInit() {
    // The highlight places first: the first step may point at one of them.
    if (auto* ui = UIMain::Instance()) ui->Guide();
    ExecuteStep(0);
}

void UIGuidePanel::HideAllStep() {
    for (auto& s : stepList)
        if (s) s->GetObject()->SetActive(false);
}

void UIGuidePanel::LateUpdate() {
    if (!Current()) return;
    // A new screen size can move the targets, so the step is run again, which also restarts its
    // animation.
    if (shownWidth == Camera::screenWidth && shownHeight == Camera::screenHeight) return;
    // The highlight places of the room on show lie over their world objects again.
    GameManager* gm = GameManager::Instance();
    if (auto* ui = UIMain::Instance(); ui && gm)
        gm->nowRoomType == RoomType::StaffRoom ? ui->SetGuideRest() : ui->Guide();
    ExecuteStep(currentStep);
}

void UIGuidePanel::ExecuteStep(int num) {
    HideAllStep();
    currentStep = num;
    // Noted here so that LateUpdate does not run the same step again while the size stays the
    // same.
    shownWidth = Camera::screenWidth;
    shownHeight = Camera::screenHeight;
    if (num >= 0 && num < (int)stepList.size()) {
        if (stepList[num] && guideController) stepList[num]->Excute(*guideController, canvas.get());
    } else if (num == (int)stepList.size()) {
        // With five steps, number 5 ends the tutorial; an empty list ends it at number 0.
        CompletedReward();
    }
}

void UIGuidePanel::NextStep(const std::string& eventName) {
    Step* s = Current();
    // Events of other steps are dropped, not kept for later.
    if (s && s->eventName == eventName) ExecuteStep(currentStep + 1);
}

void UIGuidePanel::CompletedReward() {
    UnActive();
    if (GameManager::isCompletedGuide) return;  // paid once for good
    GameManager::CoinCount(kReward);
    GameManager::isCompletedGuide = true;
    SaveValues::SetMark(SaveKeys::Guide);
    UIMain* ui = UIMain::Instance();
    if (!ui) return;
    // The timers are put on UIMain, as this panel is hidden by now. The second starts inside the
    // first, so IsShowDaily comes kBackToPond plus kDaily after the reward, and the instance is
    // looked up again each time because it may be gone by then.
    ui->Invoke(
        "GuideMoveToMid",
        [] {
            auto* main = UIMain::Instance();
            if (!main) return;
            main->MoveToMid();
            main->Invoke(
                "GuideShowDaily",
                [] {
                    if (auto* m = UIMain::Instance()) m->IsShowDaily();
                },
                kDaily);
        },
        kBackToPond);
}

}  // namespace pond
