/*
 * Checks the audio layer mostly through its log, a text line per request that needs no one to
 * listen. SilentAudio starts it without a device, while DeviceAudio opens SDL's dummy driver, so
 * that real files are decoded without being heard. Both fixtures point it at the shipped assets
 * before Init and shut it down afterwards. Taking the log empties it, so each comparison covers
 * only what was asked for since the last one. Further tests cover name lookup in a temporary
 * folder and the fallback when no driver can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/platform/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggle.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(POND_SOURCE_DIR) + "/assets";

// Sets an environment variable for one scope and puts the old value back.
struct ScopedEnv {
    std::string name;
    // Empty when the variable was not set at all, which the destructor must tell apart from a
    // variable set to an empty value: the first is unset again, the second is written back.
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        // Copies the text before setenv runs, since the pointer from getenv may not stay valid
        // after the variable is changed.
        if (const char* v = std::getenv(name.c_str())) old = v;
        setenv(name.c_str(), value, 1);
    }
    ~ScopedEnv() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

struct SilentAudio : ::testing::Test {
    void SetUp() override {
        Audio::SetRoot(kAssets);
        Audio::Init(true);
    }
    void TearDown() override { Audio::Shutdown(); }
};

struct DeviceAudio : ::testing::Test {
    // As a member it is set before SetUp calls Init, which is when SDL reads it, and put back only
    // after TearDown has shut the audio down.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    void SetUp() override {
        Audio::SetRoot(kAssets);
        Audio::Init(false);
        ASSERT_FALSE(Audio::IsSilent()) << "the dummy driver should open a device";
    }
    void TearDown() override { Audio::Shutdown(); }
};

}  // namespace

TEST_F(SilentAudio, RecordsEveryRequestWithoutADevice) {
    EXPECT_TRUE(Audio::IsSilent());
    Audio::PlaySound("Active", 1);
    Audio::PlaySound("Catch", 0.6f);
    Audio::PlaySound("Click", 3);  // clamped
    Audio::SetMusicVolume(0.3f);
    Audio::SetMusicLoop(false);
    Audio::PlayMusic("Main");
    Audio::PauseMusic();
    Audio::ResumeMusic();
    EXPECT_EQ(Audio::TakeLog(),
              (std::vector<std::string>{"sound Active 1.00", "sound Catch 0.60", "sound Click 1.00",
                                        "music volume 0.30", "music loop off", "music Main play",
                                        "music Main pause", "music Main resume"}));
    EXPECT_TRUE(Audio::TakeLog().empty()) << "taking the log empties it";
}

TEST_F(SilentAudio, MusicStateFollowsPlayPauseAndResume) {
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CurrentMusic(), "");
    Audio::PlayMusic("background2");
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CurrentMusic(), "background2");
    Audio::PauseMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CurrentMusic(), "background2");
    Audio::PlayMusic("background");
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "a new track starts even after a pause";
    // Volumes below the range are raised to 0, just as the sound volume of 3 above is cut to 1.
    Audio::SetMusicVolume(-1);
    EXPECT_EQ(Audio::MusicVolume(), 0);
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "volume 0 is still playing";
}

TEST_F(SilentAudio, ACuedTrackWaitsForTheResumeAndTheSwitchSilencesEffects) {
    Audio::PlayMusic("Main");
    // Cueing makes the track the current one at once and stops Main, but leaves the new track
    // waiting.
    Audio::CueMusic("background2");
    EXPECT_EQ(Audio::CurrentMusic(), "background2");
    EXPECT_FALSE(Audio::IsMusicPlaying());
    Audio::PauseMusic();
    // The first resume of a cued track is logged as "play", because it starts the track. The
    // second one below is logged as "resume", as the track is already running.
    Audio::ResumeMusic();
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::ResumeMusic();  // playing already: no restart
    Audio::SetSoundsOn(false);
    // Counted as a difference, since the counter may already hold requests made before this point.
    const long asked = Audio::SoundRequests();
    Audio::PlaySound("Click", 1);
    EXPECT_EQ(Audio::SoundRequests(), asked + 1) << "a silenced effect was still asked for";
    Audio::SetSoundsOn(true);
    Audio::PlaySound("Click", 0.5f);
    // The Click asked for while sounds were off has no line here: a silenced effect raises the
    // request counter but stays out of the log.
    EXPECT_EQ(Audio::TakeLog(),
              (std::vector<std::string>{"music Main play", "music background2 cue",
                                        "music background2 pause", "music background2 play",
                                        "music background2 resume", "sound Click 0.50"}));
}

TEST_F(SilentAudio, AButtonClicksUnlessWhatItDoesMakesASoundOfItsOwn) {
    const char* bar = R"({"name": "Bar", "children": [
      {"name": "Plain", "kind": "button"},
      {"name": "Quiet", "kind": "button", "clickSound": ""},
      {"name": "Splash", "kind": "button", "clickSound": "Pickup"},
      {"name": "Tabs", "kind": "toggleGroup", "children": [
        {"name": "Quiet", "kind": "toggle", "clickSound": ""},
        {"name": "Tab", "kind": "toggle"}]}]})";
    ASSERT_EQ(Layouts::LoadFrom("ui", {{"style", "{}"}, {"Bar", bar}}), "");
    Scene scene{"buttons"};
    Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    Object* made = Layouts::Build("Bar", canvas);
    struct Case {
        const char* button;
        const char* ownSound;  // what the click does plays this, if anything
        bool interactable;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{
             {"Plain", nullptr, true, {"sound Click 1.00"}},
             {"Plain", "Active", true, {"sound Active 1.00"}},
             {"Plain", nullptr, false, {}},
             {"Quiet", nullptr, true, {}},
             {"Splash", nullptr, true, {"sound Pickup 1.00"}},
             {"Splash", "UnActive", true, {"sound UnActive 1.00"}},
         }) {
        auto* b = made->Find(c.button)->GetComponent<UIButton>();
        // Plain and Splash serve several cases, so a listener left from an earlier case would add
        // its sound to this one.
        b->onClick.clear();
        // The listener holds its own copy of the name. Its sound replaces the button's: Splash
        // with UnActive logs only UnActive, not Pickup as well.
        if (c.ownSound) b->AddListener([s = std::string(c.ownSound)] { Audio::PlaySound(s, 1); });
        b->interactable = c.interactable;
        b->Click();
        EXPECT_EQ(Audio::TakeLog(), c.heard) << c.button << " " << (c.ownSound ? c.ownSound : "");
    }
    // A toggle clicks the same way, unless what it switches makes its own sound.
    auto* tab = made->Find("Tabs/Tab")->GetComponent<UIToggle>();
    tab->Click();
    EXPECT_EQ(Audio::TakeLog(), std::vector<std::string>{"sound Click 1.00"});
    // Moves the group's selection away from Tab, so that the next click on Tab switches it on
    // again and the listener plays Active. The log is not taken in between, so a sound from this
    // click would show in the next comparison.
    made->Find("Tabs/Quiet")->GetComponent<UIToggle>()->Click();
    tab->onValueChanged.push_back([](bool on) {
        if (on) Audio::PlaySound("Active", 1);
    });
    tab->Click();
    EXPECT_EQ(Audio::TakeLog(), std::vector<std::string>{"sound Active 1.00"});
    Audio::SetSoundsOn(false);
    made->Find("Plain")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(Audio::TakeLog(), std::vector<std::string>{}) << "the sound switch holds clicks too";
    // Loads the game's own layouts again, because LoadFrom put the small Bar in their place and
    // Layouts is shared by all tests in the process.
    ASSERT_EQ(Layouts::Load(std::string(POND_SOURCE_DIR) + "/data/ui"), "");
}

TEST_F(SilentAudio, MissingAssetsAreReportedOnceAndStopTheMusic) {
    Audio::PlayMusic("Main");
    // Three requests for the same missing sound leave one log line, so an effect asked for over
    // and over cannot flood the log. Missing tracks follow the same rule.
    for (int i = 0; i < 3; ++i) Audio::PlaySound("NoSuchSound", 1);
    Audio::PlayMusic("NoSuchTrack");
    Audio::PlayMusic("NoSuchTrack");
    Audio::PlaySound("Click", 1);
    EXPECT_EQ(Audio::TakeLog(),
              (std::vector<std::string>{"music Main play", "sound NoSuchSound missing",
                                        "music NoSuchTrack missing", "sound Click 1.00"}));
    // A track that can't be found still ends the one before it: Main does not play on.
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CurrentMusic(), "");
}

TEST_F(SilentAudio, LogKeepsOnlyTheNewestEntries) {
    const size_t extra = 76;
    // The volumes alternate between 0 and 1 so that the front entry shows how many were dropped.
    // With the sound below there are kLogLimit + 77 entries, so indexes 0 to 76 go and 77 is the
    // oldest left; dropping one more or fewer would show 0.00.
    for (size_t i = 0; i < Audio::kLogLimit + extra; ++i)
        Audio::SetMusicVolume(static_cast<float>(i % 2));
    Audio::PlaySound("CollectCoin", 0.25f);
    auto log = Audio::TakeLog();
    ASSERT_EQ(log.size(), Audio::kLogLimit);
    EXPECT_EQ(log.back(), "sound CollectCoin 0.25");
    // Entry `extra + 1` of the volume calls is the oldest one kept (odd index: volume 1).
    EXPECT_EQ(log.front(), "music volume 1.00");
}

TEST(AudioResolve, NamesStayInsideTheAudioFolder) {
    fs::path root = fs::temp_directory_path() / "pond_audio_resolve";
    // Clears what an interrupted run may have left, since create_symlink fails when the link
    // already exists.
    fs::remove_all(root);
    fs::create_directories(root / "Audio" / "Sub");
    // The content is only a placeholder, as Resolve is checked for the path it picks and nothing
    // is decoded. Both exists in two formats to show that .wav is preferred to .ogg.
    for (const char* f : {"Audio/Both.wav", "Audio/Both.ogg", "Audio/OnlyOgg.ogg",
                          "Audio/Sub/Deep.wav", "Outside.wav"})
        std::ofstream(root / f) << "x";
    // A sound that is a link out of the folder is as foreign as a path that leaves it.
    fs::create_symlink(root / "Outside.wav", root / "Audio" / "Linked.wav");
    // This link stays inside the folder, so it is accepted, and Resolve returns the file it points
    // to rather than the link's own path.
    fs::create_symlink(root / "Audio" / "Both.wav", root / "Audio" / "Alias.wav");
    Audio::SetRoot(root.string());
    const std::string audio = (root / "Audio").string();
    struct Case {
        std::string name, expected;
    };
    // Sub/../Both would end inside the folder and is still refused, so a name with ".." is turned
    // down whatever it leads to. Absolute paths are refused too, even when the file exists with
    // .wav added, as for Outside.
    for (const Case& c : std::vector<Case>{
             {"Both", audio + "/Both.wav"},
             {"OnlyOgg", audio + "/OnlyOgg.ogg"},
             {"Sub/Deep", audio + "/Sub/Deep.wav"},
             {"Missing", ""},
             {"Linked", ""},
             {"Alias", audio + "/Both.wav"},
             {"", ""},
             {"../Outside", ""},
             {"Sub/../Both", ""},
             {(root / "Outside").string(), ""},
             {"/etc/passwd", ""},
         })
        EXPECT_EQ(Audio::Resolve(c.name), c.expected) << "name: " << c.name;
    // Put back before the folder is deleted, so the audio root does not point at a missing
    // directory.
    Audio::SetRoot(kAssets);
    fs::remove_all(root);
}

TEST(AudioFallback, UnusableDriverFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Audio::SetRoot(kAssets);
    // Asks for a device, unlike SilentAudio, and must end up silent because SDL knows no driver of
    // that name. Requests and music state then work as in a silent session.
    Audio::Init(false);
    EXPECT_TRUE(Audio::IsSilent());
    Audio::PlaySound("Click", 1);
    Audio::PlayMusic("Main");
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::TakeLog(), (std::vector<std::string>{"sound Click 1.00", "music Main play"}));
    // Called by hand because this test has no fixture to do it.
    Audio::Shutdown();
}

TEST_F(DeviceAudio, EveryShippedSoundDecodesWithALength) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kAssets + "/Audio")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        EXPECT_GT(Audio::SoundSeconds(name), 0.01) << name;
        ++count;
    }
    // Without this, a folder that holds no .wav files would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
}

TEST_F(DeviceAudio, TheShippedSoundsAreTheOnesTheGamePlays) {
    const std::set<std::string> effects = {
        "Active", "UnActive", "Click",       "Buy",          "Task",     "GetCoin",
        "Result", "Record",   "Pickup",      "PutDown",      "PutDown2", "Upgrade",
        "Catch",  "Cheers",   "CollectCoin", "CollectMoney", "Fish1",    "Fish2",
        "Fish3",  "Fish4",    "Fish5",       "Fish6"};
    const std::set<std::string> tracks = {"Main", "background", "background2"};
    std::set<std::string> shipped;
    // Takes every entry whatever its extension, so a stray file or subfolder fails the comparison
    // too. Two formats of one sound count once, since only the stem is kept.
    for (const auto& entry : fs::directory_iterator(kAssets + "/Audio"))
        shipped.insert(entry.path().stem().string());
    std::set<std::string> played = effects;
    played.insert(tracks.begin(), tracks.end());
    // Compares in both directions: adding or removing a sound means changing the folder and the
    // lists above together.
    EXPECT_EQ(shipped, played) << "a file nothing plays, or a sound the game asks for in vain";
    // Effects are short; a long one would hold a channel the others need.
    for (const std::string& name : effects) {
        EXPECT_GT(Audio::SoundSeconds(name), 0.05) << name;
        EXPECT_LT(Audio::SoundSeconds(name), 2.0) << name;
    }
}

TEST_F(DeviceAudio, EveryMusicTrackStreamsAndPauses) {
    struct Track {
        const char* name;
        double minSeconds;
    };
    for (const Track& t : {Track{"Main", 20}, Track{"background", 20}, Track{"background2", 20}}) {
        // Tracks have to be over 20 s long, while effects have to stay under 2 s, so a file saved
        // under the wrong name is likely to show up here.
        EXPECT_GT(Audio::SoundSeconds(t.name), t.minSeconds) << t.name;
        Audio::PlayMusic(t.name);
        EXPECT_EQ(Audio::CurrentMusic(), t.name);
        EXPECT_TRUE(Audio::IsMusicPlaying()) << t.name;
        Audio::PauseMusic();
        EXPECT_FALSE(Audio::IsMusicPlaying()) << t.name;
        Audio::ResumeMusic();
        EXPECT_TRUE(Audio::IsMusicPlaying()) << t.name;
    }
    // Cued while background2 is playing, so this also shows that a cue stops the running track on
    // a real device session.
    Audio::CueMusic("Main");
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "a cued track waits";
    Audio::ResumeMusic();
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "and starts on the resume";
    Audio::PlaySound("Click", 0.5f);
    auto log = Audio::TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "sound Click 0.50") << "a device session logs like a silent one";
}

TEST_F(DeviceAudio, ManyOverlappingSoundsNeverFail) {
    // The sounds are started back to back with no time for any to end, far more than are likely to
    // play at once. Each request must still leave its line, so kLogLimit has to be at least 100
    // for this to hold.
    for (int i = 0; i < 100; ++i) Audio::PlaySound(i % 2 ? "CollectCoin" : "Fish3", 0.1f);
    EXPECT_EQ(Audio::TakeLog().size(), 100u);
}
