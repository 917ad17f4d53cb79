#pragma once
// The automation driver: runs a script of commands against a headless game, one command a
// line, and prints what the script asks for. Acts only through input, the store and the
// clocks, as a player and the passing of time would.
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/scene/Object.h"

namespace pond {

class Driver {
  public:
    Driver(Host& host, std::ostream& out) : host_(host), out_(out) {}
    // Runs every line; on a bad line returns false with "line N: ..." in error.
    bool Run(std::istream& script, std::string* error);
    // One command; false with a message (without the line number) on error.
    bool Execute(const std::string& line, std::string* error);

    // "500ms", "30s", "2m", "1h", "1d", optionally negative; seconds.
    static std::optional<double> ParseDuration(const std::string& text);
    // The commands' usages and what they do, one command a line (the help text).
    static std::string CommandHelp();

    // The longest `wait` (it runs every frame; longer spans are clock moves) and the
    // longest move of a clock.
    static constexpr double kMaxWait = 86400;
    static constexpr double kMaxClockMove = 10 * 365.25 * 86400;

  private:
    struct Line {
        std::vector<std::string> w;  // the words, the command first
        std::string text;            // the whole line as written
    };
    struct Command {
        const char* name;
        const char* usage;          // the command's forms, for help and for a wrong line
        const char* effect;         // one short line for the help text
        size_t minWords, maxWords;  // after the name
        bool (Driver::*run)(const Line&, std::string* error);
    };
    static const std::vector<Command>& Commands();
    // "usage: " and the command's forms, as a wrong line is answered.
    static std::string UsageOf(const std::string& name);

    bool Echo(const Line&, std::string*);
    bool FramesCmd(const Line&, std::string*);
    bool Wait(const Line&, std::string*);
    bool Clock(const Line&, std::string*);
    bool Restart(const Line&, std::string*);
    bool Pointer(const Line&, std::string*);
    bool Release(const Line&, std::string*);
    bool Wheel(const Line&, std::string*);
    bool Tap(const Line&, std::string*);
    bool Click(const Line&, std::string*);
    bool View(const Line&, std::string*);
    bool Show(const Line&, std::string*);
    bool Ad(const Line&, std::string*);
    bool Set(const Line&, std::string*);
    bool Del(const Line&, std::string*);
    bool Get(const Line&, std::string*);
    bool Dump(const Line&, std::string*);
    bool Find(const Line&, std::string*);
    bool Tree(const Line&, std::string*);
    bool ScreenshotCmd(const Line&, std::string*);

    engine::Object* Resolve(const std::string& path, std::string* error);
    // A shown object, resolved.
    engine::Object* Shown(const std::string& path, std::string* error);
    void Frames(int n);
    void EnsureStarted();
    bool Screenshot(const std::string& file, std::string* error);
    void TapAt(engine::Vec2 screen);

    Host& host_;
    std::ostream& out_;
};

}  // namespace pond
