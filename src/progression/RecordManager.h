#pragma once
// The record list's rows, their start-up and the record hint of the main screen.
#include <vector>

#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "progression/Record.h"

namespace pond {

class RecordManager : public Singleton<RecordManager> {
  public:
    // Its nodes in the record tab of data/ui/UITaskRecordPanel.json.
    static const engine::LayoutBinding<RecordManager>& Binding();

    std::vector<engine::Ref<Record>> recordList;
    // Where the shown rows are stacked, top down, one rowPitch apart.
    engine::Ref<engine::RectTransform> content;
    float rowPitch = 200;

    // A new count of a kind of record: the hint when a waiting row's target is reached.
    void ShowTipsByMax(RecordType type, int num);
    // The record hint, from the rows that wait.
    void VerRecord();
    void CompleteRecord(int index);
    // Shows the rows collected in this run as complete and judges the others.
    void InitList();
    // Stacks the shown rows in sibling order.
    void LayoutRows();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<int> collected;  // per row: 1 once collected in this run
};

}  // namespace pond
