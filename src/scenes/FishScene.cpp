#include "scenes/Subsystems.h"

namespace pond {

bool LoadFishData(const std::string&, std::string*) { return true; }

void BuildFish(engine::Scene&, engine::Object*, engine::Object*) {}

}  // namespace pond
