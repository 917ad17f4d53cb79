#include "scenes/GameData.h"

#include <map>
#include <sstream>

#include "core/DataFile.h"
#include "scenes/CameraScene.h"
#include "scenes/StaffRoomScene.h"
#include "scenes/Subsystems.h"

namespace pond {

namespace {
using json = nlohmann::json;

std::map<std::string, json>& Docs() {
    static std::map<std::string, json> d;
    return d;
}
std::string& DirRef() {
    static std::string d;
    return d;
}

// The shapes of the files read here; the subsystems read their own files below.
struct FileRule {
    const char* name;
    DataSchema fields;
};
const std::vector<FileRule>& Rules() {
    using F = DataField;
    // Camera sizes and frame rates are positive and far below anything shown.
    constexpr DataRange positive{0, 1000, true};
    static const std::vector<FileRule> rules = {
        {"world",
         {{"camera.orthographicSize", F::Number, positive},
          {"camera.position", F::Point},
          {"pond.sprite", F::Picture},
          {"pond.position", F::Point},
          {"staffRoom.sprite", F::Picture},
          {"staffRoom.position", F::Point},
          {"collectionRoom.sprite", F::Picture},
          {"collectionRoom.position", F::Point},
          {"houses", F::List},
          {"houses.*.name", F::Text},
          {"houses.*.tag", F::Text},
          {"houses.*.sprite", F::Picture},
          {"houses.*.position", F::Point},
          {"incomeBox.position", F::Point},
          {"incomeBox.sprites", F::PictureList},
          {"incomeBox.textOffset", F::Point},
          {"loading.animations", F::List},
          {"loading.animations.*.name", F::Text},
          {"loading.animations.*.fps", F::Number, positive},
          {"loading.animations.*.frames", F::PictureList}}},
    };
    return rules;
}
}  // namespace

bool GameData::Load(const std::string& dir, std::string* error) {
    Docs().clear();
    DirRef() = dir;
    for (const auto& rule : Rules()) {
        DataReader r(dir + "/" + rule.name + ".json");
        json doc;
        if (!r.Open(&doc) || !r.Check(doc, rule.fields)) {
            *error = r.Error();
            return false;
        }
        Docs()[rule.name] = std::move(doc);
    }
    return LoadCameraData(dir, error) && LoadFishData(dir, error) &&
           LoadFacilitiesData(dir, error) && LoadStaffRoomData(dir, error) &&
           LoadPartnersData(dir, error) && LoadAdsData(dir, error);
}

const nlohmann::json& GameData::Get(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = Docs().find(name);
    return it == Docs().end() ? empty : it->second;
}

const std::string& GameData::Dir() {
    return DirRef();
}

}  // namespace pond
