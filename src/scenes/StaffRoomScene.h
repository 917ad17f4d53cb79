#pragma once
// The staff room's part of the game scene: the rest manager and the 4 rest places, laid out
// by data/staffroom.json around the staff room object of the world.
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

// Reads and checks <dataDir>/staffroom.json; on failure `error` names the file and field.
bool LoadStaffRoomData(const std::string& dataDir, std::string* error);

// Needs the facilities' catalogue and the staff room layout loaded. The places stand around
// the world's child named by the layout's "room" (the world origin when it has none).
void BuildStaffRoom(engine::Scene& scene, engine::Object* world);

}  // namespace pond
