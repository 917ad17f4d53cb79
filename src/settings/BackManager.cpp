#include "settings/BackManager.h"

#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Time.h"

namespace pond {

using namespace engine;

namespace {
constexpr const char* kDumpFields[] = {"music", "sound", "requestNum"};
}

bool BackManager::MusicOn() {
    return SaveValues::GetInt(SaveKeys::Music, SaveKeys::DefaultMusic) == 1;
}

bool BackManager::SoundOn() {
    return SaveValues::GetInt(SaveKeys::Sound, SaveKeys::DefaultSound) == 1;
}

void BackManager::Awake() {
    Time::targetFrameRate = kFrameRate;
    if (isAlready && _instance && _instance.get() != this) {
        // One manager for the whole run: a later copy greets with the main track and goes.
        removed = true;
        SetEnabled(false);
        _instance->ChangeMusic(kFirstTrack, kReturnVolume);
        Object::Destroy(GetObject());
        return;
    }
    isAlready = true;
    _instance = Ref<BackManager>(this);
    // Before any other part of the scene starts and makes a sound.
    SetIsPlay(SoundOn());
    PersistBetweenScenes = true;
    Tool::EventRegister::EventStartListening<Tool::AddNumEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::AdAudioEvent>(this);
    DebugState::Register("music", [] {
        nlohmann::ordered_json out;
        BackManager* m = _instance.get();
        out["track"] = m ? m->audioTrack : std::string();
        out["volume"] = DebugState::Round3(Audio::MusicVolume());
        out["on"] = MusicOn();
        return out;
    });
    DebugState::Register("sound", [] {
        nlohmann::ordered_json out;
        out["on"] = SoundOn();
        return out;
    });
    DebugState::Register("requestNum", [] {
        BackManager* m = _instance.get();
        return nlohmann::ordered_json(m ? m->requestNum : 0);
    });
}

void BackManager::Start() {
    // The source's own track, as a fresh start of the game has it.
    audioTrack = kFirstTrack;
    Audio::CueMusic(audioTrack);
    InitControl();
}

void BackManager::OnDestroy() {
    if (removed || _instance.get() != this) return;
    isAlready = false;
    Tool::EventRegister::EventStopListening<Tool::AddNumEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::AdAudioEvent>(this);
    for (const char* field : kDumpFields) DebugState::Unregister(field);
    Audio::SetSoundsOn(true);
}

void BackManager::InitControl() {
    AudioVolume(MusicOn() ? 1.f : 0.f);
    SetIsPlay(SoundOn());
}

void BackManager::SetIsPlay(bool on) {
    isPlay = on;
    Audio::SetSoundsOn(on);
}

void BackManager::OnEvent(Tool::AdAudioEvent e) {
    if (e.paused)
        PauseAudio();
    else
        PlayAudio();
}

void BackManager::ChangeMusic(const std::string& name, float volume) {
    if (name == audioTrack) return;
    audioTrack = name;
    if (MusicOn()) {
        Audio::SetMusicVolume(volume);
        Audio::PlayMusic(name);
        return;
    }
    // Kept at 0 as well, so that resuming after an ad stays silent.
    Audio::SetMusicVolume(0);
    Audio::CueMusic(name);
}

void BackManager::PlayAudio() {
    Audio::ResumeMusic();
    SetIsPlay(SoundOn());
}

void BackManager::PauseAudio() {
    Audio::PauseMusic();
    SetIsPlay(false);
}

void BackManager::AudioVolume(float num) {
    Audio::SetMusicVolume(num);  // before the start, so that an "off" start is never heard
    PlayAudio();
}

void BackManager::AddNum() {
    if (!GameManager::isCompletedGuide) return;
    if (++requestNum < kActionsPerInterstitial) return;
    requestNum = 0;
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowInterstitialAd();
}

}  // namespace pond
