#pragma once
// Named read-outs of the game's state for the automation driver's `dump`: each subsystem
// registers the fields it owns; the driver prints them all as one JSON line.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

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

  private:
    static std::map<std::string, Provider>& Providers() {
        static std::map<std::string, Provider> m;
        return m;
    }
};

}  // namespace engine
