#pragma once
// The tutorial: a fixed list of steps, each waiting for one named event of the game while
// the mask leaves only its target touchable. After the last step the player is paid, the
// tutorial is done for good and the view goes back to the pond.
#include <string>
#include <vector>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "tutorial/Step.h"

namespace pond {

class GuideController;

class UIGuidePanel : public Singleton<UIGuidePanel>,
                     public Tool::IEventListener<Tool::GuideStepEvent>,
                     public Tool::IEventListener<Tool::OpenGuideEvent> {
  public:
    static constexpr int kReward = 5000;
    static constexpr float kBackToPond = 1;  // seconds after the reward
    static constexpr float kDaily = 2;       // seconds after that

    std::vector<engine::Ref<Step>> stepList;
    engine::Ref<engine::Object> canvas;
    engine::Ref<GuideController> guideController;

    void Awake() override;
    void OnDestroy() override;
    void OnEvent(Tool::GuideStepEvent e) override { NextStep(e.name); }
    void OnEvent(Tool::OpenGuideEvent) override;
    // A screen of another shape moves the targets: the step is shown again over them.
    void LateUpdate() override;

    void Active();
    void UnActive();
    void GuideInit();
    void NextStep(const std::string& eventName);
    void ExecuteStep(int num);
    void HideAllStep();
    void CompletedReward();

    int CurrentStep() const { return currentStep; }
    // The step now shown, or none.
    Step* Current() const;

  private:
    int currentStep = -1;
    bool started = false;
    int shownWidth = 0, shownHeight = 0;  // the screen the current step was placed on
};

}  // namespace pond
