/*
 * Turns the camera document into limits shared through static fields, then answers which room a
 * point belongs to and where the camera centre may stand there. Parse reads into locals and
 * assigns the shared fields only after the last check, so a rejected document leaves the earlier
 * limits in force. The room queries hand out references into the shared list, so none may be kept
 * across a later successful load.
 */
#include "ui/CameraData.h"

#include <cmath>
#include <limits>

#include "core/DataFile.h"
#include "engine/ui/Canvas.h"

namespace pond {

using engine::Rect;
using engine::Vec2;
using json = nlohmann::json;

Vec2 CameraRoom::Clamp(Vec2 c, Vec2 half) const {
    if (!followsZoom) return {engine::Clamp(c.x, xMin, xMax), engine::Clamp(c.y, yMin, yMax)};
    // A view wider than the reach stays at its middle.
    auto axis = [](float v, float lo, float size, float h) {
        // With lo -10 and size 20, a half view of 4 lets the centre run from -6 to 6. A half view
        // of 12 would put the lower limit at 2 and the upper at -2, so the centre is pinned to 0
        // instead.
        return h * 2 >= size ? lo + size / 2 : engine::Clamp(v, lo + h, lo + size - h);
    };
    return {axis(c.x, reach.x, reach.w, half.x), axis(c.y, reach.y, reach.h, half.y)};
}

bool CameraData::Load(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + "/camera.json");
    json doc;
    if (!r.Open(&doc)) {
        *error = r.Error();
        return false;
    }
    return Parse(doc, r.File(), error);
}

bool CameraData::Parse(const json& doc, const std::string& file, std::string* error) {
    DataReader r(file);
    auto fail = [&] {
        *error = r.Error();
        return false;
    };
    // Camera sizes and pixel distances: positive and far below anything drawn.
    constexpr DataRange size{0, 1000, true};
    float zMin = 0, zMax = 0, tap = 0;
    const json* zoom = r.Object(doc, "", "zoom");
    if (!zoom || !r.Number(*zoom, "zoom", "minDistance", &zMin, size) ||
        !r.Number(*zoom, "zoom", "maxDistance", &zMax, size))
        return fail();
    if (zMax < zMin) {
        r.Fail("zoom.maxDistance", "must not be below zoom.minDistance");
        return fail();
    }
    if (!r.Number(doc, "", "tapMaxMove", &tap, {0, 10000})) return fail();

    const json* roomsDoc = r.Object(doc, "", "rooms");
    if (!roomsDoc) return fail();
    std::vector<CameraRoom> read;
    for (int i = 0; i < kRoomCount; ++i) {
        std::string name(RoomTypeName(RoomType(i))), base = "rooms." + name;
        const json* j = r.Object(*roomsDoc, "rooms", name);
        // One missing room type rejects the whole document.
        if (!j) return fail();
        CameraRoom room;
        room.room = RoomType(i);
        Vec2 centre, extent;
        if (!r.Point(*j, base, "center", &centre) ||
            !r.Point(*j, base, "size", &extent, {0, 1000, true}))
            return fail();
        // The rectangle starts at its low corner: centre (5, 2) with size (4, 6) becomes x 3, y
        // -1, w 4, h 6.
        room.area = Rect{centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
        // "bounds" hold the camera centre; "reach" holds the view's edges at any zoom.
        room.followsZoom = j->contains("reach");
        // When both keys are present, "reach" wins and "bounds" is not read.
        std::string key = room.followsZoom ? "reach" : "bounds";
        const json* b = r.Object(*j, base, key);
        std::string bb = base + "." + key;
        if (!b || !r.Number(*b, bb, "xMin", &room.xMin, kWorldSpan) ||
            !r.Number(*b, bb, "xMax", &room.xMax, kWorldSpan) ||
            !r.Number(*b, bb, "yMin", &room.yMin, kWorldSpan) ||
            !r.Number(*b, bb, "yMax", &room.yMax, kWorldSpan))
            return fail();
        if (room.xMax < room.xMin) r.Fail(bb + ".xMax", "must not be below xMin");
        if (room.yMax < room.yMin) r.Fail(bb + ".yMax", "must not be below yMin");
        if (r.Failed()) return fail();
        room.reach = Rect{room.xMin, room.yMin, room.xMax - room.xMin, room.yMax - room.yMin};
        if (j->contains("view")) {
            if (!r.Point(*j, base, "view", &room.view)) return fail();
            room.hasView = true;
        }
        read.push_back(room);
    }
    // A view held by a reach must never show another room.
    for (const auto& a : read)
        for (const auto& b : read)
            if (a.followsZoom && &a != &b && engine::Intersect(a.reach, b.area).w > 0 &&
                engine::Intersect(a.reach, b.area).h > 0) {
                // Both sides of the overlap must be positive, so rooms that merely share an edge
                // pass.
                r.Fail("rooms." + std::string(RoomTypeName(a.room)) + ".reach",
                       "must not reach into " + std::string(RoomTypeName(b.room)));
                return fail();
            }
    minDistance = zMin;
    maxDistance = zMax;
    tapMaxMove = tap;
    rooms = std::move(read);
    return true;
}

const CameraRoom& CameraData::Room(RoomType room) {
    static const CameraRoom none;
    for (const auto& r : rooms)
        if (r.room == room) return r;
    return none;
}

const CameraRoom& CameraData::RoomAt(Vec2 p) {
    // The fallback is a default room: type Pond, with all bounds zero.
    static const CameraRoom none;
    const CameraRoom* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& r : rooms) {
        if (r.area.Contains(p)) return r;
        // Outside every area, rooms compete by the distance to the closest point of their
        // rectangle: for an area spanning x 0 to 10, a point at x 12 on the same height is 2 away.
        // A tie keeps the earlier room.
        Vec2 nearest{engine::Clamp(p.x, r.area.x, r.area.x + r.area.w),
                     engine::Clamp(p.y, r.area.y, r.area.y + r.area.h)};
        float d = Vec2::Distance(p, nearest);
        if (d < bestDist) {
            bestDist = d;
            best = &r;
        }
    }
    return best ? *best : none;
}

Vec2 CameraData::ClampToRoom(Vec2 centre, Vec2 halfView) {
    // The fallback room's zero bounds would pull the centre to the origin.
    if (rooms.empty()) return centre;
    return RoomAt(centre).Clamp(centre, halfView);
}

}  // namespace pond
