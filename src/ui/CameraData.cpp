#include "ui/CameraData.h"

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/Canvas.h"

namespace pond {

using engine::Rect;
using engine::Vec2;
using json = nlohmann::json;

namespace {

struct Reader {
    const std::string& file;
    std::string* error;

    bool Fail(const std::string& field, const std::string& why) {
        *error = file + ": field '" + field + "' " + why;
        return false;
    }
    bool Number(const json& parent, const std::string& key, const std::string& path, float* out) {
        if (!parent.is_object() || !parent.contains(key)) return Fail(path, "is missing");
        const json& v = parent[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return Fail(path, "must be a number");
        *out = v.get<float>();
        return true;
    }
    bool Pair(const json& parent, const std::string& key, const std::string& path, Vec2* out) {
        if (!parent.is_object() || !parent.contains(key)) return Fail(path, "is missing");
        const json& v = parent[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(path, "must be two numbers [x, y]");
        *out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
};

}  // namespace

Vec2 CameraRoom::Clamp(Vec2 c, Vec2 half) const {
    if (!followsZoom) return {engine::Clamp(c.x, xMin, xMax), engine::Clamp(c.y, yMin, yMax)};
    // A view wider than the reach stays at its middle.
    auto axis = [](float v, float lo, float size, float h) {
        return h * 2 >= size ? lo + size / 2 : engine::Clamp(v, lo + h, lo + size - h);
    };
    return {axis(c.x, reach.x, reach.w, half.x), axis(c.y, reach.y, reach.h, half.y)};
}

bool CameraData::Load(const std::string& dataDir, std::string* error) {
    std::string file = dataDir + "/camera.json";
    std::ifstream in(file);
    if (!in) {
        *error = file + ": missing";
        return false;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        *error = file + ": not valid JSON";
        return false;
    }
    return Parse(doc, file, error);
}

bool CameraData::Parse(const json& doc, const std::string& file, std::string* error) {
    Reader r{file, error};
    float zMin = 0, zMax = 0, tap = 0;
    if (!doc.is_object() || !doc.contains("zoom")) return r.Fail("zoom", "is missing");
    if (!r.Number(doc["zoom"], "minDistance", "zoom.minDistance", &zMin)) return false;
    if (!r.Number(doc["zoom"], "maxDistance", "zoom.maxDistance", &zMax)) return false;
    if (zMin <= 0) return r.Fail("zoom.minDistance", "must be above 0");
    if (zMax < zMin) return r.Fail("zoom.maxDistance", "must not be below zoom.minDistance");
    if (!r.Number(doc, "tapMaxMove", "tapMaxMove", &tap)) return false;
    if (tap < 0) return r.Fail("tapMaxMove", "must not be negative");

    if (!doc.contains("rooms") || !doc["rooms"].is_object())
        return r.Fail("rooms", "must be an object");
    std::vector<CameraRoom> read;
    for (int i = 0; i < kRoomCount; ++i) {
        std::string name(RoomTypeName(RoomType(i))), base = "rooms." + name;
        if (!doc["rooms"].contains(name)) return r.Fail(base, "is missing");
        const json& j = doc["rooms"][name];
        CameraRoom room;
        room.room = RoomType(i);
        Vec2 centre, size;
        if (!r.Pair(j, "center", base + ".center", &centre)) return false;
        if (!r.Pair(j, "size", base + ".size", &size)) return false;
        if (size.x <= 0 || size.y <= 0) return r.Fail(base + ".size", "must be above 0");
        room.area = Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
        // "bounds" hold the camera centre; "reach" holds the view's edges at any zoom.
        room.followsZoom = j.is_object() && j.contains("reach");
        std::string key = room.followsZoom ? "reach" : "bounds";
        if (!j.contains(key)) return r.Fail(base + ".bounds", "is missing");
        const json& b = j[key];
        std::string bb = base + "." + key + ".";
        if (!r.Number(b, "xMin", bb + "xMin", &room.xMin) ||
            !r.Number(b, "xMax", bb + "xMax", &room.xMax) ||
            !r.Number(b, "yMin", bb + "yMin", &room.yMin) ||
            !r.Number(b, "yMax", bb + "yMax", &room.yMax))
            return false;
        if (room.xMax < room.xMin) return r.Fail(bb + "xMax", "must not be below xMin");
        if (room.yMax < room.yMin) return r.Fail(bb + "yMax", "must not be below yMin");
        room.reach = Rect{room.xMin, room.yMin, room.xMax - room.xMin, room.yMax - room.yMin};
        if (j.contains("view")) {
            if (!r.Pair(j, "view", base + ".view", &room.view)) return false;
            room.hasView = true;
        }
        read.push_back(room);
    }
    // A view held by a reach must never show another room.
    for (const auto& a : read)
        for (const auto& b : read)
            if (a.followsZoom && &a != &b && engine::Intersect(a.reach, b.area).w > 0 &&
                engine::Intersect(a.reach, b.area).h > 0)
                return r.Fail("rooms." + std::string(RoomTypeName(a.room)) + ".reach",
                              "must not reach into " + std::string(RoomTypeName(b.room)));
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
    static const CameraRoom none;
    const CameraRoom* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& r : rooms) {
        if (r.area.Contains(p)) return r;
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
    if (rooms.empty()) return centre;
    return RoomAt(centre).Clamp(centre, halfView);
}

}  // namespace pond
