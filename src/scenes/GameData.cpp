#include "scenes/GameData.h"

#include <map>
#include <sstream>

#include "core/DataFile.h"
#include "engine/Assets.h"
#include "engine/Layout.h"
#include "engine/LayoutBinding.h"
#include "facilities/FurnitureItem.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/FishItem.h"
#include "fish/UIBagPanel.h"
#include "partners/PartnerItem.h"
#include "partners/UISelectPartnerPanel.h"
#include "scenes/CameraScene.h"
#include "scenes/Scenes.h"
#include "scenes/StaffRoomScene.h"
#include "scenes/Subsystems.h"

namespace pond {

namespace {
using json = nlohmann::json;
using Kind = json::value_t;

std::map<std::string, json>& Docs() {
    static std::map<std::string, json> d;
    return d;
}
std::string& DirRef() {
    static std::string d;
    return d;
}

// What a field must be. A path walks objects by name; "*" stands for every element of
// an array. Sprite fields must name a picture of the asset folder.
struct Field {
    const char* path;
    enum What { Number, String, Array, Point, Sprite, SpriteList } what;
};
struct FileRule {
    const char* name;
    std::vector<Field> fields;
};
const std::vector<FileRule>& Rules() {
    static const std::vector<FileRule> rules = {
        {"world",
         {{"camera.orthographicSize", Field::Number},
          {"camera.position", Field::Point},
          {"pond.sprite", Field::Sprite},
          {"pond.position", Field::Point},
          {"staffRoom.sprite", Field::Sprite},
          {"staffRoom.position", Field::Point},
          {"collectionRoom.sprite", Field::Sprite},
          {"collectionRoom.position", Field::Point},
          {"houses", Field::Array},
          {"houses.*.name", Field::String},
          {"houses.*.tag", Field::String},
          {"houses.*.sprite", Field::Sprite},
          {"houses.*.position", Field::Point},
          {"incomeBox.position", Field::Point},
          {"incomeBox.sprites", Field::SpriteList},
          {"incomeBox.textOffset", Field::Point},
          {"loading.animations", Field::Array},
          {"loading.animations.*.name", Field::String},
          {"loading.animations.*.fps", Field::Number},
          {"loading.animations.*.frames", Field::SpriteList}}},
    };
    return rules;
}

bool CheckValue(const json& v, Field::What what, const std::string& where, std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = where + ": " + why;
        return false;
    };
    switch (what) {
        case Field::Number:
            if (!v.is_number()) return fail("must be a number");
            break;
        case Field::String:
            if (!v.is_string()) return fail("must be a text");
            break;
        case Field::Array:
            if (!v.is_array()) return fail("must be a list");
            break;
        case Field::Point:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return fail("must be a point [x, y]");
            break;
        case Field::Sprite:
            if (!v.is_string()) return fail("must name a picture");
            if (engine::Assets::Resolve(v.get<std::string>() + ".svg").empty() &&
                engine::Assets::Resolve(v.get<std::string>() + ".png").empty())
                return fail("picture '" + v.get<std::string>() + "' is not in the asset folder");
            break;
        case Field::SpriteList:
            if (!v.is_array() || v.empty()) return fail("must be a list of pictures");
            for (size_t i = 0; i < v.size(); ++i)
                if (!CheckValue(v[i], Field::Sprite, where + "[" + std::to_string(i) + "]", error))
                    return false;
            break;
    }
    return true;
}

bool CheckPath(const json& node, const std::string& rest, const std::string& where,
               Field::What what, std::string* error) {
    if (rest.empty()) return CheckValue(node, what, where, error);
    size_t dot = rest.find('.');
    std::string part = rest.substr(0, dot);
    std::string next = dot == std::string::npos ? "" : rest.substr(dot + 1);
    if (part == "*") {
        if (!node.is_array()) {
            *error = where + ": must be a list";
            return false;
        }
        for (size_t i = 0; i < node.size(); ++i)
            if (!CheckPath(node[i], next, where + "[" + std::to_string(i) + "]", what, error))
                return false;
        return true;
    }
    std::string here = where.empty() ? part : where + "." + part;
    if (!node.is_object() || !node.contains(part)) {
        *error = here + ": missing";
        return false;
    }
    return CheckPath(node[part], next, here, what, error);
}
// The designer numbers the builders read from the layouts.
std::string CheckLayoutValues() {
    using engine::Layouts;
    const struct {
        const char *layout, *path, *key;
    } values[] = {{"UIBagPanel", "Win/List", "rowPitch"},
                  {"UISelectPartnerPanel", "Win/ScrollList", "rowPitch"},
                  {"UIBuildingPanel", "Win/PondList", "rowPitch"},
                  {"UIBuildingPanel", "Win/PondList", "rowTop"},
                  {"UIBuildingPanel", "Win/StaffRoomList", "rowPitch"},
                  {"UIBuildingPanel", "Win/StaffRoomList", "rowTop"},
                  {"UIBuildingPanel", "Win/CollectionList", "rowPitch"},
                  {"UIBuildingPanel", "Win/CollectionList", "rowTop"},
                  {"UIBuildingDetailPanel", "Win", "shownY"},
                  {"UIMain", "MsgTips", "rise"}};
    for (const auto& v : values)
        if (std::string e = Layouts::CheckValue(v.layout, v.path, v.key); !e.empty()) return e;
    return "";
}

// The windows' layouts, and every node their classes bind.
bool LoadLayouts(const std::string& dir, std::string* error) {
    *error = engine::Layouts::Load(dir + "/ui");
    if (error->empty()) *error = engine::Layouts::CheckPictures();
    if (!error->empty()) return false;
    for (const std::string& e :
         {UIBagPanel::Binding().Check(), FishItem::Binding().Check(),
          UISelectPartnerPanel::Binding().Check(), PartnerItem::Binding().Check(),
          UIBuildingPanel::Binding().Check(), UIBuildingDetailPanel::Binding().Check(),
          FurnitureItem::Binding().Check(), FurnitureItem::DecorBinding().Check(),
          CheckSceneLayouts(), CheckLayoutValues()})
        if (!e.empty()) {
            *error = e;
            return false;
        }
    return true;
}
}  // namespace

bool GameData::Load(const std::string& dir, std::string* error) {
    Docs().clear();
    DirRef() = dir;
    for (const auto& rule : Rules()) {
        std::string path = dir + "/" + rule.name + ".json";
        json doc;
        if (!ReadDataFile(path, &doc, error)) return false;
        if (!doc.is_object()) {
            *error = path + ": must hold a JSON object";
            return false;
        }
        for (const auto& f : rule.fields) {
            std::string why;
            if (!CheckPath(doc, f.path, "", f.what, &why)) {
                *error = path + ": field " + why;
                return false;
            }
        }
        Docs()[rule.name] = std::move(doc);
    }
    if (!LoadLayouts(dir, error)) return false;
    return LoadCameraData(dir, error) && LoadFishData(dir, error) &&
           LoadFacilitiesData(dir, error) && LoadStaffRoomData(dir, error) &&
           LoadPartnersData(dir, error);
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
