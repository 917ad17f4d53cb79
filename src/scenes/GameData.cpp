#include "scenes/GameData.h"

#include <fstream>
#include <map>
#include <sstream>

namespace pond {

namespace {
std::map<std::string, nlohmann::json>& Docs() {
    static std::map<std::string, nlohmann::json> d;
    return d;
}
std::string& DirRef() {
    static std::string d;
    return d;
}

// Each file the game reads, with the fields every entry must carry.
struct FileRule {
    const char* name;
    std::vector<std::pair<const char*, nlohmann::json::value_t>> fields;
};
const FileRule kRules[] = {
    {"showcase", {{"title", nlohmann::json::value_t::string},
                  {"sprites", nlohmann::json::value_t::array},
                  {"greetingKey", nlohmann::json::value_t::string}}},
};

bool SameKind(nlohmann::json::value_t want, const nlohmann::json& v) {
    using T = nlohmann::json::value_t;
    if (want == T::number_integer) return v.is_number_integer();
    if (want == T::number_float) return v.is_number();
    return v.type() == want;
}
}  // namespace

bool GameData::Load(const std::string& dir, std::string* error) {
    Docs().clear();
    DirRef() = dir;
    for (const auto& rule : kRules) {
        std::string path = dir + "/" + rule.name + ".json";
        std::ifstream in(path);
        if (!in) {
            *error = path + ": missing";
            return false;
        }
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            *error = path + ": not a JSON object (malformed)";
            return false;
        }
        for (auto& [field, kind] : rule.fields) {
            if (!doc.contains(field) || !SameKind(kind, doc[field])) {
                *error = path + ": field '" + field + "' is missing or of the wrong kind";
                return false;
            }
        }
        Docs()[rule.name] = std::move(doc);
    }
    return true;
}

const nlohmann::json& GameData::Get(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = Docs().find(name);
    return it == Docs().end() ? empty : it->second;
}

const std::string& GameData::Dir() { return DirRef(); }

}  // namespace pond
