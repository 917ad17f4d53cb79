#pragma once
// The fish table and the bag: the weighted draw of which fish a catch yields, the bag count
// of every fish (kept in the saved state), the counter that brings up the net-catching
// mini-game's entry, and the shower of fish that the mini-game pays out.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Routine.h"
#include "fish/FishData.h"

namespace pond {

class FishInfo : public Singleton<FishInfo> {
  public:
    // The highest catch level: a catch of level L yields one of the first L fish.
    static constexpr int kMaxCatchLevel = 11;
    static constexpr int kFishCount = 11;

    std::vector<FishData> fishList;
    std::map<std::string, int> fishCountDictionary;
    int fishGameNum = 0;
    engine::Ref<engine::Object> gameFish;

    // The roster's highest partner level, which mini-game payouts draw with. Set by the
    // partner roster when it lands; until then payouts draw at level 1.
    static inline std::function<int()> maxLevel;

    // Reads and checks `dataDir`/fish.json; on failure `error` names the file and field.
    static bool Load(const std::string& dataDir, std::string* error);
    static const std::vector<FishData>& LoadedTable();
    static const FishLayout& LoadedLayout();

    void FishCountInit();
    std::string RandomSelect(int level);
    // The walk of the draw for a given roll r in [0, TotalWeight(level)).
    std::string SelectByRoll(int level, int r) const;
    int TotalWeight(int level) const;
    void AddFishCount(const std::string& name, int num);
    void ResetFishGameNum(int beginNum);
    void RandomCreateFish(int num);
    const FishData* Find(const std::string& name) const;
    int FishGameBeginNum() const { return fishGameBeginNum; }

    void Awake() override;
    void Start() override;

  private:
    engine::Routine CreateFish(int num);
    int CatchLevel(int level) const;

    int fishGameBeginNum = 0;
    static inline std::vector<FishData> loadedTable;
    static inline FishLayout loadedLayout;
};

}  // namespace pond
