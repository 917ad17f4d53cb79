#include "scenes/StaffRoomScene.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "core/DataFile.h"
#include "core/SaveKeys.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "scenes/Build.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

constexpr char kFile[] = "staffroom.json";
// Above the room's floor, below the partners (20) that lie on the places.
constexpr int kRestOrder = 2;
constexpr int kTimerOrder = 30;

struct RestPlace {
    std::string name;  // the place's object name; its holder key starts with it
    Vec2 position;     // from the room's centre
};

struct Layout {
    std::string room;
    std::vector<RestPlace> places;
    std::string timerSprite;
    Vec2 timerSize, timerOffset, textOffset;  // the text from the panel's centre
    int textSize = 0;
    Color textColor;
};

Layout& Current() {
    static Layout l;
    return l;
}

// Remembers the first fault of the document with the path of its field.
struct Check {
    std::string fault;

    bool Fail(const std::string& where, const std::string& why) {
        if (fault.empty()) fault = where + ": " + why;
        return false;
    }
    const json* Field(const json& node, const std::string& where, const char* key) {
        std::string at = where.empty() ? key : where + "." + key;
        if (!node.is_object() || !node.contains(key)) {
            Fail(at, "missing");
            return nullptr;
        }
        return &node[key];
    }
    bool Text(const json& node, const std::string& where, const char* key, std::string* out) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty())
            return Fail(where + "." + key, "must be a non-empty text");
        *out = v->get<std::string>();
        return true;
    }
    bool Point(const json& node, const std::string& where, const char* key, Vec2* out) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            return Fail(where + "." + key, "must be a point [x, y]");
        *out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        return true;
    }
    bool Picture(const json& node, const std::string& where, const char* key, std::string* out) {
        if (!Text(node, where, key, out)) return false;
        if (Assets::Resolve(*out + ".svg").empty() && Assets::Resolve(*out + ".png").empty())
            return Fail(where + "." + key, "picture '" + *out + "' is not in the asset folder");
        return true;
    }
    bool Hex(const json& node, const std::string& where, const char* key, Color* out) {
        std::string text;
        if (!Text(node, where, key, &text)) return false;
        bool ok = text.size() == 7 && text[0] == '#' &&
                  text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) return Fail(where + "." + key, "must be a colour \"#rrggbb\"");
        *out = Color::Hex((uint32_t)std::stoul(text.substr(1), nullptr, 16));
        return true;
    }
};

bool Read(const json& doc, Layout* out, Check& c) {
    if (!doc.is_object()) return c.Fail("(top)", "must be an object");
    if (!c.Text(doc, "", "room", &out->room)) return false;
    const json* places = c.Field(doc, "", "places");
    if (!places) return false;
    if (!places->is_array() || (int)places->size() != SaveKeys::RestCount)
        return c.Fail("places",
                      "must be a list of " + std::to_string(SaveKeys::RestCount) + " places");
    std::set<std::string> names;
    for (size_t i = 0; i < places->size(); ++i) {
        std::string at = "places[" + std::to_string(i) + "]";
        RestPlace p;
        if (!c.Text((*places)[i], at, "name", &p.name) ||
            !c.Point((*places)[i], at, "position", &p.position))
            return false;
        // Names are saved-state stems and driver paths: one place, one name.
        if (!names.insert(p.name).second)
            return c.Fail(at + ".name", "'" + p.name + "' is used twice");
        out->places.push_back(p);
    }
    const json* timer = c.Field(doc, "", "timer");
    if (!timer) return false;
    if (!c.Picture(*timer, "timer", "sprite", &out->timerSprite) ||
        !c.Point(*timer, "timer", "size", &out->timerSize) ||
        !c.Point(*timer, "timer", "offset", &out->timerOffset) ||
        !c.Point(*timer, "timer", "textOffset", &out->textOffset) ||
        !c.Hex(*timer, "timer", "textColor", &out->textColor))
        return false;
    if (out->timerSize.x <= 0 || out->timerSize.y <= 0)
        return c.Fail("timer.size", "must be above 0 both ways");
    const json* size = c.Field(*timer, "timer", "textSize");
    if (!size) return false;
    if (!size->is_number_integer() || size->get<int>() <= 0)
        return c.Fail("timer.textSize", "must be a whole number above 0");
    out->textSize = size->get<int>();
    return true;
}

}  // namespace

bool LoadStaffRoomData(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/" + kFile;
    json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    Layout layout;
    Check c;
    if (!Read(doc, &layout, c)) {
        if (error) *error = path + ": " + c.fault;
        return false;
    }
    Current() = std::move(layout);
    return true;
}

void BuildStaffRoom(Scene& scene, Object* world) {
    const FurnitureCatalogue& data = FurnitureCatalogue::Get();
    const Layout& layout = Current();
    auto* mgr = scene.CreateObject("StaffRoomManager")->AddComponent<StaffRoomManager>();
    mgr->furnitureUpgrade = data.restLine;
    mgr->furniturePrice = data.restPrices;

    // Place i is the i-th child: the saved array, the building entries and the info window
    // find it by that position.
    Object* list = world->CreateChild("RestList");
    if (Object* room = world->Find(layout.room)) list->SetPosition(room->Position());
    for (const RestPlace& p : layout.places) {
        auto* sr =
            build::Sprite(list, p.name, data.restPlaceholder.spriteName, p.position, kRestOrder);
        Object* o = sr->GetObject();
        o->tag = Rest::kTag;
        auto* box = o->AddComponent<Collider2D>();
        box->size = sr->DrawSize();
        box->isTrigger = true;

        Object* panelObject = o->CreateChild("TimerPanel");
        panelObject->localPosition = {layout.timerOffset.x, layout.timerOffset.y, 0};
        auto* panel = panelObject->AddComponent<SpriteRenderer>();
        panel->sprite =
            Assets::Sprite(layout.timerSprite, (int)layout.timerSize.x, (int)layout.timerSize.y);
        panel->sortingOrder = kTimerOrder;
        Object* text = panelObject->CreateChild("TimeText");
        text->localPosition = {layout.textOffset.x, layout.textOffset.y, 0};
        text->AddComponent<SpriteRenderer>()->sortingOrder = kTimerOrder + 1;
        auto* label = text->AddComponent<WorldText>();
        label->pixelSize = layout.textSize;
        label->color = layout.textColor;
        panelObject->SetActive(false);

        auto* rest = o->AddComponent<Rest>();
        rest->restData = data.restPlaceholder;
        rest->spriteRenderer = Ref<SpriteRenderer>(sr);
        rest->timeText = Ref<WorldText>(label);
        // Its building entry (`item`) is linked by the building panel when that is built.
        mgr->reatList.push_back(Ref<Rest>(rest));
    }
}

}  // namespace pond
