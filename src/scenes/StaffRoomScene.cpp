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

bool Read(const json& doc, Layout* out, DataReader& c) {
    if (!c.Text(doc, "", "room", &out->room)) return false;
    const json* places = c.List(doc, "", "places", SaveKeys::RestCount);
    if (!places) return false;
    std::set<std::string> names;
    for (size_t i = 0; i < places->size(); ++i) {
        std::string at = DataReader::At("places", i);
        RestPlace p;
        if (!c.Text((*places)[i], at, "name", &p.name) ||
            !c.Point((*places)[i], at, "position", &p.position))
            return false;
        // Names are saved-state stems and driver paths: one place, one name.
        if (!names.insert(p.name).second)
            return c.Fail(at + ".name", "'" + p.name + "' is used twice");
        out->places.push_back(p);
    }
    const json* timer = c.Object(doc, "", "timer");
    // The panel is drawn at this many pixels: from one to a large screen's width.
    constexpr DataRange pixels{1, 4096};
    return timer && c.Picture(*timer, "timer", "sprite", &out->timerSprite) &&
           c.Point(*timer, "timer", "size", &out->timerSize, pixels) &&
           c.Point(*timer, "timer", "offset", &out->timerOffset) &&
           c.Point(*timer, "timer", "textOffset", &out->textOffset) &&
           c.Colour(*timer, "timer", "textColor", &out->textColor) &&
           c.Whole(*timer, "timer", "textSize", &out->textSize, 1, 512);
}

}  // namespace

bool LoadStaffRoomData(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + "/" + kFile);
    json doc;
    Layout layout;
    if (!r.Open(&doc) || !Read(doc, &layout, r)) {
        if (error) *error = r.Error();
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
