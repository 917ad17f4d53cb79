#pragma once
// What the world asks of the interface above it, sent on the event bus: the main screen,
// the camera and the panel registry listen, so no subsystem includes them.
#include <string>

#include "core/EventManager.h"
#include "core/Types.h"
#include "engine/scene/Math.h"

namespace engine {
class Component;
}
namespace pond {
struct Partner;
}

namespace Tool {

// A floating tip of the main screen, by name.
struct ShowTipsEvent {
    std::string name;
};
// The quick pick-up ran: the main screen counts it down.
struct QuicklyPickEvent {};
// Back to the middle of the pond.
struct MoveToMidEvent {};
// The camera glides to a point of the pond, or back to where its last move started.
struct MoveCamToBuildEvent {
    engine::Vec3 position;
};
struct ResetCamPosEvent {};
// The partner picker opens for a place: a seat or a rest place, as the type says.
struct OpenSelectPartnerEvent {
    engine::Component* place = nullptr;
    pond::SelectedType type{};
};
// The main screen's task hint (isTask) or record hint, with the menu hint that holds it.
struct TaskOrRecordTipsEvent {
    bool isTask = true;
};
struct HideTaskOrRecordTipsEvent {
    bool isTask = true;
};
// The menu hint stays only while a task or record hint is shown.
struct IsShowOutTipsEvent {};

// A step of the tutorial was taken, by name ("Hire", "SelectSeat", "Buy", ...).
struct GuideStepEvent {
    std::string name;
};
// The lucky-draw hire panel opens.
struct OpenGachaEvent {};
// One player action counted towards the interstitial pacing.
struct AddNumEvent {};
// A window below the ad service asks for a rewarded ad of a purpose.
struct ShowRewardAdEvent {
    pond::AdType type{};
};
// A cloud puffs at a world point: the small one when a place changes, the large one when
// something is built.
struct PlayCloudEvent {
    engine::Vec3 position;
    bool small = true;
};
// Coins (type 0) or tickets (type 1) fly from one screen pixel point to another (x from the
// left, y from the bottom) in `count` batches.
struct CoinFlightEvent {
    int type = 0;
    engine::Vec3 source, target;
    int count = 10;
};
// A free partner was picked for a trip: the travel set-up window opens for them.
struct OpenTravelingPanelEvent {
    pond::Partner* partner = nullptr;
};
// The tutorial starts, while it is not complete.
struct OpenGuideEvent {};

// A place of the collection room asks for its window: the item picker once it is bought,
// its unlock window before.
struct OpenCollectionEvent {
    bool unlocked = true;
};

// A full-screen ad opens (paused) or closes: the music and the effects wait for it.
struct AdAudioEvent {
    bool paused = true;
};
// A partner's info window opens, for the partner of that English name; a row of the
// partner panel comes along so the panel can move it when the partner's status changes.
struct OpenPartnerInfoEvent {
    std::string name;
    engine::Component* row = nullptr;
};

}  // namespace Tool
