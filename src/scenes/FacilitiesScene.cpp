#include "scenes/Subsystems.h"

namespace pond {

bool LoadFacilitiesData(const std::string&, std::string*) { return true; }

void BuildFacilities(engine::Scene&, engine::Object*, engine::Object*) {}

}  // namespace pond
