#include "core/DataFile.h"

#include <fstream>

namespace pond {

bool ReadDataFile(const std::string& path, nlohmann::json* doc, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": missing or unreadable";
        return false;
    }
    try {
        *doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = path + ": malformed JSON at byte " + std::to_string(e.byte);
        return false;
    }
    return true;
}

}  // namespace pond
