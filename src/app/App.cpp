#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/Driver.h"
#include "app/Host.h"
#include "app/Options.h"
#include "engine/scene/Time.h"
#include "engine/sdl/Window.h"

namespace pond {

namespace {

int Fail(const std::string& message) {
    std::cerr << "pond: " << message << "\n";
    return 2;
}

int RunWindow(Host& host, engine::RendererKind renderer) {
    std::string err;
    auto window = engine::Window::Open("Pondkeeper", 540, 960, &err, renderer);
    if (!window) return Fail(err);
    host.StartGame();
    auto last = std::chrono::steady_clock::now();
    while (!Host::StopSignal() && window->PollEvents()) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        host.Step(std::min(dt, 0.1f));  // a stall must not jump the game ahead
        host.Render(window->Target());
        window->Present();
        // Without a working vsync (some drivers ignore it) keep to the game's frame rate.
        auto spent = std::chrono::steady_clock::now() - now;
        auto frame =
            std::chrono::microseconds(1000000 / std::max(1, engine::Time::targetFrameRate));
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::string err;
    auto opts = ParseOptions(argc, argv, &err);
    if (!opts) return Fail(err + "\n" + Usage());
    if (opts->help) {
        std::cout << Usage();
        return 0;
    }
    std::ifstream file;
    if (opts->headless && opts->script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(opts->script, ec))
            return Fail(opts->script + ": is a folder, not a script");
        file.open(opts->script);
        if (!file) return Fail(opts->script + ": cannot read the script");
    }
    Host::CatchStopSignals();
    Host host;
    if (!host.Init(*opts, &err)) return Fail(err);
    try {
        if (!opts->headless) return RunWindow(host, opts->renderer);
        Driver driver(host, std::cout);
        // A stop signal during a read of the script ends the read like the script's end.
        if (!driver.Run(opts->script == "-" ? std::cin : file, &err) && !Host::StopSignal())
            return Fail(err);
    } catch (const Host::Stopped&) {
        std::cout.flush();  // the frame is done; the host closes the store on the way out
    }
    return 0;
}

}  // namespace pond
