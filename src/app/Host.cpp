/*
 * Owns what a game needs around its scenes and drives it frame by frame, with or without a window.
 * Init must succeed first: it finds the folders, loads texts and data, opens the save, installs
 * the clocks and connects the engine's hooks. StartGame and CloseGame then load and unload the
 * scenes and may alternate, while the store and the clocks live on between them. Step advances one
 * frame and Render draws the current state without advancing it. A stop signal is only noted when
 * it arrives and is acted on at the end of a Step.
 */
#include "app/Host.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "ads/AdSettings.h"
#include "core/Localization.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Assets.h"
#include "engine/render/ColumnTarget.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextTables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "scenes/GameData.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace pond {

namespace {
// Beside the game's column on a wide window: a dark green that frames the pond's grass.
const engine::Color kBackdrop = engine::Color::Hex(0x2e5a3a);
// A handler may interrupt the program anywhere, and this is a type it may write to. Zero means
// that no signal has come.
volatile std::sig_atomic_t gStopSignal = 0;
// Play time between two good copies of the save.
constexpr double kGoodCopySeconds = 300;
}  // namespace

void Host::CatchStopSignals() {
    struct sigaction sa {};
    // The handler does nothing but store the number. Step sees it and throws Stopped, so the
    // shutdown runs in normal code and not inside the handler.
    sa.sa_handler = [](int sig) { gStopSignal = sig; };
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a read of the script returns, so the run can end
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int Host::StopSignal() {
    return gStopSignal;
}

std::string FindHomeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> tries;
    // Tries the program's own folder and up to three above it: for /opt/pond/build/bin/pond these
    // are /opt/pond/build/bin, /opt/pond/build, /opt/pond and /opt.
    if (!ec)
        for (fs::path p = exe.parent_path(); !p.empty() && tries.size() < 4; p = p.parent_path()) {
            tries.push_back(p);
            // The parent of the root is the root again, so without this it would be tried several
            // times.
            if (p == p.root_path()) break;
        }
    tries.push_back(fs::current_path(ec));
    for (auto& p : tries)
        if (fs::is_directory(p / "data") && fs::is_directory(p / "assets")) return p.string();
    // Nothing matched, so the current folder is returned anyway, and Init reports the folder it
    // misses there.
    return fs::current_path(ec).string();
}

std::string DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    bool usable = xdg && fs::path(xdg).is_absolute();
    // With HOME=/home/u and no usable XDG_DATA_HOME the save is
    // /home/u/.local/share/pondkeeper/save.db. Without HOME it lies below the current folder.
    fs::path base = usable ? fs::path(xdg) : fs::path(home ? home : ".") / ".local/share";
    return (base / "pondkeeper" / "save.db").string();
}

