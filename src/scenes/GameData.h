#pragma once
// The designer data of data/: read and checked once at start. A missing or malformed file
// stops the program with one message naming the file and the field.
#include <nlohmann/json.hpp>
#include <string>

namespace pond {

class GameData {
  public:
    static bool Load(const std::string& dir, std::string* error);
    // The parsed document of data/<name>.json (an empty object before Load).
    static const nlohmann::json& Get(const std::string& name);
    static const std::string& Dir();
};

}  // namespace pond
