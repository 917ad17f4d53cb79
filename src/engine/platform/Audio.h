#pragma once
// The game's sound: one music source and overlapping one-shot effects, both loaded by
// asset name from the asset root's "Audio/" folder. Silent when there is no device (or
// when asked, as in headless runs); every request is recorded in a bounded log either way,
// so scripted runs can check what would have been heard.
#include <string>
#include <vector>

namespace engine {

class Audio {
  public:
    // Opens the sound device unless silent; falls back to silence by itself when no device
    // can be opened. Calling it again closes the previous session first.
    static void Init(bool silent);
    static void Shutdown();
    static bool IsSilent();

    // The asset root; names resolve inside root/Audio/ only. Clears the caches.
    static void SetRoot(const std::string& assetRoot);
    // Path of the asset for name (".wav" preferred, then ".ogg"), or "" when there is none
    // or the name reaches outside "Audio/" (absolute, or with a ".." part).
    static std::string Resolve(const std::string& name);

    // Plays an effect once at volume 0..1; several may overlap. Nothing is played (or
    // logged) while effects are switched off.
    static void PlaySound(const std::string& name, float volume);
    // The effects switch, on at Init.
    static void SetSoundsOn(bool on);
    static bool SoundsOn();
    // How many effects have been asked for since Init, heard or not (a button uses it to
    // tell whether what it did made a sound of its own).
    static long SoundRequests();

    // Switches the music to name and starts it from the beginning; a missing track stops
    // the music.
    static void PlayMusic(const std::string& name);
    // Makes name the current track without starting it; the next ResumeMusic starts it
    // from the beginning. A missing track stops the music.
    static void CueMusic(const std::string& name);
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static void PauseMusic();
    static void ResumeMusic();
    static void SetMusicLoop(bool loop);
    static bool IsMusicPlaying();
    static std::string CurrentMusic();

    // Length in seconds of the decoded effect, loading it if needed; 0 when it is missing,
    // cannot be decoded, or the device is not open.
    static double SoundSeconds(const std::string& name);

    // The requests since the last call, oldest first ("sound Active 1.00", "music Main play").
    static std::vector<std::string> TakeLog();
    static constexpr size_t kLogLimit = 1024;
};

}  // namespace engine
