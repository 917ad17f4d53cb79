#pragma once
// The designers' cast as read from data/partners.json, with the walking speed and the
// frame rates of the partners' animations. Each game scene copies the records afresh, so
// play never changes what is read here.
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "partners/Partner.h"

namespace pond {

class PartnerTable {
  public:
    struct Animation {
        float speed = 1;  // walking, world units a second
        float walkFps = 6;
        float waitFps = 2;
        float catchFps = 4;
    };

    // Reads and checks `<dataDir>/partners.json`; on a fault names the file and the field.
    static bool Load(const std::string& dataDir, std::string* error);
    static const std::vector<Partner>& All() { return records(); }
    static const Animation& Anim() { return animation(); }
    // Replaces the cast (tests).
    static void Set(std::vector<Partner> cast) { Set(std::move(cast), Animation()); }
    static void Set(std::vector<Partner> cast, Animation anim);

    // Where a partner sent to a seat appears, by the seat's place in the line; the first
    // also serves any seat beyond the list.
    static const std::vector<engine::Vec2>& Starts() { return starts(); }

    // The frame pictures every partner's folder must hold.
    static const std::vector<std::string>& FrameNames();

  private:
    static std::vector<Partner>& records();
    static Animation& animation();
    static std::vector<engine::Vec2>& starts();
};

}  // namespace pond
