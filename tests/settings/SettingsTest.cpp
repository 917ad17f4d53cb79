/*
 * Plays the real game scene over simulated ads to check the music and effect switches, the
 * counting towards interstitials, the music manager and the language window. Time moves only
 * through Frames, which steps the ad network and the scene together. Results are read from the
 * audio state, the saved values and the audio log. Taking the log also empties it, so the tests
 * take it once before the step they want to listen to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/RealGameFixture.h"
#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/Localization.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Audio.h"
#include "engine/text/TextTables.h"
#include "engine/ui/RectTransform.h"
#include "fish/UIBagPanel.h"
#include "settings/BackManager.h"
#include "settings/UISetUpPanel.h"
#include "ui/FishGameMrg.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

// The real game scene over the simulated ad network, with the settings window at hand.
struct SettingsTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        // Load returns the error text, so an empty string means that the tables were read.
        ASSERT_EQ(TextTables::Load(std::string(POND_SOURCE_DIR) + "/assets/Text"), "");
        AdNetwork::Config config;
        // Short times keep the waits small: an ad is loaded after about 30 frames and its reward
        // is due after about 60.
        config.loadSeconds = 0.5;
        config.rewardedSeconds = 1;
        AdNetwork::Init(config);
    }
    void TearDown() override {
        // The scene is taken down while the ad network still runs, and the log is emptied so that
        // the next test does not hear this one.
        RealGameFixture::TearDown();
        AdNetwork::Shutdown();
        Audio::TakeLog();
    }
    void Open() {
        OpenGame();
        Frames(1);
        // Drops what the start of the game has logged.
        Audio::TakeLog();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The network goes first, so that what an ad reports can reach the scene within the
            // same frame.
            AdNetwork::Tick(1 / 60.f);
            SceneManager::Frame(1 / 60.f);
        }
    }
    // Part of a frame is dropped: 0.6 seconds make 36 frames.
    static void Seconds(double s) { Frames(int(s * 60)); }
    static BackManager* Back() { return BackManager::Instance(); }
    static UISetUpPanel* Panel() { return UIMrg::Instance()->SetUpPanel(); }
    // Opens the window from the main screen's drawer and lets it grow.
    static void OpenPanel() {
        UIMain::Instance()->OpenSettingPanel();
        Seconds(0.6);
    }
    static void ClickMusic() { Panel()->music->Click(); }
    static void ClickSound() { Panel()->sound->Click(); }
    // Effects heard, or only those of one name (an ad's reward sets coins flying, which clink).
    static int EffectsHeard(const std::vector<std::string>& log, const std::string& name = "") {
        // Matches the start of a log line only. A name given with a space at its end, like "Buy ",
        // does not match longer names that begin the same way.
        std::string head = "sound " + name;
        return int(std::count_if(log.begin(), log.end(),
                                 [&](const std::string& l) { return l.rfind(head, 0) == 0; }));
    }
    // A rewarded ad, watched to its end.
    static void WatchAd() {
        GoogleAdManager* ads = GoogleAdManager::Instance();
        // Waits at most 600 frames, ten seconds, so an ad that does not load ends in the assert
        // below and not in an endless loop. A failed ASSERT leaves only this helper; the calling
        // test goes on.
        for (int i = 0; i < 600 && !ads->AdIsLoaded(); ++i) Frames(1);
        ASSERT_TRUE(ads->AdIsLoaded());
        ads->ShowRewardAd(AdType::GetTickets);
        // Two frames let the ad come up and hold the sound, and two more after the reward let the
        // game take it back.
        Frames(2);
        EXPECT_FALSE(Audio::IsMusicPlaying()) << "the music waits for the ad";
        EXPECT_FALSE(Audio::SoundsOn()) << "and so do the effects";
        ASSERT_TRUE(AdNetwork::DriverReward());
        Frames(2);
    }
};

TEST_F(SettingsTest, MusicOffStaysSilentThroughTheMiniGameAndOnStartsTheCurrentTrack) {
    // Written before the game opens, so that the music starts out switched off.
    store->SetInt(SaveKeys::Music, 0);
    Open();
    EXPECT_EQ(Back()->Track(), "Main");
    EXPECT_EQ(Audio::MusicVolume(), 0);
    FishGameMrg* game = UIMrg::Instance()->fishGame.get();
    game->Active();
    game->ConfirmBegin();
    // The manager's track changes even while the music is off. That is how the switch later knows
    // to start "background2" and not the track the game opened with.
    EXPECT_EQ(Back()->Track(), "background2");
    EXPECT_EQ(Audio::MusicVolume(), 0);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "the new track waits for the switch";
    WatchAd();  // resuming after the ad stays silent
    EXPECT_EQ(Audio::MusicVolume(), 0);

    OpenPanel();
    EXPECT_FALSE(Panel()->IsMusic());
    ClickMusic();
    EXPECT_EQ(Audio::CurrentMusic(), "background2");
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::MusicVolume(), 1);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::Music), 1);

    game->CloseAllPanel();  // the run's end takes the pond's track back, heard
    EXPECT_EQ(Audio::CurrentMusic(), "background");
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::MusicVolume(), 1);
}

// Toggling the music and ending an ad both bring sound back, and neither may bring back effects
// that the player has switched off. The effect is played straight through Audio, so the silence
// must hold there and not only in the callers.
TEST_F(SettingsTest, SoundOffSilencesEveryEffectThroughMusicTogglesAndAnAd) {
    Open();
    OpenPanel();
    ClickSound();
    // Drops anything heard up to the tap, so that only what follows the switch is counted.
    Audio::TakeLog();
    Audio::PlaySound("Buy", 1);
    // Two taps leave the music on as before, while passing through both changes.
    ClickMusic();
    ClickMusic();
    WatchAd();
    Audio::PlaySound("Buy", 1);
    Panel()->UnActive();
    EXPECT_EQ(EffectsHeard(Audio::TakeLog()), 0);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::Sound), 0);

    // Back on, effects are heard again, and an ad only holds them while it is up.
    OpenPanel();
    ClickSound();
    Audio::TakeLog();
    Audio::PlaySound("Buy", 1);
    EXPECT_EQ(EffectsHeard(Audio::TakeLog()), 1);
    WatchAd();
    Audio::TakeLog();
    Audio::PlaySound("Buy", 1);
    // Counts "Buy" alone, since coins from the ad's reward may still clink.
    EXPECT_EQ(EffectsHeard(Audio::TakeLog(), "Buy "), 1);
}

TEST_F(SettingsTest, EveryFifteenthCountedActionShowsAnInterstitialOnceTheTutorialIsDone) {
    Open();
    BackManager* back = Back();
    GoogleAdManager* ads = GoogleAdManager::Instance();
    GameManager::isCompletedGuide = false;
    // The start may have counted actions already, so the count is set to a known 0. Twenty events,
    // more than one full round, must then leave it there while the tutorial is unfinished.
    back->requestNum = 0;
    for (int i = 0; i < 20; ++i) Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
    EXPECT_EQ(back->requestNum, 0);
    EXPECT_EQ(ads->interstitialAd, nullptr);

    GameManager::isCompletedGuide = true;
    for (int round = 0; round < 2; ++round) {
        // A new interstitial shows as a change of the held ad. Fourteen events leave it as it was
        // and the next action replaces it and sets the count to 0; the second round proves that
        // the counting starts again.
        auto before = ads->interstitialAd;
        for (int i = 0; i < BackManager::kActionsPerInterstitial - 1; ++i)
            Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
        EXPECT_EQ(back->requestNum, BackManager::kActionsPerInterstitial - 1);
        EXPECT_EQ(ads->interstitialAd, before);
        UIMrg::Instance()->BagPanel()->Active();  // the bag's opening is the 15th
        EXPECT_NE(ads->interstitialAd, before);
        EXPECT_EQ(back->requestNum, 0);
        UIMrg::Instance()->BagPanel()->UnActive();
        // Lets the bag close, so that its opening in the next round is a real one.
        Seconds(0.6);
    }
}

TEST_F(SettingsTest, ARepeatedTrackChangesNothingNotEvenTheVolume) {
    Open();
    // Makes "background" the current track at full volume first. The second call names the same
    // track, so it must log nothing, and its volume of 0.4 is ignored.
    Back()->ChangeMusic("background", 1);
    Audio::TakeLog();
    Back()->ChangeMusic("background", 0.4f);
    EXPECT_EQ(Audio::TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(Audio::MusicVolume(), 1);
    EXPECT_TRUE(Audio::IsMusicPlaying());
}

TEST_F(SettingsTest, ASecondManagerGoesAndWelcomesTheFirstBackToTheMainTrack) {
    Open();
    BackManager* first = Back();
    // Moves away from "Main" first, or the return to it could not be seen.
    first->ChangeMusic("background2", 1);
    SceneManager::Current()->CreateObject("BackManager")->AddComponent<BackManager>();
    // The extra manager is gone only after a frame, so the count is taken after one.
    Frames(1);
    EXPECT_EQ(SceneManager::Current()->FindAll<BackManager>().size(), 1u);
    EXPECT_EQ(Back(), first);
    EXPECT_EQ(first->Track(), "Main");
    EXPECT_EQ(Audio::CurrentMusic(), "Main");
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), BackManager::kReturnVolume);
}

TEST_F(SettingsTest, TheSwitchesSurviveARestartInSoundAndPicture) {
    Open();
    OpenPanel();
    ClickMusic();
    ClickSound();
    Seconds(0.6);
    // Only the scene goes; the saved values stay and are what the second opening reads.
    SceneManager::Unload();
    Open();
    EXPECT_EQ(Audio::MusicVolume(), 0);
    EXPECT_FALSE(Audio::SoundsOn());
    OpenPanel();
    Seconds(0.6);
    UISetUpPanel* p = Panel();
    EXPECT_FALSE(p->IsMusic());
    EXPECT_FALSE(p->IsSound());
    for (UIButton* knob : {p->music.get(), p->sound.get()}) {
        EXPECT_FLOAT_EQ(knob->GetObject()->GetComponent<RectTransform>()->anchoredPosition.y,
                        p->knobOff);
        // Index 1 is the "off" picture, both for the knob and for the background behind it.
        EXPECT_EQ(knob->GetObject()->GetComponent<UIImage>()->sprite, p->switchList[1]->sprite);
        EXPECT_EQ(knob->GetObject()->Parent()->GetComponent<UIImage>()->sprite,
                  p->bgList[1]->sprite);
    }
}

TEST_F(SettingsTest, ALanguageButtonSpeaksStoresAndClosesTheLanguageWindow) {
    // Set before the game opens, so that the test does not depend on a language left over from
    // elsewhere.
    Localization::SetCurrentLanguage(LanguageType::English);
    Open();
    OpenPanel();
    UISetUpPanel* p = Panel();
    // Collects each language whose mark is shown, so a second mark left on would fail the
    // comparison too.
    auto marked = [p] {
        std::vector<std::string> out;
        for (const char* name :
             {"Arabic", "English", "Chinese", "Indonesia", "Portuguese", "ChineseTraditional"})
            if (p->lanWin->Find(std::string(name) + "/Chosen")->ActiveSelf()) out.push_back(name);
        return out;
    };
    p->OpenLanWin();
    Seconds(0.6);
    ASSERT_TRUE(p->lanPanel->ActiveSelf());
    EXPECT_EQ(marked(), std::vector<std::string>{"English"});
    // One tap has to change four things: the text tables, the current language, the saved name
    // and, a little later, the window itself, while the settings behind it stay open.
    p->lanWin->Find("Portuguese")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(TextTables::Language(), "Portuguese");
    EXPECT_EQ(Localization::currentLanguage, LanguageType::Portuguese);
    EXPECT_EQ(SaveValues::GetString(SaveKeys::LanguageTypeKey), "Portuguese");
    Seconds(0.6);
    EXPECT_FALSE(p->lanPanel->ActiveSelf());
    EXPECT_TRUE(p->GetObject()->ActiveSelf()) << "the settings stay open";
    p->OpenLanWin();
    EXPECT_EQ(marked(), std::vector<std::string>{"Portuguese"});
    // The language is held in static state that outlives this test, so it is put back.
    Localization::ChangeLanguage("English");
}

}  // namespace
