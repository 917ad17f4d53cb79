/*
 * Reads ads.json into a local copy and moves it into `units` only after every field has passed, so
 * a failed load leaves the earlier settings untouched. The unit ids are required, while the two
 * numbers may be absent. The first bad field ends the load, with the file and field named in
 * `error`.
 */
#include "ads/AdSettings.h"

#include "core/DataFile.h"

namespace pond {

bool AdSettings::Load(const std::string& dataDir, std::string* error) {
    const std::string path = dataDir + "/ads.json";
    nlohmann::json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    if (!doc.is_object()) {
        *error = path + ": must hold a JSON object";
        return false;
    }
    AdUnits read;
    const std::pair<const char*, std::string*> fields[] = {
        {"rewardedUnitId", &read.rewarded},
        {"interstitialUnitId", &read.interstitial},
        {"bannerUnitId", &read.banner},
    };
    for (const auto& [name, into] : fields) {
        auto it = doc.find(name);
        if (it == doc.end()) {
            *error = path + ": field " + name + ": missing";
            return false;
        }
        // The type is tested first because get<std::string>() throws on a value that is not text.
        if (!it->is_string() || it->get<std::string>().empty()) {
            *error = path + ": field " + name + ": must be a non-empty text";
            return false;
        }
        *into = it->get<std::string>();
    }
    const struct {
        const char* name;
        double* into;
        double min, max;
    } numbers[] = {{"failChance", &read.failChance, 0, 1},
                   {"loadSeconds", &read.loadSeconds, 0, 60}};
    for (const auto& n : numbers) {
        auto it = doc.find(n.name);
        if (it == doc.end()) continue;  // the simulator's own default
        // Both bounds are allowed: a failChance of 1 passes, while 1.5 is refused as not being
        // from 0 to 1.
        if (!it->is_number() || it->get<double>() < n.min || it->get<double>() > n.max) {
            *error = path + ": field " + n.name + ": must be a number from " +
                     std::to_string((int)n.min) + " to " + std::to_string((int)n.max);
            return false;
        }
        *n.into = it->get<double>();
    }
    units = std::move(read);
    return true;
}

}  // namespace pond
