/*
 * Turns the command line into an Options value and holds the help text that describes it.
 * ParseOptions walks argv once, writing settings over the defaults in Options, and checks how the
 * flags combine only after the walk. The first problem ends the parse with an empty result and a
 * message in error, so a half-filled Options is never handed out.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/Driver.h"
#include "engine/platform/DateTime.h"

namespace pond {

// The script commands come from Driver and are joined to the end, so there is no second list here
// to keep in step.
std::string Usage() {
    return "usage: pond [--save FILE] [--data DIR] [--assets DIR] [--renderer "
           "auto|opengl|software]\n"
           "       pond --headless --script FILE|- [--save FILE] [--data DIR] [--assets DIR]\n"
           "            [--seed N] [--now YYYY-MM-DDTHH:MM:SS] [--screen WxH]\n"
           "       either with --language NAME: that text table at every start, stored nowhere\n"
           "            (Arabic, English, Chinese, ChineseTraditional, Indonesia, Portuguese, or\n"
           "            Pseudo, every text stretched to show overflow)\n"
           "\n"
           "script commands, one a line (# starts a comment):\n" +
           Driver::CommandHelp();
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
    Options o;
    // Takes i by reference and moves it onto the value, so the loop does not read that word again
    // as an option. The next word is taken whatever it looks like: "--save --headless" gives the
    // path "--headless".
    auto value = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            *error = flag + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!(v = value(i, a))) return std::nullopt;
            o.script = *v;
        } else if (a == "--save") {
            if (!(v = value(i, a))) return std::nullopt;
            o.savePath = *v;
        } else if (a == "--data") {
            if (!(v = value(i, a))) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            if (!(v = value(i, a))) return std::nullopt;
            o.assetDir = *v;
        } else if (a == "--seed") {
            if (!(v = value(i, a))) return std::nullopt;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), o.seed);
            // Both tests are needed: "12x" reads 12 without an error but stops before the x, and a
            // number too large for the seed sets ec.
            if (ec != std::errc() || p != v->data() + v->size()) {
                *error = "--seed wants a non-negative whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--now") {
            if (!(v = value(i, a))) return std::nullopt;
            // Parsed here only to reject a bad time early; the text itself is what gets stored.
            if (!engine::DateTime::ParseIso(*v)) {
                *error = "--now wants YYYY-MM-DDTHH:MM:SS, not '" + *v + "'";
                return std::nullopt;
            }
            o.now = *v;
            o.nowGiven = true;
        } else if (a == "--language") {
            if (!(v = value(i, a))) return std::nullopt;
            o.language = *v;
        } else if (a == "--renderer") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!engine::ParseRendererKind(*v, &o.renderer)) {
                *error = "--renderer wants auto, opengl or software, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!(v = value(i, a))) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth field catches trailing characters: "1080x1920" fills three, "1080x1920p"
            // fills four and is refused, and "1080x" fills only two.
            if (std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                *error = "--screen wants WxH between 64 and 8192, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenW = w;
            o.screenH = h;
            o.screenGiven = true;
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop so that --script may come before or after --headless. A request for
    // help needs no script.
    if (o.headless && o.script.empty() && !o.help) {
        *error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty()) {
        *error = "--script runs only with --headless";
        return std::nullopt;
    }
    return o;
}

}  // namespace pond
