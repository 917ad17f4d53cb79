/*
 * Turns one record's ladder into JSON text and back. Reading works on a copy and replaces the
 * record as its last step, so a refused text changes nothing.
 */
#include "progression/RecordData.h"

#include <nlohmann/json.hpp>

namespace pond {

std::string RecordData::ToJson() const {
    nlohmann::ordered_json j;
    j["num"] = num;
    j["recordType"] = int(recordType);
    j["nowProgress"] = nowProgress;
    j["maxProgressList"] = maxProgressList;
    j["rewardCoinList"] = rewardCoinList;
    j["curLevel"] = curLevel;
    j["status"] = int(status);
    return j.dump();
}

bool RecordData::FromJson(const std::string& text) {
    // Parses without exceptions: a broken text gives a discarded value, which is not an object and
    // is refused below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    RecordData read = *this;
    // A missing key is accepted and keeps the present value; a key of the wrong type refuses the
    // whole text.
    auto number = [&](const char* key, int* into) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer()) return false;
        *into = it->get<int>();
        return true;
    };
    auto list = [&](const char* key, std::vector<int>* into) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array()) return false;
        std::vector<int> v;
        for (const auto& e : *it) {
            if (!e.is_number_integer()) return false;
            v.push_back(e.get<int>());
        }
        *into = std::move(v);
        return true;
    };
    int type = int(read.recordType), status = int(read.status);
    if (!number("num", &read.num) || !number("recordType", &type) ||
        !number("nowProgress", &read.nowProgress) ||
        !list("maxProgressList", &read.maxProgressList) ||
        !list("rewardCoinList", &read.rewardCoinList) || !number("curLevel", &read.curLevel) ||
        !number("status", &status))
        return false;
    if (type < 0 || type >= kRecordTypeCount || status < 0 || status > 2) return false;
    // Compared after merging, so a text with only one of the lists must fit the one kept: three
    // targets against two kept rewards are refused.
    if (read.rewardCoinList.size() != read.maxProgressList.size()) return false;
    read.recordType = RecordType(type);
    read.status = TaskStatus(status);
    *this = std::move(read);
    return true;
}

}  // namespace pond
