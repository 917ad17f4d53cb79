#pragma once
// The designers' cast as read from data/partners.json, with the walking speed and the
// frame rates of the partners' animations. Each game scene copies the records afresh, so
// play never changes what is read here.
#include <string>
#include <vector>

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

    // The frame pictures every partner's folder must hold.
    static const std::vector<std::string>& FrameNames();

  private:
    static std::vector<Partner>& records();
    static Animation& animation();
};

}  // namespace pond
