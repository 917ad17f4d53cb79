#pragma once
// Lays the shown rows of an item list out in a grid of cards, top down, and sizes the list's
// content to them.
#include <vector>

#include "engine/ui/RectTransform.h"
#include "travel/CollectionSelectItem.h"

namespace pond {

struct CollectionGrid {
    float rowPitch = 300, colPitch = 250;
    int columns = 3;

    // Reads the pitches and columns from the list node's values.
    static CollectionGrid FromLayout(const char* layout, const char* list);
    void Lay(const std::vector<engine::Ref<CollectionSelectItem>>& rows,
             engine::RectTransform* content) const;
};

}  // namespace pond
