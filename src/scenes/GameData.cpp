/*
 * Loads and checks the game's data and keeps the parsed world and effects documents for builders
 * to fetch by name. Load works in three stages: the files listed in Rules, the window layouts,
 * then the subsystems' own loaders. The first stage to fail ends it and false is returned, so
 * scenes should be built only after it returns true. The documents and the folder live in
 * function-local statics, one set for the whole program.
 */
#include "scenes/GameData.h"

#include <map>
#include <sstream>

#include "core/DataFile.h"
#include "engine/render/Assets.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "facilities/FurnitureItem.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/FishItem.h"
#include "fish/UIBagPanel.h"
#include "partners/PartnerItem.h"
#include "partners/UISelectPartnerPanel.h"
#include "scenes/CameraScene.h"
#include "scenes/FishGameScene.h"
#include "scenes/Scenes.h"
#include "scenes/StaffRoomScene.h"
#include "scenes/Subsystems.h"
#include "scenes/TutorialScene.h"
#include "ui/UIGachaPanel.h"
#include "ui/UIGachaResultPanel.h"
#include "ui/UIPartnerInfoPanel.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

namespace {
using json = nlohmann::json;

// Held inside a function so that the map is created on first use and does not depend on the order
// in which globals are initialised.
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
    // Both the file's stem and its key in Docs: "world" is read from world.json and fetched with
    // Get("world").
    const char* name;
    DataSchema fields;
};
const std::vector<FileRule>& Rules() {
    using F = DataField;
    // Camera sizes and frame rates are positive and far below anything shown.
    constexpr DataRange positive{0, 1000, true};
    // Built once, on the first call, and handed out by reference. A new document needs an entry
    // here to be loaded and reachable through Get.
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
        {"effects", EffectsSchema()},
    };
    return rules;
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
                  {"UIMain", "MsgTips", "rise"},
                  {"UIPartnerPanel", "Win/Free", "rowPitch"}};
    // Checked one at a time, so the first failure in table order is returned and the rest are not
    // looked at.
    for (const auto& v : values)
        if (std::string e = Layouts::CheckValue(v.layout, v.path, v.key); !e.empty()) return e;
    return "";
}

// The windows' layouts, and every node their classes bind.
bool LoadLayouts(const std::string& dir, std::string* error) {
    *error = engine::Layouts::Load(dir + "/ui");
    // Pictures are checked only once the layouts have loaded without error.
    if (error->empty()) *error = engine::Layouts::CheckPictures();
    if (!error->empty()) return false;
    // All of these checks run while the list is being made, before the loop begins. The loop then
    // reports the first error in list order, so one call shows one problem even if several exist.
    for (const std::string& e : {UIBagPanel::Binding().Check(),
                                 FishItem::Binding().Check(),
                                 UISelectPartnerPanel::Binding().Check(),
                                 PartnerItem::Binding().Check(),
                                 UIBuildingPanel::Binding().Check(),
                                 UIBuildingDetailPanel::Binding().Check(),
                                 FurnitureItem::Binding().Check(),
                                 FurnitureItem::DecorBinding().Check(),
                                 UIGachaPanel::Binding().Check(),
                                 UIGachaResultPanel::Binding().Check(),
                                 CheckProgressionLayouts(),
                                 CheckCollectionLayouts(),
                                 CheckSceneLayouts(),
                                 CheckLayoutValues(),
                                 CheckFishGameLayouts(),
                                 CheckSettingsLayouts(),
                                 UIPartnerPanel::Binding().Check(),
                                 UIPartnerInfoPanel::Binding().Check(),
                                 CheckTripsLayouts(),
                                 CheckTutorialLayouts()})
        if (!e.empty()) {
            *error = e;
            return false;
        }
    return true;
}
}  // namespace

bool GameData::Load(const std::string& dir, std::string* error) {
    // A repeated Load starts from nothing, which also ends the life of the references Get handed
    // out.
    Docs().clear();
    DirRef() = dir;
    for (const auto& rule : Rules()) {
        DataReader r(dir + "/" + rule.name + ".json");
        json doc;
        // Check runs only if Open succeeded, and a document is stored only after passing both, so
        // Docs never holds an unchecked one. After a failure, the documents stored earlier in the
        // loop stay in place.
        if (!r.Open(&doc) || !r.Check(doc, rule.fields)) {
            *error = r.Error();
            return false;
        }
        Docs()[rule.name] = std::move(doc);
    }
    if (!LoadLayouts(dir, error)) return false;
    // The loaders run in this order and the chain stops at the first that returns false, so the
    // later ones are then not called.
    return LoadCameraData(dir, error) && LoadFishData(dir, error) &&
           LoadFacilitiesData(dir, error) && LoadStaffRoomData(dir, error) &&
           LoadPartnersData(dir, error) && LoadCollectionData(dir, error) &&
           LoadAdsData(dir, error) && LoadProgressionData(dir, error) &&
           UIPartnerInfoPanel::LoadTickets(dir, error) && LoadTripsData(dir, error) &&
           LoadTutorialData(dir, error);
}

const nlohmann::json& GameData::Get(const std::string& name) {
    // An unknown name gives this shared empty object, not an error, so a misspelt name shows up
    // only where its keys are read.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = Docs().find(name);
    return it == Docs().end() ? empty : it->second;
}

// Set at the start of Load, so it names the last folder tried even if that load failed; it is
// empty before the first one.
const std::string& GameData::Dir() {
    return DirRef();
}

}  // namespace pond
