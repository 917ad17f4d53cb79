#pragma once
// The game's one music source and the effects switch. The music runs from the start of
// the game, silently while the music switch is off, and waits while a full-screen ad is
// up; effects are heard while the sound switch is on and no ad is up. It also paces the
// interstitial ads: after the tutorial, every 15th counted action shows one.
#include <string>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"

namespace pond {

class BackManager : public Singleton<BackManager>,
                    public Tool::IEventListener<Tool::AddNumEvent>,
                    public Tool::IEventListener<Tool::AdAudioEvent> {
  public:
    static constexpr char kFirstTrack[] = "Main";
    static constexpr float kReturnVolume = 0.3f;  // a later scene's welcome back
    static constexpr int kActionsPerInterstitial = 15;
    static constexpr int kFrameRate = 60;

    int requestNum = 0;  // actions counted towards the next interstitial

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(Tool::AddNumEvent) override { AddNum(); }
    void OnEvent(Tool::AdAudioEvent e) override;

    // Switches to the track unless it is the one already set (the volume stays then too).
    // With the music switch off the track is only cued, and stays silent.
    void ChangeMusic(const std::string& name, float volume);
    void PlayAudio();
    void PauseAudio();
    void AudioVolume(float num);
    void AddNum();
    // Applies the stored switches.
    void InitControl();

    bool IsPlay() const { return isPlay; }
    void SetIsPlay(bool on);
    const std::string& Track() const { return audioTrack; }

    static bool MusicOn();
    static bool SoundOn();

  private:
    static inline bool isAlready = false;
    bool isPlay = true;
    bool removed = false;
    std::string audioTrack;  // the music source's track
};

}  // namespace pond
