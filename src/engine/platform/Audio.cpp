/*
 * Plays one music track and overlapping effects through SDL_mixer, with all state held in the
 * single object behind S(). A name goes through Resolve to a path, then through a cache keyed by
 * name, then to the mixer. The deviceOpen flag decides whether the mixer is touched; without a
 * device, requests still update the state and the log. Init starts a session by closing the
 * previous one and resetting everything but the root.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "engine/render/Assets.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kChannels = 16;

// Everything the service keeps; only the main thread touches it.
struct AudioState {
    bool initialised = false;
    bool deviceOpen = false;
    std::string root = "assets";
    std::map<std::string, Mix_Chunk*> sounds;
    std::map<std::string, Mix_Music*> tracks;
    std::set<std::string> missing;  // names already reported missing
    std::string current;
    bool playing = false;
    bool paused = false;
    bool cued = false;  // current is chosen but not started yet
    bool loop = true;
    float volume = 1;
    bool soundsOn = true;
    long soundRequests = 0;
    std::deque<std::string> log;
};

AudioState& S() {
    static AudioState s;
    return s;
}

// to_chars ignores the locale, so the log has the same decimal point everywhere: 0.5 gives "0.50".
// Callers pass volumes already clamped to 0..1, which fit the buffer easily.
std::string Fixed2(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, res.ptr);
}

void Record(std::string entry) {
    auto& s = S();
    s.log.push_back(std::move(entry));
    while (s.log.size() > Audio::kLogLimit) s.log.pop_front();
}

// Reports a missing asset the first time only, so a game asking every frame stays readable.
void RecordMissing(const std::string& kind, const std::string& name) {
    auto& s = S();
    // The kind is part of the key, so a sound and a track of the same name are each reported once.
    if (s.missing.insert(kind + "/" + name).second) Record(kind + " " + name + " missing");
}

// A NUL is refused because the C string handed to the loader would end there. ".." is compared
// with whole path parts, so "a..b" passes and "a/../b" does not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    if (p.has_root_path()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Adding 0.5 before the cast rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 +
// 0.5, cut to 90.
int MixVolume(float v) {
    return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f);
}

void FreeCaches() {
    auto& s = S();
    // Playback stops first, so that nothing is still using the data freed below.
    if (s.deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [name, chunk] : s.sounds) Mix_FreeChunk(chunk);
    for (auto& [name, music] : s.tracks) Mix_FreeMusic(music);
    s.sounds.clear();
    s.tracks.clear();
    s.missing.clear();
}

Mix_Chunk* LoadSound(const std::string& name, const std::string& path) {
    auto& s = S();
    if (auto it = s.sounds.find(name); it != s.sounds.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // Only successful loads are cached; on null, PlaySound puts the name in the missing set
    // instead.
    if (chunk) s.sounds[name] = chunk;
    return chunk;
}

Mix_Music* LoadTrack(const std::string& name, const std::string& path) {
    auto& s = S();
    if (auto it = s.tracks.find(name); it != s.tracks.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music) s.tracks[name] = music;
    return music;
}

void OpenDevice() {
    auto& s = S();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound system (%s); running silent\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // A failure here undoes the earlier steps and leaves deviceOpen false, which the other
    // functions read as silent mode.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); running silent\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    s.deviceOpen = true;
}

}  // namespace

void Audio::Init(bool silent) {
    // This must come before the state is replaced: the maps hold raw pointers, and overwriting
    // them would leak the loaded data.
    Shutdown();
    auto& s = S();
    std::string root = s.root;
    s = AudioState{};
    s.root = root;
    s.initialised = true;
    if (!silent) OpenDevice();
}

void Audio::Shutdown() {
    auto& s = S();
    if (!s.initialised) return;
    // The caches go while the mixer is still open, and FreeCaches needs deviceOpen unchanged to
    // know it must halt playback. The log is kept, so it can still be taken after a shutdown.
    FreeCaches();
    if (s.deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.deviceOpen = false;
    }
    s.current.clear();
    s.playing = s.paused = s.cued = false;
    s.initialised = false;
}

bool Audio::IsSilent() {
    return !S().deviceOpen;
}

void Audio::SetRoot(const std::string& assetRoot) {
    // The caches are keyed by name, not path, so data from the old root would otherwise be served
    // for the same names under the new one.
    FreeCaches();
    auto& s = S();
    s.root = assetRoot;
    s.current.clear();
    s.playing = s.paused = s.cued = false;
}

std::string Audio::Resolve(const std::string& name) {
    if (!SafeName(name)) return {};
    std::string folder = (fs::path(S().root) / "Audio").string();
    for (const char* ext : {".wav", ".ogg"})
        if (std::string p = Assets::ResolveIn(folder, name + ext); !p.empty()) return p;
    return {};
}

void Audio::PlaySound(const std::string& name, float volume) {
    auto& s = S();
    ++s.soundRequests;
    // A name already reported missing stops here without a file lookup, until SetRoot or Init
    // clears the set. The request has been counted by then.
    if (!s.soundsOn || s.missing.count("sound/" + name)) return;
    std::string path = Resolve(name);
    if (path.empty()) return RecordMissing("sound", name);
    if (s.deviceOpen) {
        Mix_Chunk* chunk = LoadSound(name, path);
        if (!chunk) return RecordMissing("sound", name);
        // The channel's volume must be set before the sound starts on it.
        int channel = Mix_GroupAvailable(-1);
        // With all 16 channels busy, the effect that has played longest is cut off to make room.
        if (channel < 0) channel = Mix_GroupOldest(-1);
        if (channel >= 0) {
            Mix_HaltChannel(channel);
            Mix_Volume(channel, MixVolume(volume));
            Mix_PlayChannel(channel, chunk, 0);
        }
    }
    Record("sound " + name + " " + Fixed2(Clamp01(volume)));
}

void Audio::SetSoundsOn(bool on) {
    S().soundsOn = on;
}

bool Audio::SoundsOn() {
    return S().soundsOn;
}

long Audio::SoundRequests() {
    return S().soundRequests;
}

namespace {

// Makes name the current track; starts it unless only cued.
void SwitchTrack(const std::string& name, bool start) {
    auto& s = S();
    std::string path = Audio::Resolve(name);
    Mix_Music* music = nullptr;
    if (!path.empty() && s.deviceOpen) music = LoadTrack(name, path);
    // Without a device only an unresolved name fails; a file that cannot be decoded is noticed
    // only when a device is open.
    if (path.empty() || (s.deviceOpen && !music)) {
        if (s.deviceOpen) Mix_HaltMusic();
        s.current.clear();
        s.playing = s.paused = s.cued = false;
        return RecordMissing("music", name);
    }
    s.current = name;
    s.paused = false;
    s.cued = !start;
    s.playing = start;
    if (s.deviceOpen) {
        Mix_HaltMusic();
        if (start) {
            Mix_VolumeMusic(MixVolume(s.volume));
            // -1 repeats the track until it is halted, 1 plays it once.
            Mix_PlayMusic(music, s.loop ? -1 : 1);
        }
    }
    Record("music " + name + (start ? " play" : " cue"));
}

}  // namespace

void Audio::PlayMusic(const std::string& name) {
    SwitchTrack(name, true);
}

void Audio::CueMusic(const std::string& name) {
    SwitchTrack(name, false);
}

void Audio::SetMusicVolume(float volume) {
    auto& s = S();
    s.volume = Clamp01(volume);
    if (s.deviceOpen) Mix_VolumeMusic(MixVolume(s.volume));
    Record("music volume " + Fixed2(s.volume));
}

float Audio::MusicVolume() {
    return S().volume;
}

void Audio::PauseMusic() {
    auto& s = S();
    // A cued track is not playing, so pausing it leaves cued set and ResumeMusic still starts it.
    if (s.playing) s.paused = true;
    if (s.deviceOpen) Mix_PauseMusic();
    Record(s.current.empty() ? "music pause" : "music " + s.current + " pause");
}

void Audio::ResumeMusic() {
    auto& s = S();
    if (s.cued) return SwitchTrack(s.current, true);
    s.paused = false;
    if (s.deviceOpen) Mix_ResumeMusic();
    Record(s.current.empty() ? "music resume" : "music " + s.current + " resume");
}

void Audio::SetMusicLoop(bool loop) {
    // The loop count is passed to the mixer only when a track starts, so a running track keeps the
    // one it has.
    S().loop = loop;
    Record(loop ? "music loop on" : "music loop off");
}

bool Audio::IsMusicPlaying() {
    auto& s = S();
    // The mixer counts paused music as playing, so a pause is not mistaken for the end. Without a
    // device a track never runs out by itself.
    if (s.deviceOpen && s.playing && !Mix_PlayingMusic()) s.playing = false;  // ran out
    return s.playing && !s.paused;
}

std::string Audio::CurrentMusic() {
    return S().current;
}

double Audio::SoundSeconds(const std::string& name) {
    auto& s = S();
    if (!s.deviceOpen) return 0;
    std::string path = Resolve(name);
    if (path.empty()) return 0;
    Mix_Chunk* chunk = LoadSound(name, path);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
    // Loaded chunks are in the device's format, so its spec gives the length: 16-bit stereo takes
    // 4 bytes a frame, and 176400 bytes at 44100 Hz last 1 second.
    const double frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    return chunk->alen / frameBytes / freq;
}

std::vector<std::string> Audio::TakeLog() {
    auto& s = S();
    std::vector<std::string> out(s.log.begin(), s.log.end());
    s.log.clear();
    return out;
}

}  // namespace engine
