#pragma once
// One collection item: a food or a memento a partner brings home from a trip, shown on a
// place of the collection room and bought by the collector.
#include <string>

#include "core/Types.h"

namespace pond {

struct CollectionInfo {
    // Its identifier: the key of its stock count, the name of its rows and of the pool
    // entries, and the text a place that shows it stores.
    std::string Name_en;
    std::string Name_cn, Name_ar;        // carried, not shown
    std::string des_en, des_cn, des_ar;  // carried, not shown
    std::string Icon;                    // its picture on places and in the windows
    int Price = 0;                       // what the collector pays for it
    int probability = 0;                 // carried, not read
    CollectionType collectionType = CollectionType::Food;  // the kind of place it stands on
};

}  // namespace pond
