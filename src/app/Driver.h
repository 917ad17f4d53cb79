#pragma once
// The automation driver: runs a script of commands against a headless game, one command a
// line, and prints what the script asks for. Acts only through input, the store and the
// clocks, as a player and the passing of time would.
#include <istream>
#include <optional>
#include <ostream>
#include <string>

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

  private:
    engine::Object* Resolve(const std::string& path, std::string* error);
    void Frames(int n);
    void EnsureStarted();
    bool Screenshot(const std::string& file, std::string* error);
    void TapAt(engine::Vec2 screen);

    Host& host_;
    std::ostream& out_;
};

}  // namespace pond
