#pragma once
// A headless game on the repository's data and assets at 540x960, saving to `save`.
#include <string>

#include "app/Options.h"

inline pond::Options HeadlessOptions(const std::string& save) {
    pond::Options o;
    o.headless = true;
    o.savePath = save;
    o.dataDir = std::string(POND_SOURCE_DIR) + "/data";
    o.assetDir = std::string(POND_SOURCE_DIR) + "/assets";
    o.screenW = 540;
    o.screenH = 960;
    return o;
}
