#include "ui/ClickManager.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "facilities/Furniture.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "fish/Drop.h"
#include "partners/PartnerControl.h"
#include "ui/RoomPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"
#include "ui/WorldPointer.h"

namespace pond {

using namespace engine;

ClickManager::ClickManager() {
    // Each tag's call arrives with the class that answers it; until then the tag is known
    // and a tap on it does nothing.
    table = {
        {"Partner",
         [](Object* o) {
             if (auto* c = o->GetComponent<PartnerControl>()) c->Selected();
         }},
        {"Travel", {}},  // UIMrg::OpenSelectPartnerPanel(SelectedType::Travel) (panel registry)
        {Drop::kTag,
         [](Object* o) {
             if (auto* d = o->GetComponent<Drop>()) d->Selected();
         }},
        {"Collection", {}},  // Collection::Selected() of the object (collection room)
        {"Rest",
         [](Object* o) {
             if (auto* r = o->GetComponent<Rest>()) r->Selected();
         }},
        {"CollectionRoom",
         [](Object*) {
             if (auto* r = UIMrg::Instance() ? UIMrg::Instance()->RoomPanel() : nullptr)
                 r->MoveToRoom(RoomType::Collection);
         }},
        {"FishGame",
         [](Object*) {
             if (auto* m = UIMain::Instance()) m->OpenFishGame();
         }},
        {"Income",
         [](Object*) {
             if (auto* m = UIMain::Instance()) m->OpenDoublePanel();
         }},
        {"Bag",
         [](Object*) {
             if (auto* m = UIMain::Instance()) m->OpenBagPanel();
         }},
        {"StaffRoom",
         [](Object*) {
             if (auto* r = UIMrg::Instance() ? UIMrg::Instance()->RoomPanel() : nullptr)
                 r->MoveToRoom(RoomType::StaffRoom);
         }},
        {"Hire", {}},       // UIMrg::OpenGacha() (panel registry)
        {"Collector", {}},  // Collector::Selected() of the object (collector trade)
        {"Seat",
         [](Object* o) {
             if (auto* seat = o->GetComponent<Seat>()) seat->Selected();
         }},
        {"Furniture",
         [](Object* o) {
             if (auto* f = o->GetComponent<Furniture>()) f->Selected();
         }},
    };
}

void ClickManager::ControlByTag(Object* o) {
    if (!o) return;
    for (const auto& e : table)
        if (e.tag == o->tag) {
            if (e.call) e.call(o);
            return;
        }
}

void ClickManager::SetHandler(const std::string& tag, Handler handler) {
    for (auto& e : table)
        if (e.tag == tag) {
            e.call = std::move(handler);
            return;
        }
    table.push_back({tag, std::move(handler)});
}

bool ClickManager::Handles(const std::string& tag) const {
    for (const auto& e : table)
        if (e.tag == tag) return (bool)e.call;
    return false;
}

Camera* ClickManager::Cam() const {
    if (Camera* c = mainCam.get()) return c;
    if (Camera* c = GetObject()->GetComponent<Camera>()) return c;
    return Camera::main();
}

Object* ClickManager::ObjectAt(Vec2 screen) const {
    Camera* cam = Cam();
    Scene* scene = GetObject()->GetScene();
    if (!cam || !scene) return nullptr;
    Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto hits = Physics2D::OverlapPointAll(*scene, world.xy());
    if (hits.empty()) return nullptr;
    // A drop lying on a partner or a seat is what the player reaches for.
    for (Collider2D* c : hits)
        if (c->GetObject()->tag == Drop::kTag) return c->GetObject();
    return hits.front()->GetObject();
}

void ClickManager::Update() {
    if (WorldPointer::Down()) {
        pressing = !WorldPointer::OverUI();
        pressAt = WorldPointer::Position();
    }
    if (!pressing) return;
    // A second finger makes it a zoom; travel makes it a drag.
    if (Input::touchCount() > 1 || Vec2::Distance(WorldPointer::Position(), pressAt) > tapMaxMove) {
        pressing = false;
        return;
    }
    if (!WorldPointer::Up()) return;
    pressing = false;
    if (WorldPointer::OverUI()) return;
    ControlByTag(ObjectAt(pressAt));
}

}  // namespace pond
