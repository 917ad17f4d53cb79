#pragma once
// The owned partners, in roster order for those owned at start and in hiring order after.
// The panels read the same list object as the roster.
#include <vector>

#include "partners/Partner.h"

namespace pond {

struct FishPartners {
    std::vector<Partner*> PartnerList;
};

}  // namespace pond
