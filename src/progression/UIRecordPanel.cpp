/*
 * Shows and hides the record tab; opening it judges the button of each active row and then
 * restacks the rows, if a RecordManager exists.
 */
#include "progression/UIRecordPanel.h"

#include "progression/RecordManager.h"

namespace pond {

void UIRecordPanel::Active() {
    GetObject()->SetActive(true);
    if (RecordManager* m = RecordManager::Instance()) {
        for (auto& row : m->recordList)
            if (row && row->GetObject()->ActiveSelf()) row->JudgeRewardBtn();
        m->LayoutRows();
    }
}

void UIRecordPanel::UnActive() {
    GetObject()->SetActive(false);
}

}  // namespace pond
