/*
 * Reads the task, record and sign-in tables from JSON and keeps one copy for the whole program.
 * Load fills a local table and installs it as its last step, so a fault on the way leaves the
 * former data in use. Each check that fails writes a message with the file and the field and ends
 * the load. Loaded returns a reference to the shared copy, whose contents a later Load or Set
 * replaces.
 */
#include "progression/ProgressionData.h"

#include <set>

#include "core/Common.h"
#include "core/DataFile.h"

namespace pond {

namespace {

// Built on first use; until a Load succeeds or Set is called, its three lists are empty.
ProgressionData& Current() {
    static ProgressionData d;
    return d;
}

using json = nlohmann::json;

// The result is always false, so a check can return it directly; error must not be null. For a
// first task without a name the text after the path is "field tasks.0.name: must be a text".
bool Fail(std::string* error, const std::string& where, const std::string& what) {
    *error = where + ": " + what;
    return false;
}

// An entry that is not an object fails at isCoin, as contains then answers false. The outputs are
// written only after both fields have passed.
bool ReadAmount(const json& j, const std::string& where, bool* isCoin, int* amount,
                std::string* error) {
    if (!j.contains("isCoin") || !j["isCoin"].is_boolean())
        return Fail(error, where + ".isCoin", "must be true or false");
    if (!j.contains("rewardCoin") || !j["rewardCoin"].is_number_integer() ||
        j["rewardCoin"].get<int>() <= 0)
        return Fail(error, where + ".rewardCoin", "must be a whole number above 0");
    *isCoin = j["isCoin"].get<bool>();
    *amount = j["rewardCoin"].get<int>();
    return true;
}

// Appends while it checks, so a failed call can leave part of the list in out; Load then drops the
// whole table.
bool ReadPositiveList(const json& j, const std::string& where, std::vector<int>* out,
                      std::string* error) {
    if (!j.is_array() || j.empty()) return Fail(error, where, "must be a list of numbers");
    for (const auto& v : j) {
        if (!v.is_number_integer() || v.get<int>() <= 0)
            return Fail(error, where, "must hold whole numbers above 0");
        out->push_back(v.get<int>());
    }
    return true;
}

// Tries the name of each kind in turn; the spelling must match exactly, and no match gives
// nullopt.
std::optional<RecordType> RecordTypeFromName(const std::string& name) {
    for (int i = 0; i < kRecordTypeCount; ++i)
        if (RecordTypeName(RecordType(i)) == name) return RecordType(i);
    return std::nullopt;
}

}  // namespace

bool ProgressionData::Load(const std::string& dataDir, std::string* error) {
    const std::string path = dataDir + "/progression.json";
    json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    if (!doc.is_object()) return Fail(error, path, "must hold a JSON object");
    ProgressionData read;

    if (!doc.contains("tasks") || !doc["tasks"].is_array())
        return Fail(error, path + ": field tasks", "must be a list");
    std::set<std::string> names;
    for (size_t i = 0; i < doc["tasks"].size(); ++i) {
        const json& t = doc["tasks"][i];
        std::string where = path + ": field tasks." + std::to_string(i);
        TaskReward r;
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string())
            return Fail(error, where + ".name", "must be a text");
        r.name = t["name"].get<std::string>();
        // The name is part of the task's progress key, so two tasks with one name would share
        // their progress.
        if (!names.insert(r.name).second) return Fail(error, where + ".name", "twice");
        if (!ReadAmount(t, where, &r.isCoin, &r.rewardCoin, error)) return false;
        read.tasks.push_back(r);
    }

    if (!doc.contains("records") || !doc["records"].is_array())
        return Fail(error, path + ": field records", "must be a list");
    std::set<RecordType> types;
    for (size_t i = 0; i < doc["records"].size(); ++i) {
        const json& r = doc["records"][i];
        std::string where = path + ": field records." + std::to_string(i);
        RecordLadder l;
        auto type = r.is_object() && r.contains("recordType") && r["recordType"].is_string()
                        ? RecordTypeFromName(r["recordType"].get<std::string>())
                        : std::nullopt;
        // Past this check r is known to be an object, which the value calls below need.
        if (!type) return Fail(error, where + ".recordType", "must name a kind of record");
        if (!types.insert(*type).second) return Fail(error, where + ".recordType", "twice");
        l.recordType = *type;
        if (!r.contains("isCoin") || !r["isCoin"].is_boolean())
            return Fail(error, where + ".isCoin", "must be true or false");
        l.isCoin = r["isCoin"].get<bool>();
        // A missing list becomes a null value, which fails the list check and is reported under
        // its own field name.
        if (!ReadPositiveList(r.value("maxProgressList", json()), where + ".maxProgressList",
                              &l.maxProgressList, error) ||
            !ReadPositiveList(r.value("rewardCoinList", json()), where + ".rewardCoinList",
                              &l.rewardCoinList, error))
            return false;
        // Equal targets fail too: 5, 10, 10 is refused at the third.
        for (size_t k = 1; k < l.maxProgressList.size(); ++k)
            if (l.maxProgressList[k] <= l.maxProgressList[k - 1])
                return Fail(error, where + ".maxProgressList", "must rise level by level");
        if (l.rewardCoinList.size() != l.maxProgressList.size())
            return Fail(error, where + ".rewardCoinList", "must have one reward per level");
        read.records.push_back(std::move(l));
    }

    if (!doc.contains("signIn") || !doc["signIn"].is_array() ||
        doc["signIn"].size() != size_t(kSignInSlots))
        return Fail(error, path + ": field signIn", "must list 7 days");
    for (size_t i = 0; i < doc["signIn"].size(); ++i) {
        SignInReward s;
        if (!ReadAmount(doc["signIn"][i], path + ": field signIn." + std::to_string(i), &s.isCoin,
                        &s.rewardCoin, error))
            return false;
        read.signIn.push_back(s);
    }
    Current() = std::move(read);
    return true;
}

const ProgressionData& ProgressionData::Loaded() {
    return Current();
}

// Makes none of Load's checks, so the caller must give each ladder as many rewards as targets.
void ProgressionData::Set(ProgressionData data) {
    Current() = std::move(data);
}

}  // namespace pond
