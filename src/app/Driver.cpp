/*
 * Turns script text into actions on a game that has no window. Run reads a line, drops its comment
 * and hands it to Execute, which finds the first word in the Commands table, checks the number of
 * words and calls the handler. Handlers act through the Host: they place input and run frames,
 * move the clocks, or read and write the store. The ones that need a live scene start the game
 * first, while store, clock and advertisement commands do not, so a script can prepare a save
 * before the first scene loads. A handler that fails fills in the error and returns false, which
 * ends the script.
 */
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pond {

using engine::Object;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kDay = 86400;
// The frame count of the longest wait, 86400 * 60 = 5184000, which fits an int.
constexpr int kMaxFrames = (int)(Driver::kMaxWait * 60);

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first n words, as written.
std::string RestAfter(const std::string& line, int n) {
    // Each pass skips the blanks before a word and then the word itself, so i ends just behind
    // word n.
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        while (i < line.size() && std::isspace((unsigned char)line[i])) ++i;
        while (i < line.size() && !std::isspace((unsigned char)line[i])) ++i;
    }
    // Only one separator is dropped and further spaces belong to the text: "echo  hi" with two
    // spaces gives " hi".
    if (i < line.size()) ++i;  // the single separating space
    return line.substr(std::min(i, line.size()));
}

// Accepts a word only if the whole of it is a number in the int32 range. stoll stops at the first
// odd character, so "12x" is caught by comparing used with the length. Text without digits and
// values too big for long long make it throw, which ends in the same false. On failure *out is
// left untouched.
bool ParseInt(const std::string& s, int32_t* out) {
    try {
        size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return false;
        *out = (int32_t)v;
        return true;
    } catch (...) {
        return false;
    }
}

