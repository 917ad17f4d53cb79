#pragma once
// The designer's camera limits, read from data/camera.json: where each room lies in the
// world, the box the camera centre may be dragged in while it shows that room, the zoom
// limits and how far a press may travel and still count as a tap.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/scene/Math.h"

namespace pond {

// One room's place in the world and the bounds of the camera centre over it: a fixed box,
// or one that follows the zoom and keeps the view's edges inside the room's reach.
struct CameraRoom {
    RoomType room = RoomType::Pond;
    engine::Rect area;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool followsZoom = false;
    engine::Rect reach;  // world box the view may show, when followsZoom
    engine::Vec2 view;   // the camera centre when the view arrives in the room
    bool hasView = false;

    // halfView: half the view's width and height in world units.
    engine::Vec2 Clamp(engine::Vec2 centre, engine::Vec2 halfView = {}) const;
};

class CameraData {
  public:
    static inline float minDistance = 0, maxDistance = 0;  // camera size limits of the zoom
    static inline float tapMaxMove = 0;                    // pixels a tap may travel
    static inline std::vector<CameraRoom> rooms;           // one per RoomType, in its order

    // Reads and checks dataDir/camera.json; on failure names the file and the field.
    static bool Load(const std::string& dataDir, std::string* error);
    // Checks and takes a parsed document; `file` names it in the message.
    static bool Parse(const nlohmann::json& doc, const std::string& file, std::string* error);

    static const CameraRoom& Room(RoomType room);
    // The room whose area holds the point; the nearest one when none does.
    static const CameraRoom& RoomAt(engine::Vec2 world);
    // A camera centre held inside the bounds of the room it looks at.
    static engine::Vec2 ClampToRoom(engine::Vec2 centre, engine::Vec2 halfView = {});
};

}  // namespace pond
