#include "travel/CollectionStock.h"

#include <algorithm>

#include "core/Common.h"
#include "core/SaveValues.h"

namespace pond::CollectionStock {

int Count(const std::string& name) {
    // A damaged negative count reads as none, so what is added to it is kept.
    return std::max(0, SaveValues::GetInt(name, 0));
}

void Add(const std::string& name, int delta) {
    Set(name, Common::SaturatingAdd(Count(name), delta));
}

void Set(const std::string& name, int count) {
    SaveValues::SetInt(name, std::max(0, count));
}

}  // namespace pond::CollectionStock
