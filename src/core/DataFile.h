#pragma once
// Reading one designer data file: its JSON, or one message naming the file and what is
// wrong with it.
#include <nlohmann/json.hpp>
#include <string>

namespace pond {

bool ReadDataFile(const std::string& path, nlohmann::json* doc, std::string* error);

}  // namespace pond