std::string Lower(std::string s) {
    for (auto& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// Edit distance, to suggest a name the script may have misspelt.
size_t Distance(const std::string& a, const std::string& b) {
    // One row of the usual table is enough: row[j] is the distance between the part of a handled
    // so far and the first j letters of b. At the start that part is empty, so it takes j
    // insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diag keeps the value up and to the left, which the previous step has already overwritten
        // in the row. For "cat" and "cut" the single differing letter adds 1 along the diagonal,
        // and the result is 1.
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

// For a path that matches nothing: the objects whose name is like its last part.
std::string Candidates(engine::Scene& s, const std::string& path) {
    // Only the part behind the last slash is compared, in lower case: for "Pond/Fsh" it is "fsh",
    // which is one edit from an object named "Fish".
    std::string last =
        Lower(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    std::vector<std::string> like;
    for (auto* root : s.Roots())
        root->Walk([&](Object* o) {
            std::string n = Lower(o->name);
            if (!last.empty() && (n.find(last) != std::string::npos ||
                                  last.find(n) != std::string::npos || Distance(n, last) <= 2))
                like.push_back(o->Path());
        });
    if (like.empty()) return "";
    std::string list = "; it could mean:";
    // At most 12 paths are listed, to keep the message readable in a large scene.
    for (size_t i = 0; i < like.size() && i < 12; ++i) list += "\n  " + like[i];
    return list;
}

}  // namespace

std::optional<double> Driver::ParseDuration(const std::string& text) {
    // "ms" has to come before "s", because "500ms" ends in both. Matched as "s" it would leave
    // "500m", which is not a number. The first unit that fits decides, and later ones are not
    // tried.
    static const std::pair<const char*, double> units[] = {
        {"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", kDay}};
    for (auto& [u, scale] : units) {
        size_t n = std::string(u).size();
        if (text.size() <= n || text.compare(text.size() - n, n, u) != 0) continue;
        std::string num = text.substr(0, text.size() - n);
        try {
            size_t used = 0;
            double v = std::stod(num, &used);
            // stod also reads "inf" and "nan", and a large finite number can overflow once scaled,
            // so both the number and the product are checked. "1.5h" passes and gives 1.5 * 3600 =
            // 5400.
            if (used != num.size() || !std::isfinite(v) || !std::isfinite(v * scale))
                return std::nullopt;
            return v * scale;
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// A duration of at most `limit` seconds either way; `what` names the limit in the message.
bool Span(const std::string& text, double limit, const char* what, double* out,
          std::string* error) {
    auto d = Driver::ParseDuration(text);
    if (!d) {
        *error = "bad duration '" + text + "' (use e.g. 500ms, 30s, 2m, 1h, 1d)";
        return false;
    }
    // The limit itself is allowed, so "1d" passes a limit of 86400. Negative spans pass too, and
    // callers that cannot go backwards have to check the sign themselves.
    if (std::fabs(*d) > limit) {
        *error = "'" + text + "' is beyond " + what;
        return false;
    }
    *out = *d;
    return true;
}

constexpr const char* kClockLimit = "the ten years a clock may move at once";

}  // namespace

const std::vector<Driver::Command>& Driver::Commands() {
    // The word limits do not count the command itself, and Execute enforces them before the call,
    // so a handler may index the words its minimum promises. Commands with several forms, such as
    // clock and ad, still check the form themselves. "press" and "move" share one handler, which
    // tells them apart by the first word. SIZE_MAX leaves the number of words open.
    static const std::vector<Command> commands = {
        {"frames", "frames N", "run N frames of 1/60 s (at most a day of them)", 1, 1,
         &Driver::FramesCmd},
        {"wait", "wait DURATION", "run frames for 500ms, 30s, 2m, 1h, at most 1d", 1, 1,
         &Driver::Wait},
        {"clock", "clock [device|trusted] DURATION | clock device set YYYY-MM-DDTHH:MM:SS",
         "move a clock (or both) up to ten years either way, or set it", 1, 3, &Driver::Clock},
        {"restart", "restart [DURATION]", "close the game, let up to ten years pass, start again",
         0, 1, &Driver::Restart},
        {"tap", "tap PATH", "press and release on a world object", 1, 1, &Driver::Tap},
        {"click", "click PATH", "press and release on an interface element", 1, 1, &Driver::Click},
        {"view", "view PATH", "centre the camera on a world object, as a drag would", 1, 1,
         &Driver::View},
        {"press", "press X Y", "put the pointer down at a screen pixel", 2, 2, &Driver::Pointer},
        {"move", "move X Y", "move the pointer to a screen pixel", 2, 2, &Driver::Pointer},
        {"release", "release", "lift the pointer", 0, 0, &Driver::Release},
        {"wheel", "wheel D", "turn the wheel by D notches", 1, 1, &Driver::Wheel},
        {"ad", "ad next loaded|failed | ad reward | ad close", "steer the simulated ad network", 1,
         2, &Driver::Ad},
        {"set", "set KEY int N | set KEY str TEXT", "write the save store", 3, SIZE_MAX,
         &Driver::Set},
        {"del", "del KEY", "delete a key of the save store", 1, 1, &Driver::Del},
        {"get", "get KEY", "print KEY=int N, KEY=str TEXT or KEY=missing", 1, 1, &Driver::Get},
        {"dump", "dump [FIELD...]", "print the state as one JSON line, or FIELD=JSON a line", 0,
         SIZE_MAX, &Driver::Dump},
        {"show", "show PATH", "print one object as a JSON line", 1, 1, &Driver::Show},
        {"find", "find TAG", "print the paths of the shown objects with a tag", 1, 1,
         &Driver::Find},
        {"tree", "tree [PATH]", "print the object tree, one path a line", 0, 1, &Driver::Tree},
        {"screenshot", "screenshot FILE", "write the current frame as a PNG", 1, 1,
         &Driver::ScreenshotCmd},
        {"echo", "echo TEXT", "print TEXT", 0, SIZE_MAX, &Driver::Echo},
    };
    return commands;
}

std::string Driver::UsageOf(const std::string& name) {
    for (const auto& c : Commands())
        if (name == c.name) return std::string("usage: ") + c.usage;
    return "usage: " + name;
}

std::string Driver::CommandHelp() {
    std::string out;
    for (const auto& c : Commands()) {
        char line[256];
        // The effect starts in column 37: two spaces, 34 for the usage and one between. The long
        // form below uses 37 spaces to line up with it. snprintf cuts at the buffer's size, but a
        // long usage is built from the strings and not from this buffer.
        std::snprintf(line, sizeof line, "  %-34s %s\n", c.usage, c.effect);
        // A usage longer than its column gets a line of its own.
        if (std::string(c.usage).size() > 34)
            out += std::string("  ") + c.usage + "\n" + std::string(37, ' ') + c.effect + "\n";
        else
            out += line;
    }
    return out;
}

// Starts the game on first need and does nothing after that. Handlers that look up objects or
// place input call it first, since there is no scene before the start and StartGame resets the
// input.
void Driver::EnsureStarted() {
    if (!host_.GameStarted()) host_.StartGame();
}

// Each step has the same fixed length, whatever the real time taken. With n = 0 the game is
// started but no frame runs. Host::Step can throw Stopped, which passes through here and through
// Run.
void Driver::Frames(int n) {
    EnsureStarted();
    for (int i = 0; i < n; ++i) host_.Step(kFrame);
}

Object* Driver::Resolve(const std::string& path, std::string* error) {
    engine::Scene* s = engine::SceneManager::Current();
    if (!s) {
        *error = "no scene is open";
        return nullptr;
    }
    std::vector<Object*> hits;
    for (auto* root : s->Roots())
        root->Walk([&](Object* o) {
            std::string p = o->Path();
            // A path may leave out its leading parts, but must begin at a whole name:
            // "Panel/Close" finds "Canvas/Panel/Close" and not "Canvas/MyPanel/Close". A full
            // match gets no preference over such a partial one.
            if (p == path || (p.size() > path.size() &&
                              p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                              p[p.size() - path.size() - 1] == '/'))
                hits.push_back(o);
        });
    if (hits.size() > 1) {
        // Parked copies (pooled drops, closed panels' rows) are hidden; a single shown
        // match is what a player would be looking at.
        std::vector<Object*> shown;
        for (auto* o : hits)
            if (o->ActiveInHierarchy()) shown.push_back(o);
        if (shown.size() == 1) return shown[0];
        // Copies under one parent with one name (drops of the same fish beside a seat)
        // are interchangeable: the first of them is meant.
        bool twins = shown.size() > 1;
        // Twins must have exactly the same full path. Two shown objects with the same name under
        // different parents stay ambiguous, and the script has to give a longer path.
        for (auto* o : shown) twins = twins && o->Path() == shown[0]->Path();
        if (twins) return shown[0];
        std::string list;
        for (size_t i = 0; i < hits.size() && i < 12; ++i) list += "\n  " + hits[i]->Path();
        *error = "'" + path + "' is ambiguous; it could mean:" + list;
        return nullptr;
    }
    // A single match is returned even when it is hidden. Callers that need a visible object go
    // through Shown.
    if (hits.empty()) {
        *error = "no object '" + path + "'" + Candidates(*s, path);
        return nullptr;
    }
    return hits[0];
}

// The press and the release each get a frame of their own, so Host::Step handles them one after
// the other as it would for a real finger. The pointer is moved first so that it is already in
// place when it goes down.
void Driver::TapAt(engine::Vec2 p) {
    engine::Input::PointerMove(p);
    engine::Input::PointerDown(p);
    Frames(1);
    engine::Input::PointerUp(p);
    Frames(1);
}

bool Driver::Screenshot(const std::string& file, std::string* error) {
    // Host::Render fits the camera to the size of its target, so using the current window size
    // keeps the layout the script has been working with. No frame is stepped, and the picture
    // shows the state as it is.
    auto target = engine::SdlRenderTarget::Offscreen(engine::Camera::windowWidth,
                                                     engine::Camera::windowHeight);
    if (!target) {
        *error = "cannot make an off-screen frame";
        return false;
    }
    host_.Render(*target);
    return engine::Screenshot::Save(*target, file, error);
}

bool Driver::Execute(const std::string& line, std::string* error) {
    Line l{Split(line), line};
    // Blank lines are accepted and do nothing, which also covers a line that held only a comment.
    if (l.w.empty()) return true;
    for (const auto& c : Commands()) {
        if (l.w[0] != c.name) continue;
        size_t args = l.w.size() - 1;
        if (args < c.minWords || args > c.maxWords) {
            *error = UsageOf(c.name);
            return false;
        }
        // run is a pointer to a member function, so it is called on this driver. The handler's own
        // result and message go straight back to the caller.
        return (this->*c.run)(l, error);
    }
    *error = "unknown command '" + l.w[0] + "'";
    return false;
}

bool Driver::Echo(const Line& l, std::string*) {
    // Taken from the line as written, since joining the split words would lose repeated spaces.
    out_ << RestAfter(l.text, 1) << "\n";
    return true;
}

bool Driver::FramesCmd(const Line& l, std::string* error) {
    int32_t n = 0;
    if (!ParseInt(l.w[1], &n) || n < 0 || n > kMaxFrames) {
        *error = "frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + " (a day)";
        return false;
    }
    Frames(n);
    return true;
}

bool Driver::Wait(const Line& l, std::string* error) {
    double d = 0;
    if (!Span(l.w[1], kMaxWait,
              "the 1d a wait may last (it runs every frame; for longer, move the clock or restart)",
              &d, error))
        return false;
    if (d < 0) {
        *error = "wait cannot go backwards";
        return false;
    }
    // Rounded because kFrame is a float slightly above 1/60: 0.5 s divided by it is just under 30,
    // and cutting off the fraction would run 29 frames. A span shorter than half a frame runs
    // none.
    Frames((int)std::llround(d / kFrame));
    return true;
}

bool Driver::Clock(const Line& l, std::string* error) {
    const auto& w = l.w;
    // Setting a time works for the device clock alone and leaves the trusted one where it was, so
    // a script can make the two disagree.
    if (w.size() == 4 && w[1] == "device" && w[2] == "set") {
        auto t = engine::DateTime::ParseIso(w[3]);
        if (!t) {
            *error = "clock device set wants YYYY-MM-DDTHH:MM:SS";
            return false;
        }
        host_.DeviceFake()->Set(*t);
        return true;
    }
    double d = 0;
    if (w.size() == 2) {
        if (!Span(w[1], kMaxClockMove, kClockLimit, &d, error)) return false;
        host_.AdvanceClocks(d);
        return true;
    }
    if (w.size() == 3 && (w[1] == "device" || w[1] == "trusted")) {
        if (!Span(w[2], kMaxClockMove, kClockLimit, &d, error)) return false;
        // The flags pick the clock that moves, and the other one stands still.
        host_.AdvanceClocks(d, w[1] == "device", w[1] == "trusted");
        return true;
    }
    *error = UsageOf("clock");
    return false;
}

bool Driver::Restart(const Line& l, std::string* error) {
    double d = 0;
    // Without a duration d stays 0 and no time passes. Both checks come before the game is closed,
    // so a bad line leaves it running.
    if (l.w.size() == 2 && !Span(l.w[1], kMaxClockMove, kClockLimit, &d, error)) return false;
    if (d < 0) {
        *error = "restart cannot go backwards";
        return false;
    }
    // The clocks move while no scene is loaded, so the new game finds the time already passed,
    // like a player who was away. Moving them before the close would let the old scene see the
    // jump.
    host_.CloseGame();
    host_.AdvanceClocks(d);
    host_.StartGame();
    return true;
}

bool Driver::Pointer(const Line& l, std::string* error) {
    int32_t x, y;
    if (!ParseInt(l.w[1], &x) || !ParseInt(l.w[2], &y)) {
        *error = "coordinates are whole screen pixels";
        return false;
    }
    EnsureStarted();
    engine::Vec2 p{(float)x, (float)y};
    // A press stays down until a "release" line, so press, move and release on separate lines make
    // a drag. Each of them runs one frame, which lets the game follow the pointer step by step.
    if (l.w[0] == "press")
        engine::Input::PointerDown(p);
    else
        engine::Input::PointerMove(p);
    Frames(1);
    return true;
}

bool Driver::Release(const Line&, std::string*) {
    EnsureStarted();
    // Lifts the pointer where it last was, so the end of a drag is set by the last "move".
    engine::Input::PointerUp(engine::Input::mousePosition());
    Frames(1);
    return true;
}

bool Driver::Wheel(const Line& l, std::string* error) {
    double d = 0;
    try {
        size_t used = 0;
        d = std::stod(l.w[1], &used);
        // The throw joins the failures of stod itself, so that every bad value ends in the one
        // message below.
        if (used != l.w[1].size() || !std::isfinite(d) || std::fabs(d) > 1e6)
            throw std::invalid_argument(l.w[1]);
    } catch (...) {
        *error = "wheel wants a number of notches, not '" + l.w[1] + "'";
        return false;
    }
    EnsureStarted();
    engine::Input::Wheel((float)d);
    Frames(1);
    return true;
}

Object* Driver::Shown(const std::string& path, std::string* error) {
    // The game must be running before the lookup, otherwise the first line of a script would find
    // no scene.
    EnsureStarted();
    Object* o = Resolve(path, error);
    if (!o) return nullptr;
    if (!o->ActiveInHierarchy()) {
        *error = "'" + o->Path() + "' is hidden";
        return nullptr;
    }
    return o;
}

bool Driver::Show(const Line& l, std::string* error) {
    EnsureStarted();
    // Uses Resolve and not Shown, so hidden objects can be inspected as well.
    Object* o = Resolve(l.w[1], error);
    if (!o) return false;
    out_ << engine::DebugState::Show(*o).dump() << "\n";
    return true;
}

bool Driver::Click(const Line& l, std::string* error) {
    Object* o = Shown(l.w[1], error);
    if (!o) return false;
    if (!o->GetComponent<engine::RectTransform>()) {
        *error = "'" + o->Path() + "' is not an interface element (use tap for the world)";
        return false;
    }
    // The collected elements carry the transform to the screen that is needed to find the point to
    // press. The scene cannot be null here, as Shown has just found the object in it.
    for (auto& e : engine::Canvas::CollectElements(*engine::SceneManager::Current()))
        if (e.object == o) {
            // The press goes to the centre of the element's bounds and not to the object itself.
            // The loop is left at once, because the two frames may change the scene the list was
            // taken from.
            TapAt(engine::ScreenBounds(e.toScreen, e.local).Center());
            return true;
        }
    *error = "'" + o->Path() + "' is not on a shown canvas";
    return false;
}

namespace {
// The world object a tap or a view aims at, and the camera that looks at it.
engine::Camera* WorldTarget(Object* o, std::string* error) {
    // A RectTransform marks an interface element, whose place comes from its canvas and not from
    // the world camera, so it is sent to click.
    if (o->GetComponent<engine::RectTransform>()) {
        *error = "'" + o->Path() + "' is an interface element (use click)";
        return nullptr;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) *error = "no camera";
    return cam;
}
}  // namespace

bool Driver::View(const Line& l, std::string* error) {
    Object* o = Shown(l.w[1], error);
    engine::Camera* cam = o ? WorldTarget(o, error) : nullptr;
    if (!cam) return false;
    engine::Vec2 at = o->Position().xy();
    // When a bounds function is set, it has the last word on the position, so an object near the
    // edge may end up off centre.
    if (engine::Camera::dragBounds) at = engine::Camera::dragBounds(at);
    Object* co = cam->GetObject();
    // Only x and y change. The camera keeps its own z, since taking the object's would move it in
    // depth.
    co->SetPosition({at.x, at.y, co->Position().z});
    Frames(1);
    return true;
}

bool Driver::Tap(const Line& l, std::string* error) {
    Object* o = Shown(l.w[1], error);
    engine::Camera* cam = o ? WorldTarget(o, error) : nullptr;
    if (!cam) return false;
    engine::Vec3 sp = cam->WorldToScreenPoint(o->Position());
    // The range includes 0 and excludes the width and height, as pixels do. The camera is not
    // moved to help, so a script has to use "view" for an object outside the picture.
    if (sp.x < 0 || sp.y < 0 || sp.x >= engine::Camera::screenWidth ||
        sp.y >= engine::Camera::screenHeight) {
        *error = "'" + o->Path() + "' is off the screen (view it first)";
        return false;
    }
    TapAt({sp.x, sp.y});
    return true;
}

bool Driver::Ad(const Line& l, std::string* error) {
    const auto& w = l.w;
    if (w.size() == 3 && w[1] == "next" && (w[2] == "loaded" || w[2] == "failed")) {
        engine::AdNetwork::SteerNextLoad(w[2] == "loaded");
        return true;
    }
    if (w.size() == 2 && (w[1] == "reward" || w[1] == "close")) {
        // Both calls report whether there was an advertisement to act on, and that answer becomes
        // the result of the line.
        bool shown =
            w[1] == "reward" ? engine::AdNetwork::DriverReward() : engine::AdNetwork::DriverClose();
        if (!shown) *error = "no advertisement is on show";
        return shown;
    }
    *error = UsageOf("ad");
    return false;
}

bool Driver::Set(const Line& l, std::string* error) {
    const auto& w = l.w;
    // The table promises at least three words after the name, so w[2] and w[3] exist. An int takes
    // exactly one value, while a text may run over many words.
    if ((w[2] != "int" && w[2] != "str") || (w[2] == "int" && w.size() != 4)) {
        *error = UsageOf("set");
        return false;
    }
    if (w[2] == "int") {
        int32_t v;
        if (!ParseInt(w[3], &v)) {
            *error = "'" + w[3] + "' is not a 32-bit whole number";
            return false;
        }
        host_.Store().SetInt(w[1], v);
    } else {
        // Skips "set", the key and "str" and stores the rest with its inner spaces: "set k str a
        // b" stores "a  b".
        host_.Store().SetString(w[1], RestAfter(l.text, 3));
    }
    return true;
}

bool Driver::Del(const Line& l, std::string*) {
    host_.Store().DeleteKey(l.w[1]);
    return true;
}

bool Driver::Get(const Line& l, std::string*) {
    const std::string& key = l.w[1];
    auto& st = host_.Store();
    // The kind is asked first because a key can hold either a number or a text, and each has its
    // own getter. A missing key is an answer and not an error.
    switch (st.KindOf(key)) {
        case engine::SaveStore::Kind::Int:
            out_ << key << "=int " << st.GetInt(key) << "\n";
            break;
        case engine::SaveStore::Kind::String:
            out_ << key << "=str " << st.GetString(key) << "\n";
            break;
        default:
            out_ << key << "=missing\n";
    }
    return true;
}

bool Driver::Dump(const Line& l, std::string* error) {
    EnsureStarted();
    if (l.w.size() == 1) {
        out_ << engine::DebugState::Dump().dump() << "\n";
        return true;
    }
    // Every name is checked before anything is printed: a bad line prints nothing.
    std::vector<nlohmann::ordered_json> values;
    for (size_t i = 1; i < l.w.size(); ++i) {
        auto v = engine::DebugState::Field(l.w[i]);
        if (!v) {
            std::string known;
            for (const auto& f : engine::DebugState::Fields()) known += " " + f;
            *error = "dump has no field '" + l.w[i] + "'; it has:" + known;
            return false;
        }
        values.push_back(std::move(*v));
    }
    // Values start at 0 and the field names at word 1, behind the command, hence i + 1.
    for (size_t i = 0; i < values.size(); ++i)
        out_ << l.w[i + 1] << "=" << values[i].dump() << "\n";
    return true;
}

// Prints nothing and still succeeds when no shown object has the tag.
bool Driver::Find(const Line& l, std::string*) {
    EnsureStarted();
    if (auto* s = engine::SceneManager::Current())
        for (auto* root : s->Roots())
            root->Walk([&](Object* o) {
                if (o->tag == l.w[1] && o->ActiveInHierarchy()) out_ << o->Path() << "\n";
            });
    return true;
}

bool Driver::Tree(const Line& l, std::string* error) {
    EnsureStarted();
    std::vector<Object*> roots;
    if (l.w.size() == 2) {
        Object* o = Resolve(l.w[1], error);
        if (!o) return false;
        roots.push_back(o);
    } else if (auto* s = engine::SceneManager::Current()) {
        roots = s->Roots();
    }
    // The mark follows an object's own switch only. A child of a hidden parent is printed without
    // it, although it is not on the screen either.
    for (auto* r : roots)
        r->Walk(
            [&](Object* o) { out_ << o->Path() << (o->ActiveSelf() ? "" : " (hidden)") << "\n"; });
    return true;
}

bool Driver::ScreenshotCmd(const Line& l, std::string* error) {
    EnsureStarted();
    return Screenshot(l.w[1], error);
}

bool Driver::Run(std::istream& script, std::string* error) {
    std::string line;
    int n = 0;
    while (std::getline(script, line)) {
        ++n;
        // Scripts with Windows line ends leave a '\r' that would otherwise become part of the text
        // of "echo" or "set".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        // A '#' starts a comment unless it is inside the text of `set ... str` or `echo`.
        auto w = Split(line);
        // "frames 5 # note" is cut to "frames 5 ", while "echo a # b" keeps its '#'. The words are
        // split before the cut, since the command decides whether the '#' counts.
        if (hash != std::string::npos &&
            !(w.size() >= 1 &&
              (w[0] == "echo" || (w[0] == "set" && w.size() >= 3 && w[2] == "str"))))
            line = line.substr(0, hash);
        else if (hash != std::string::npos && !w.empty() && w[0] == "#")
            continue;
        if (!w.empty() && w[0][0] == '#') continue;
        std::string err;
        // Stops at the first bad line, and what earlier lines did stays done. n also counts blank
        // and comment lines, so the number matches the script in an editor.
        if (!Execute(line, &err)) {
            *error = "line " + std::to_string(n) + ": " + err;
            out_.flush();
            return false;
        }
    }
    out_.flush();
    return true;
}

}  // namespace pond
