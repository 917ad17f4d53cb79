#pragma once
// The ad unit identifiers the ad service asks the network for, read from data/ads.json at
// start, so a build can point at another account without a change of code.
#include <string>

namespace pond {

struct AdUnits {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
    // How the simulated network behaves in a window: the share of loads that fail, and
    // how long a load takes. Headless runs fail only when the driver says so.
    double failChance = 0.1;
    double loadSeconds = 1.5;
};

class AdSettings {
  public:
    // Reads dataDir/ads.json; false with one message naming the file and the field.
    static bool Load(const std::string& dataDir, std::string* error);
    static const AdUnits& Units() { return units; }

  private:
    static inline AdUnits units;
};

}  // namespace pond
