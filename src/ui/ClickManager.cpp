/*
 * Follows a press over several frames and turns it into a call chosen by tag. Update arms on a
 * press off the interface, disarms on travel or a second finger, and on release passes the object
 * under the press point to ControlByTag. The table filled in the constructor is asked first; a tag
 * whose entry there is empty falls through to TapHandlers.
 */
#include "ui/ClickManager.h"

#include "core/TapHandlers.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "ui/RoomPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"
#include "ui/WorldPointer.h"

namespace pond {

using namespace engine;

ClickManager::ClickManager() {
    // The interface's own tags. The world's subsystems register theirs (TapHandlers); a
    // tag whose class is not in the game yet is known here and a tap on it does nothing.
    table = {
        {"Travel", {}},      // UIMrg::OpenSelectPartnerPanel(SelectedType::Travel) (panel registry)
        {"Collection", {}},  // Collection::Selected() of the object (collection room)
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
        {"Hire",
         [](Object*) {
             if (auto* m = UIMrg::Instance()) m->OpenGacha();
         }},
        {"Collector", {}},  // Collector::Selected() of the object (collector trade)
    };
}

void ClickManager::ControlByTag(Object* o) {
    if (!o) return;
    for (const auto& e : table)
        if (e.tag == o->tag && e.call) {
            e.call(o);
            return;
        }
    if (const Handler* h = TapHandlers::Find(o->tag)) (*h)(o);
}

void ClickManager::SetHandler(const std::string& tag, Handler handler) {
    for (auto& e : table)
        if (e.tag == tag) {
            // Replacing in place keeps the tag to one entry. Setting an empty handler hands the
            // tag over to TapHandlers.
            e.call = std::move(handler);
            return;
        }
    table.push_back({tag, std::move(handler)});
}

bool ClickManager::Handles(const std::string& tag) const {
    for (const auto& e : table)
        if (e.tag == tag && e.call) return true;
    return TapHandlers::Find(tag) != nullptr;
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
    // A tag that TapHandlers puts first wins over colliders lying above it; the front hit counts
    // only when no such tag is among the hits.
    for (Collider2D* c : hits)
        if (TapHandlers::IsFirst(c->GetObject()->tag)) return c->GetObject();
    return hits.front()->GetObject();
}

void ClickManager::Update() {
    if (WorldPointer::Down()) {
        // Decided anew at each press, so a press on the interface also clears one still armed.
        pressing = !WorldPointer::OverUI();
        pressAt = WorldPointer::Position();
    }
    if (!pressing) return;
    // A second finger makes it a zoom; travel makes it a drag.
    if (Input::touchCount() > 1 || Vec2::Distance(WorldPointer::Position(), pressAt) > tapMaxMove) {
        // The press stays cancelled even if the pointer comes back. With a limit of 12, a travel
        // of exactly 12 still taps.
        pressing = false;
        return;
    }
    if (!WorldPointer::Up()) return;
    pressing = false;
    // A press that began on the world but is let go over the interface is dropped.
    if (WorldPointer::OverUI()) return;
    // The press point is used, not the release point, so the small travel allowed cannot change
    // the target.
    ControlByTag(ObjectAt(pressAt));
}

}  // namespace pond
