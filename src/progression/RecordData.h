#pragma once
// One record's ladder and where the player stands on it; saved as JSON under the row's
// name followed by "Data".
#include <string>
#include <vector>

#include "core/Types.h"

namespace pond {

struct RecordData {
    int num = 0;  // index in the manager's list
    RecordType recordType = RecordType::SignInRecord;
    int nowProgress = 0;
    std::vector<int> maxProgressList;
    std::vector<int> rewardCoinList;
    int curLevel = 0;
    TaskStatus status = TaskStatus::Uncompleted;

    int LevelCount() const { return (int)maxProgressList.size(); }
    // One object, members in field order, enums as their numbers.
    std::string ToJson() const;
    // Overwrites every member the text names; false (and nothing changed) when it does not
    // read as a record.
    bool FromJson(const std::string& text);
};

}  // namespace pond
