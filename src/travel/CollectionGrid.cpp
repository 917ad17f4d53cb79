/*
 * Places active rows that sit directly under the content, counting only those, so hidden rows
 * leave no gaps.
 */
#include "travel/CollectionGrid.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace pond {

using namespace engine;

CollectionGrid CollectionGrid::FromLayout(const char* layout, const char* list) {
    CollectionGrid g;
    g.rowPitch = Layouts::Value(layout, list, "rowPitch");
    g.colPitch = Layouts::Value(layout, list, "colPitch");
    // At least one column, since Lay divides by it.
    g.columns = std::max(1, (int)Layouts::Value(layout, list, "columns"));
    return g;
}

void CollectionGrid::Lay(const std::vector<Ref<CollectionSelectItem>>& rows,
                         RectTransform* content) const {
    int n = 0;
    for (const auto& row : rows) {
        if (!row || !row->GetObject()->ActiveSelf()) continue;
        auto* rect = row->GetObject()->GetComponent<RectTransform>();
        if (!rect || rect->GetObject()->Parent() != content->GetObject()) continue;
        int col = n % columns, line = n / columns;
        rect->anchoredPosition = {(col - (columns - 1) / 2.0f) * colPitch, -line * rowPitch};
        ++n;
    }
    if (content) content->sizeDelta.y = ((n + columns - 1) / columns) * rowPitch;
}

}  // namespace pond