Host::~Host() {
    // The scene goes first, while audio, assets and the store are still there for it. The global
    // store pointer is cleared before the store is freed, so it never points to a dead one, and
    // the temporary folder is removed only after the store in it is gone.
    CloseGame();
    engine::AdNetwork::Shutdown();
    engine::Audio::Shutdown();
    engine::Assets::Shutdown();
    engine::SaveStore::SetMain(nullptr);
    store_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

bool Host::Init(const Options& o, std::string* error) {
    headless_ = o.headless;
    std::string home = FindHomeDir();
    dataDir_ = o.dataDir.empty() ? home + "/data" : o.dataDir;
    assetDir_ = o.assetDir.empty() ? home + "/assets" : o.assetDir;
    if (!fs::is_directory(dataDir_)) {
        *error = dataDir_ + ": data folder not found";
        return false;
    }
    if (!fs::is_directory(assetDir_)) {
        *error = assetDir_ + ": asset folder not found";
        return false;
    }
    engine::Assets::SetRoot(assetDir_);
    engine::Audio::SetRoot(assetDir_);
    engine::Audio::Init(headless_);
    std::string textErr = engine::TextTables::Load(assetDir_ + "/Text");
    if (!textErr.empty()) {
        *error = textErr;
        return false;
    }
    // Checked at startup, so a missing table stops the program here and not when a player switches
    // language.
    for (const char* lang :
         {"Arabic", "English", "Chinese", "Indonesia", "Portuguese", "ChineseTraditional"})
        if (!engine::TextTables::Table(lang)) {
            *error = assetDir_ + "/Text/" + lang +
                     ".json: missing (every language needs its text table)";
            return false;
        }
    if (!o.language.empty() && !engine::TextTables::Table(o.language)) {
        *error = "--language: no text table named '" + o.language + "'";
        return false;
    }
    // Only remembered here. StartGame applies it, and does so again after each restart.
    language_ = o.language;
    if (!GameData::Load(dataDir_, error)) return false;

    savePath_ = o.savePath;
    if (savePath_.empty() && headless_) {
        // A headless run without --save never touches the player's own save. Its save
        // lives in a private folder of its own, made in one step.
        std::error_code ec;
        std::string tmpl = (fs::temp_directory_path(ec) / "pondkeeper-run-XXXXXX").string();
        if (ec || !mkdtemp(tmpl.data())) {
            *error = "cannot create a temporary save folder " + tmpl + ": " + std::strerror(errno);
            return false;
        }
        // mkdtemp has replaced the X's in tmpl with the real name. tempDir_ is set only now that
        // the folder exists, because the destructor deletes whatever it names.
        tempDir_ = tmpl;
        savePath_ = tempDir_ + "/save.db";
    }
    if (savePath_.empty()) savePath_ = DefaultSavePath();
    std::string storeErr;
    store_ = engine::SaveStore::Open(savePath_, &storeErr);
    if (!store_) {
        *error = storeErr.empty() ? savePath_ + ": cannot open the save file" : storeErr;
        return false;
    }
    engine::SaveStore::SetMain(store_.get());

    if (headless_) {
        auto now = engine::DateTime::ParseIso(o.now);
        if (!now) {
            *error = "--now wants YYYY-MM-DDTHH:MM:SS, not '" + o.now + "'";
            return false;
        }
        // Both clocks start at the same given time and the random sources get a fixed seed, so
        // that a script can be repeated. The window size comes from the options, as there is no
        // window to ask.
        deviceFake_ = std::make_unique<engine::FakeClock>(*now);
        trustedFake_ = std::make_unique<engine::FakeClock>(*now);
        engine::Clocks::Install(deviceFake_.get(), trustedFake_.get());
        engine::Random::Main().Seed(o.seed);
        engine::Tweens::SetSeed(o.seed);
        engine::Camera::FitWindow(o.screenW, o.screenH);
    } else {
        deviceReal_ = std::make_unique<engine::DeviceClock>();
        trustedReal_ = std::make_unique<engine::TrustedClock>(store_.get());
        engine::Clocks::Install(deviceReal_.get(), trustedReal_.get());
        // In a window a seed of 1 counts as not given and the time is used instead, so games
        // differ. Any other seed is kept.
        engine::Random::Main().Seed(o.seed != 1 ? o.seed : (uint64_t)time(nullptr));
    }
    engine::AdNetwork::Config ads;
    // Headless loads do not fail by chance, so a script decides with "ad next failed".
    ads.randomFailures = !headless_;
    ads.failChance = AdSettings::Units().failChance;
    ads.loadSeconds = AdSettings::Units().loadSeconds;
    ads.seed = o.seed;
    engine::AdNetwork::Init(ads);

    engine::UILabel::renderHook = engine::TextRenderer::Render;
    engine::UILabel::measureHook = engine::TextRenderer::Measure;
    engine::UILabel::lookupHook = [](const std::string& k) { return engine::TextTables::Get(k); };
    engine::UILabel::versionHook = engine::TextTables::Version;
    // Fixes the order within a scene's frame: physics steps before the update and tweens move
    // after it.
    engine::Scene::beforeUpdate = [](engine::Scene& s) { engine::Physics2D::Step(s); };
    engine::Scene::afterUpdate = [](float dt) { engine::Tweens::Tick(dt); };
    // Tweens and physics live outside the scene, so they must let go of its objects before these
    // disappear.
    engine::SceneManager::onSceneUnloading = [](engine::Scene& s) {
        engine::Tweens::Clear();
        engine::Physics2D::Forget(s);
    };
    // Fields registered here can be printed by the driver's "dump". With no scene open the name is
    // empty.
    engine::DebugState::Register("scene", [] {
        auto* s = engine::SceneManager::Current();
        return nlohmann::ordered_json(s ? s->Name() : "");
    });
    engine::DebugState::Register(
        "language", [] { return nlohmann::ordered_json(engine::TextTables::Language()); });
    RegisterScenes();
    return true;
}

void Host::StartGame() {
    if (started_) return;
    started_ = true;
    // Drops presses left over from the previous game. The language is set before the scene loads,
    // so that the scene is built with the right texts.
    engine::Input::Reset();
    Localization::LanguageInit();
    if (!language_.empty()) {
        // A language can have a text table without being one of the known language types. It then
        // goes straight to the tables.
        if (LanguageTypeFromName(language_))
            Localization::SetCurrentLanguage(*LanguageTypeFromName(language_));
        else
            engine::TextTables::SetLanguage(language_);
    }
    engine::SceneManager::LoadScene(0);
    // Applies the load at once instead of at the next Step, so callers can look up objects as soon
    // as this returns.
    engine::SceneManager::ApplyPending();
}

void Host::CloseGame() {
    // Makes a second close harmless, as when the destructor follows an explicit one.
    if (!started_) return;
    started_ = false;
    engine::SceneManager::Unload();
    engine::Input::Reset();
}

void Host::AdvanceClocks(double seconds, bool device, bool trusted) {
    auto move = [](engine::FakeClock* c, double& carry, double s) {
        if (!c) return;
        carry += s;
        // The clocks move by whole seconds, so the rest is carried over, separately for each
        // clock. Frames of 1/60 s add up until the 60th moves the clock by one. Rounding goes
        // toward zero for both signs: a carry of 0.5 and a move of -2 give -1.5, so the clock goes
        // back 1 and -0.5 remains.
        double whole = carry >= 0 ? std::floor(carry) : std::ceil(carry);
        if (whole != 0) {
            c->Advance((int64_t)whole);
            carry -= whole;
        }
    };
    if (device) move(deviceFake_.get(), deviceCarry_, seconds);
    if (trusted) move(trustedFake_.get(), trustedCarry_, seconds);
}

void Host::Step(float dt) {
    // A scene change asked for in the last frame takes effect here, so a frame never runs across
    // two scenes.
    engine::SceneManager::ApplyPending();
    // A full-screen advertisement takes every press while it is up.
    bool adTook = engine::AdNetwork::Overlay().showing;
    if (engine::Input::GetMouseButtonUp()) {
        engine::Vec2 p = engine::Input::mousePosition();
        // The overlay takes the position as a fraction of the screen, independent of its size in
        // pixels.
        adTook |= engine::AdNetwork::ClickOverlay(p.x / engine::Camera::screenWidth,
                                                  p.y / engine::Camera::screenHeight);
    }
    if (!adTook) engine::UIEventSystem::Process();
    engine::AdNetwork::Tick(dt);
    engine::SceneManager::Frame(dt);
    // Simulated time follows the frames, so "wait 30s" also moves both clocks by 30 seconds.
    if (headless_) AdvanceClocks(dt);
    retryTimer_ += dt;
    // Counts game time: about once a second the store gets a chance to retry.
    if (retryTimer_ >= 1) {
        retryTimer_ = 0;
        store_->Retry();
    }
    copyTimer_ += dt;
    if (copyTimer_ >= kGoodCopySeconds) {
        copyTimer_ = 0;
        store_->RequestGoodCopy();  // made in the background; the frame goes on
    }
    // Comes after the scene has run, so input placed before Step is still there for the interface
    // and the scene.
    engine::Input::BeginFrame();
    // Thrown last, so the frame is complete when the game stops.
    if (gStopSignal) throw Stopped{};
}

void Host::Render(engine::RenderTarget& window) {
    engine::Camera::FitWindow(window.Width(), window.Height());
    // A window wider than the game's screen shows the game in its middle, a backdrop aside.
    std::optional<engine::ColumnTarget> column;
    // The column is a view into the middle of the window. Everything below draws to target and
    // need not know whether there is a backdrop. The optional must outlive that reference, so it
    // is declared outside the block.
    if (engine::Camera::screenWidth < window.Width()) {
        window.Clear(kBackdrop);
        column.emplace(window, engine::Camera::screenLeft, engine::Camera::screenWidth);
    }
    engine::RenderTarget& target = column ? *column : window;
    engine::Scene* s = engine::SceneManager::Current();
    engine::Camera* cam = engine::Camera::main();
    static engine::WorldRenderer world;
    if (s && cam)
        world.Draw(*s, *cam, target);  // clears to the camera's background
    else
        target.Clear(engine::Color::Hex(0x1d3557));
    // The order gives the layers: the world, then the interface, then an advertisement over both.
    if (s) engine::UIRenderer::Draw(*s, target);
    engine::AdNetwork::DrawOverlay(target);
}

}  // namespace pond
