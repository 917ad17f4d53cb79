/*
 * Turns taps on the knobs into stored switches and runs the language window. A knob tap raises an
 * event; the panel, listening while enabled, flips its flag and calls MusicStatus or SoundStatus,
 * which slides the knob, tells BackManager and then saves the flag. InitSetting goes through the
 * same two methods, so the start and a tap share one path.
 */
#include "settings/UISetUpPanel.h"

#include "core/Localization.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/Types.h"
#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "settings/BackManager.h"

namespace pond {

using namespace engine;

namespace {

constexpr char kLanguagePath[] = "LanPanel/LanWin/";
constexpr float kWindowSeconds = 0.5f;

void RaiseVoice(UISetUpPanel&) {
    Tool::EventManager::TriggerEvent(Tool::ClickVoiceDownEvent{});
}

void RaiseShock(UISetUpPanel&) {
    Tool::EventManager::TriggerEvent(Tool::ClickShockDownEvent{});
}

}  // namespace

// Built once, on first use, in the order of LanguageType from 0 to kLanguageCount - 1.
const std::vector<std::string>& UISetUpPanel::LanguageButtons() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kLanguageCount; ++i)
            out.emplace_back(LanguageTypeName(LanguageType(i)));
        return out;
    }();
    return names;
}

const LayoutBinding<UISetUpPanel>& UISetUpPanel::Binding() {
    static const auto b = [] {
        auto t =
            LayoutBinding<UISetUpPanel>("UISetUpPanel")
                .Field("Win", &UISetUpPanel::win)
                .Field("LanPanel", &UISetUpPanel::lanPanel)
                .Field("LanPanel/LanWin", &UISetUpPanel::lanWin)
                .Field("Win/MusicRow/Switch/Music", &UISetUpPanel::music)
                .Field("Win/SoundRow/Switch/Sound", &UISetUpPanel::sound)
                .List({"Win/Pictures/KnobOn", "Win/Pictures/KnobOff"}, &UISetUpPanel::switchList)
                .List({"Win/Pictures/BgOn", "Win/Pictures/BgOff"}, &UISetUpPanel::bgList)
                .Button("Win/UnActive", &UISetUpPanel::UnActive)
                .Button("Win/OpenLanWin", &UISetUpPanel::OpenLanWin)
                .Button("LanPanel/LanWin/CloseLanWin", &UISetUpPanel::CloseLanWin)
                .Button("Win/MusicRow/Switch/Music", RaiseVoice)
                .Button("Win/SoundRow/Switch/Sound", RaiseShock);
        std::vector<std::string> marks;
        // Buttons and marks are added in one pass over the names, so chosenMarks[i] belongs to
        // LanguageButtons()[i]; OpenLanWin relies on that.
        for (const std::string& name : LanguageButtons()) {
            t.Button(kLanguagePath + name, [name](UISetUpPanel& p) { p.ChooseLanguage(name); });
            marks.push_back(kLanguagePath + name + "/Chosen");
        }
        t.List(marks, &UISetUpPanel::chosenMarks);
        return t;
    }();
    return b;
}

void UISetUpPanel::OnEnable() {
    Tool::EventRegister::EventStartListening<Tool::ClickVoiceDownEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::ClickShockDownEvent>(this);
}

void UISetUpPanel::OnDisable() {
    Tool::EventRegister::EventStopListening<Tool::ClickVoiceDownEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::ClickShockDownEvent>(this);
}

void UISetUpPanel::Active() {
    PanelAnim::Open(GetObject(), win.get());
}

void UISetUpPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UISetUpPanel::OpenLanWin() {
    Audio::PlaySound("Click", 1);
    const std::string inUse(LanguageTypeName(Localization::currentLanguage));
    // Set again on each opening, since the language may have changed since the last one.
    for (size_t i = 0; i < chosenMarks.size() && i < LanguageButtons().size(); ++i)
        if (chosenMarks[i]) chosenMarks[i]->SetActive(LanguageButtons()[i] == inUse);
    if (lanWin) {
        // A tween still running on the window is stopped first, or it could go on writing the
        // scale set here. The scale is zero before the layer is shown, so the window is not seen
        // at full size first.
        Tweens::Kill(lanWin.get());
        lanWin->localScale = {0, 0, 1};
        Tweens::Scale(lanWin.get(), 1.0f, kWindowSeconds).SetEase(Ease::OutBack);
    }
    if (lanPanel) lanPanel->SetActive(true);
}

void UISetUpPanel::CloseLanWin() {
    PanelAnim::Close(lanPanel.get(), lanWin.get());
}

void UISetUpPanel::ChooseLanguage(const std::string& name) {
    Localization::ChangeLanguage(name);
    CloseLanWin();
}

void UISetUpPanel::InitSetting() {
    isMusic = BackManager::MusicOn();
    isSound = BackManager::SoundOn();
    MusicStatus();
    SoundStatus();
}

void UISetUpPanel::OnEvent(Tool::ClickVoiceDownEvent) {
    isMusic = !isMusic;
    MusicStatus();
}

void UISetUpPanel::OnEvent(Tool::ClickShockDownEvent) {
    isSound = !isSound;
    SoundStatus();
}

// Moves the knob to its height for the state and swaps both pictures only when the slide ends, so
// the old ones stay up for slideSeconds. A picture that is missing leaves the old one in place.
void UISetUpPanel::Slide(UIButton* knob, bool on) {
    if (!knob) return;
    Object* o = knob->GetObject();
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    Ref<UIImage> knobImage(o->GetComponent<UIImage>());
    Ref<UIImage> bg(o->Parent() ? o->Parent()->GetComponent<UIImage>() : nullptr);
    // Off needs index 1, so a list of fewer than two entries gives no picture for either state.
    auto picture = [on](const std::vector<Ref<UIImage>>& list) {
        return list.size() > 1 && list[on ? 0 : 1] ? list[on ? 0 : 1]->sprite : TextureRef();
    };
    TextureRef knobPicture = picture(switchList), bgPicture = picture(bgList);
    Tweens::Kill(o);
    Tweens::AnchorPos(rt, {rt->anchoredPosition.x, on ? knobOn : knobOff}, slideSeconds)
        .OnComplete([knobImage, bg, knobPicture, bgPicture] {
            if (knobImage && knobPicture) knobImage->sprite = knobPicture;
            if (bg && bgPicture) bg->sprite = bgPicture;
        });
}

void UISetUpPanel::MusicStatus() {
    Slide(music.get(), isMusic);
    BackManager* back = BackManager::Instance();
    // When InitSetting calls, the flag came from MusicOn itself, so a switch that is on leaves the
    // volume alone, while off sets it to 0. The save stays last so that MusicOn is asked before
    // the new value is written.
    if (isMusic) {
        if (!BackManager::MusicOn() && back) back->AudioVolume(1);
    } else if (back) {
        back->AudioVolume(0);
    }
    SaveValues::SetInt(SaveKeys::Music, isMusic ? 1 : 0);
}

// Same order as MusicStatus, with BackManager's play flag in place of the volume. Without a
// BackManager the choice is still saved.
void UISetUpPanel::SoundStatus() {
    Slide(sound.get(), isSound);
    BackManager* back = BackManager::Instance();
    if (isSound) {
        if (!BackManager::SoundOn() && back) back->SetIsPlay(true);
    } else if (back) {
        back->SetIsPlay(false);
    }
    SaveValues::SetInt(SaveKeys::Sound, isSound ? 1 : 0);
}

}  // namespace pond
