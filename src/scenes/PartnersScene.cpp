#include "scenes/Subsystems.h"

namespace pond {

bool LoadPartnersData(const std::string&, std::string*) { return true; }

void BuildPartners(engine::Scene&, engine::Object*, engine::Object*) {}

}  // namespace pond
