#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/AdNetwork.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DebugState.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/SdlRenderTarget.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIImage.h"
#include "engine/UILabel.h"
#include "engine/UIProgressBar.h"
#include "engine/WorldText.h"
#include "partners/WorldProgressBar.h"

namespace pond {

using engine::Object;
using json = nlohmann::ordered_json;

namespace {

constexpr float kFrame = 1.f / 60.f;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first n words, as written.
std::string RestAfter(const std::string& line, int n) {
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        while (i < line.size() && std::isspace((unsigned char)line[i])) ++i;
        while (i < line.size() && !std::isspace((unsigned char)line[i])) ++i;
    }
    if (i < line.size()) ++i;  // the single separating space
    return line.substr(std::min(i, line.size()));
}

double Round3(double v) {
    double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0 : r;
}

json Vec(engine::Vec2 v) {
    return json::array({Round3(v.x), Round3(v.y)});
}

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
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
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
    for (size_t i = 0; i < like.size() && i < 12; ++i) list += "\n  " + like[i];
    return list;
}

}  // namespace

std::optional<double> Driver::ParseDuration(const std::string& text) {
    static const std::pair<const char*, double> units[] = {
        {"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    for (auto& [u, scale] : units) {
        size_t n = std::string(u).size();
        if (text.size() <= n || text.compare(text.size() - n, n, u) != 0) continue;
        std::string num = text.substr(0, text.size() - n);
        try {
            size_t used = 0;
            double v = std::stod(num, &used);
            if (used != num.size() || !std::isfinite(v)) return std::nullopt;
            return v * scale;
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void Driver::EnsureStarted() {
    if (!host_.GameStarted()) host_.StartGame();
}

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
        for (auto* o : shown) twins = twins && o->Path() == shown[0]->Path();
        if (twins) return shown[0];
        std::string list;
        for (size_t i = 0; i < hits.size() && i < 12; ++i) list += "\n  " + hits[i]->Path();
        *error = "'" + path + "' is ambiguous; it could mean:" + list;
        return nullptr;
    }
    if (hits.empty()) {
        *error = "no object '" + path + "'" + Candidates(*s, path);
        return nullptr;
    }
    return hits[0];
}

void Driver::TapAt(engine::Vec2 p) {
    engine::Input::PointerMove(p);
    engine::Input::PointerDown(p);
    Frames(1);
    engine::Input::PointerUp(p);
    Frames(1);
}

bool Driver::Screenshot(const std::string& file, std::string* error) {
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
    auto w = Split(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() == n) return true;
        *error = std::string("usage: ") + usage;
        return false;
    };
    auto duration = [&](const std::string& t, double* out) {
        auto d = ParseDuration(t);
        if (!d) {
            *error = "bad duration '" + t + "' (use e.g. 500ms, 30s, 2m, 1h, 1d)";
            return false;
        }
        *out = *d;
        return true;
    };

    if (cmd == "echo") {
        out_ << RestAfter(line, 1) << "\n";
    } else if (cmd == "frames") {
        int32_t n = 0;
        if (!need(2, "frames N")) return false;
        if (!ParseInt(w[1], &n) || n < 0) {
            *error = "frames wants a whole number >= 0";
            return false;
        }
        Frames(n);
    } else if (cmd == "wait") {
        double d = 0;
        if (!need(2, "wait DURATION") || !duration(w[1], &d)) return false;
        if (d < 0) {
            *error = "wait cannot go backwards";
            return false;
        }
        Frames((int)std::llround(d / kFrame));
    } else if (cmd == "clock") {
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
            if (!duration(w[1], &d)) return false;
            host_.AdvanceClocks(d);
        } else if (w.size() == 3 && (w[1] == "device" || w[1] == "trusted")) {
            if (!duration(w[2], &d)) return false;
            host_.AdvanceClocks(d, w[1] == "device", w[1] == "trusted");
        } else {
            *error = "usage: clock [device|trusted] DURATION, or clock device set ISO";
            return false;
        }
    } else if (cmd == "restart") {
        double d = 0;
        if (w.size() > 2 || (w.size() == 2 && !duration(w[1], &d))) {
            if (error->empty()) *error = "usage: restart [DURATION]";
            return false;
        }
        if (d < 0) {
            *error = "restart cannot go backwards";
            return false;
        }
        host_.CloseGame();
        host_.AdvanceClocks(d);
        host_.StartGame();
    } else if (cmd == "press" || cmd == "move") {
        if (!need(3, "press|move X Y")) return false;
        int32_t x, y;
        if (!ParseInt(w[1], &x) || !ParseInt(w[2], &y)) {
            *error = "coordinates are whole screen pixels";
            return false;
        }
        EnsureStarted();
        engine::Vec2 p{(float)x, (float)y};
        if (cmd == "press")
            engine::Input::PointerDown(p);
        else
            engine::Input::PointerMove(p);
        Frames(1);
    } else if (cmd == "release") {
        if (!need(1, "release")) return false;
        EnsureStarted();
        engine::Input::PointerUp(engine::Input::mousePosition());
        Frames(1);
    } else if (cmd == "wheel") {
        if (!need(2, "wheel D")) return false;
        double d = 0;
        try {
            size_t used = 0;
            d = std::stod(w[1], &used);
            if (used != w[1].size() || !std::isfinite(d)) throw std::invalid_argument(w[1]);
        } catch (...) {
            *error = "wheel wants a number, not '" + w[1] + "'";
            return false;
        }
        EnsureStarted();
        engine::Input::Wheel((float)d);
        Frames(1);
    } else if (cmd == "tap" || cmd == "click" || cmd == "view" || cmd == "show") {
        if (!need(2, "tap|click|view|show PATH")) return false;
        EnsureStarted();
        Object* o = Resolve(w[1], error);
        if (!o) return false;
        if (cmd == "show") {
            json j;
            j["path"] = o->Path();
            j["active"] = o->ActiveInHierarchy();
            j["tag"] = o->tag;
            j["pos"] = Vec(o->Position().xy());
            j["scale"] = Vec(o->LossyScale().xy());
            auto* worldText = o->GetComponent<engine::WorldText>();
            if (auto* l = o->GetComponent<engine::UILabel>()) j["text"] = l->Text();
            if (worldText) j["text"] = worldText->Text();
            if (auto* b = o->GetComponent<engine::UIProgressBar>())
                j["fill"] = Round3(b->Value());
            else if (auto* wb = o->GetComponent<WorldProgressBar>())
                j["fill"] = Round3(wb->fillAmount());
            else if (auto* im = o->GetComponent<engine::UIImage>(); im && im->filled)
                j["fill"] = Round3(im->fillAmount);
            if (auto* b = o->GetComponent<engine::UIButton>()) j["interactable"] = b->interactable;
            if (auto* sr = o->GetComponent<engine::SpriteRenderer>();
                sr && sr->sprite && !worldText)
                j["sprite"] = sr->sprite->Name();
            else if (auto* im = o->GetComponent<engine::UIImage>(); im && im->sprite)
                j["sprite"] = im->sprite->Name();
            out_ << j.dump() << "\n";
            return true;
        }
        if (!o->ActiveInHierarchy()) {
            *error = "'" + o->Path() + "' is hidden";
            return false;
        }
        if (cmd == "click") {
            if (!o->GetComponent<engine::RectTransform>()) {
                *error = "'" + o->Path() + "' is not an interface element (use tap for the world)";
                return false;
            }
            for (auto& e : engine::Canvas::CollectElements(*engine::SceneManager::Current()))
                if (e.object == o) {
                    TapAt(engine::ScreenBounds(e.toScreen, e.local).Center());
                    return true;
                }
            *error = "'" + o->Path() + "' is not on a shown canvas";
            return false;
        }
        if (o->GetComponent<engine::RectTransform>()) {
            *error = "'" + o->Path() + "' is an interface element (use click)";
            return false;
        }
        engine::Camera* cam = engine::Camera::main();
        if (!cam) {
            *error = "no camera";
            return false;
        }
        if (cmd == "view") {
            engine::Vec2 at = o->Position().xy();
            if (engine::Camera::dragBounds) at = engine::Camera::dragBounds(at);
            Object* co = cam->GetObject();
            co->SetPosition({at.x, at.y, co->Position().z});
            Frames(1);
            return true;
        }
        engine::Vec3 sp = cam->WorldToScreenPoint(o->Position());
        if (sp.x < 0 || sp.y < 0 || sp.x >= engine::Camera::screenWidth ||
            sp.y >= engine::Camera::screenHeight) {
            *error = "'" + o->Path() + "' is off the screen (view it first)";
            return false;
        }
        TapAt({sp.x, sp.y});
    } else if (cmd == "ad") {
        if (w.size() == 3 && w[1] == "next" && (w[2] == "loaded" || w[2] == "failed")) {
            engine::AdNetwork::SteerNextLoad(w[2] == "loaded");
        } else if (w.size() == 2 && w[1] == "reward") {
            if (!engine::AdNetwork::DriverReward()) {
                *error = "no advertisement is on show";
                return false;
            }
        } else if (w.size() == 2 && w[1] == "close") {
            if (!engine::AdNetwork::DriverClose()) {
                *error = "no advertisement is on show";
                return false;
            }
        } else {
            *error = "usage: ad next loaded|failed, ad reward, ad close";
            return false;
        }
    } else if (cmd == "set") {
        if (w.size() < 3 || (w[2] != "int" && w[2] != "str") || (w[2] == "int" && w.size() != 4)) {
            *error = "usage: set KEY int N, or set KEY str TEXT";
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
            host_.Store().SetString(w[1], RestAfter(line, 3));
        }
    } else if (cmd == "del") {
        if (!need(2, "del KEY")) return false;
        host_.Store().DeleteKey(w[1]);
    } else if (cmd == "get") {
        if (!need(2, "get KEY")) return false;
        auto& st = host_.Store();
        switch (st.KindOf(w[1])) {
            case engine::SaveStore::Kind::Int:
                out_ << w[1] << "=int " << st.GetInt(w[1]) << "\n";
                break;
            case engine::SaveStore::Kind::String:
                out_ << w[1] << "=str " << st.GetString(w[1]) << "\n";
                break;
            default:
                out_ << w[1] << "=missing\n";
        }
    } else if (cmd == "dump") {
        if (!need(1, "dump")) return false;
        EnsureStarted();
        out_ << engine::DebugState::Dump().dump() << "\n";
    } else if (cmd == "find") {
        if (!need(2, "find TAG")) return false;
        EnsureStarted();
        if (auto* s = engine::SceneManager::Current())
            for (auto* root : s->Roots())
                root->Walk([&](Object* o) {
                    if (o->tag == w[1] && o->ActiveInHierarchy()) out_ << o->Path() << "\n";
                });
    } else if (cmd == "tree") {
        if (w.size() > 2) {
            *error = "usage: tree [PATH]";
            return false;
        }
        EnsureStarted();
        std::vector<Object*> roots;
        if (w.size() == 2) {
            Object* o = Resolve(w[1], error);
            if (!o) return false;
            roots.push_back(o);
        } else if (auto* s = engine::SceneManager::Current()) {
            roots = s->Roots();
        }
        for (auto* r : roots)
            r->Walk([&](Object* o) {
                out_ << o->Path() << (o->ActiveSelf() ? "" : " (hidden)") << "\n";
            });
    } else if (cmd == "screenshot") {
        if (!need(2, "screenshot FILE")) return false;
        EnsureStarted();
        return Screenshot(w[1], error);
    } else {
        *error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

bool Driver::Run(std::istream& script, std::string* error) {
    std::string line;
    int n = 0;
    while (std::getline(script, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        // A '#' starts a comment unless it is inside the text of `set ... str` or `echo`.
        auto w = Split(line);
        if (hash != std::string::npos &&
            !(w.size() >= 1 &&
              (w[0] == "echo" || (w[0] == "set" && w.size() >= 3 && w[2] == "str"))))
            line = line.substr(0, hash);
        else if (hash != std::string::npos && !w.empty() && w[0] == "#")
            continue;
        if (!w.empty() && w[0][0] == '#') continue;
        std::string err;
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
