#pragma once
// The designer data of the daily tasks, the record ladders and the sign-in slots, read
// from data/progression.json.
#include <string>
#include <vector>

#include "core/Types.h"

namespace pond {

struct TaskReward {
    std::string name;  // also the day word of its progress key
    bool isCoin = true;
    int rewardCoin = 0;
};

struct RecordLadder {
    RecordType recordType = RecordType::SignInRecord;
    bool isCoin = true;
    std::vector<int> maxProgressList;  // ascending
    std::vector<int> rewardCoinList;   // one per level
};

struct SignInReward {
    bool isCoin = true;
    int rewardCoin = 0;
};

struct ProgressionData {
    static constexpr int kSignInSlots = 7;

    std::vector<TaskReward> tasks;  // in list order
    std::vector<RecordLadder> records;
    std::vector<SignInReward> signIn;  // day 1 to day 7

    // Reads and checks the file; the error names the file and the field.
    static bool Load(const std::string& dataDir, std::string* error);
    static const ProgressionData& Loaded();
    // Installs a table directly (tests).
    static void Set(ProgressionData data);
};

}  // namespace pond
