#pragma once
// The record tab of the task and record window.
#include "core/Singleton.h"

namespace pond {

class UIRecordPanel : public Singleton<UIRecordPanel> {
  public:
    // Shows the tab with every row judged afresh.
    void Active();
    void UnActive();
};

}  // namespace pond
