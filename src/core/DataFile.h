#pragma once
// Reading one designer data file: its JSON, or one message naming the file and what is
// wrong with it.
#include <string>

#include <nlohmann/json.hpp>

namespace pond {

bool ReadDataFile(const std::string& path, nlohmann::json* doc, std::string* error);

}  // namespace pond
