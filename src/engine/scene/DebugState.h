#pragma once
// Named read-outs of the game's state for the automation driver. `dump`: each subsystem
// registers the fields it owns; the driver prints them all as one JSON line, or the named
// ones one a line. `show`: an object's own fields and what each of its components adds.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Object;

class DebugState {
  public:
    using Provider = std::function<nlohmann::ordered_json()>;
    static void Register(const std::string& field, Provider p) {
        Providers()[field] = std::move(p);
    }
    static void Unregister(const std::string& field) { Providers().erase(field); }
    static nlohmann::ordered_json Dump() {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto& [k, p] : Providers()) out[k] = p();
        return out;
    }
    // One registered field, or nothing when no subsystem owns that name.
    static std::optional<nlohmann::ordered_json> Field(const std::string& field) {
        auto it = Providers().find(field);
        if (it == Providers().end()) return std::nullopt;
        return it->second();
    }
    static std::vector<std::string> Fields() {
        std::vector<std::string> names;
        for (auto& [k, p] : Providers()) names.push_back(k);
        return names;
    }

    // path, active, tag, pos and scale, then the components' fields in a fixed order (a
    // field no component gives is left out).
    static nlohmann::ordered_json Show(Object& o);

    // Figures as printed: three decimals, no negative zero.
    static double Round3(double v);
    static nlohmann::ordered_json Pair(Vec2 v);

  private:
    static std::map<std::string, Provider>& Providers() {
        static std::map<std::string, Provider> m;
        return m;
    }
};

}  // namespace engine
