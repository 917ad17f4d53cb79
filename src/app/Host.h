#pragma once
// Everything a run of the game needs around the scenes: the services (store, clocks,
// random, audio, ads, text, assets), the frame step shared by the window and the
// headless driver, and drawing a frame.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/RenderTarget.h"

namespace pond {

class Host {
  public:
    // Thrown by Step, once its frame is done, when SIGTERM or SIGINT asked the run to end.
    struct Stopped {};
    // SIGTERM and SIGINT end a run after the current frame; the number of the one that came.
    static void CatchStopSignals();
    static int StopSignal();

    ~Host();
    // Sets up every service; false with a message naming the file or field on bad input.
    bool Init(const Options& o, std::string* error);
    void StartGame();  // opens the loading scene, as a launch does
    bool GameStarted() const { return started_; }
    void CloseGame();  // the scene goes, the store stays
    void Step(float dt);
    void Render(engine::RenderTarget& target);
    // Headless clocks, moved with the frames.
    void AdvanceClocks(double seconds, bool device = true, bool trusted = true);
    engine::FakeClock* DeviceFake() { return deviceFake_.get(); }
    engine::FakeClock* TrustedFake() { return trustedFake_.get(); }
    engine::SaveStore& Store() { return *store_; }
    const std::string& AssetDir() const { return assetDir_; }

  private:
    bool headless_ = false;
    bool started_ = false;
    std::string assetDir_, dataDir_, savePath_, tempDir_, language_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<engine::FakeClock> deviceFake_, trustedFake_;
    std::unique_ptr<engine::Clock> deviceReal_, trustedReal_;
    double deviceCarry_ = 0, trustedCarry_ = 0, retryTimer_ = 0, copyTimer_ = 0;
};

// The folder holding data/ and assets/: beside the program or above it.
std::string FindHomeDir();
std::string DefaultSavePath();

}  // namespace pond
