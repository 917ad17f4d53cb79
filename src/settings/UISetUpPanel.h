#pragma once
// The settings window: the music and sound switches (stored, a knob that slides up for on
// and down for off over a background that changes with it) and the language window.
#include <string>
#include <vector>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

namespace pond {

class UISetUpPanel : public Singleton<UISetUpPanel>,
                     public Tool::IEventListener<Tool::ClickVoiceDownEvent>,
                     public Tool::IEventListener<Tool::ClickShockDownEvent> {
  public:
    static const engine::LayoutBinding<UISetUpPanel>& Binding();
    // The language buttons under the language window, each named after its text table.
    static const std::vector<std::string>& LanguageButtons();

    engine::Ref<engine::Object> win;
    // The language window and the dimmed layer that holds it.
    engine::Ref<engine::Object> lanWin, lanPanel;
    // The mark on the language in use, one per language button.
    std::vector<engine::Ref<engine::Object>> chosenMarks;
    // Each switch's button is its knob; the knob's parent shows the switch's background.
    engine::Ref<engine::UIButton> music, sound;
    // The knob's and the background's pictures: index 0 on, 1 off.
    std::vector<engine::Ref<engine::UIImage>> switchList, bgList;
    float knobOn = 25, knobOff = -25;  // the knob's height on the background
    float slideSeconds = 0.5f;

    void Start() override { InitSetting(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tool::ClickVoiceDownEvent) override;
    void OnEvent(Tool::ClickShockDownEvent) override;

    void Active();
    void UnActive();
    void OpenLanWin();
    void CloseLanWin();
    // A language button: the language becomes the player's choice and the window closes.
    void ChooseLanguage(const std::string& name);
    void InitSetting();
    void MusicStatus();
    void SoundStatus();

    bool IsMusic() const { return isMusic; }
    bool IsSound() const { return isSound; }

  private:
    void Slide(engine::UIButton* knob, bool on);
    bool isMusic = true;
    bool isSound = true;
};

}  // namespace pond
