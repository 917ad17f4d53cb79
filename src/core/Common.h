#pragma once
// The rules several parts of the game share: how counters and prices are written, how a
// number is read back out of a text, which language variant of a designer record's text is
// shown, whether the pointer is over the interface, and the counting of daily tasks and
// records in the saved state.
#include <functional>
#include <string>

#include "core/Localization.h"
#include "core/Types.h"

namespace pond {

class Common {
  public:
    // Plain digits below one million (and for every negative value), then one decimal and
    // "M", from one billion one decimal and "B". Computed in single precision, so 999999999
    // shows 1000.0M; a tie of the shown digits rounds away from zero (1250000 is 1.3M).
    static std::string GetStrByIntger(int value);

    // The digits of the text read as one number; signs and separators are dropped. A text
    // with no digit, or with more than an int holds, gives 0.
    static int FilterNumbers(const std::string& value);

    // Totals stop at the ends of an int instead of wrapping.
    static int SaturatingAdd(int a, int b);
    static int SaturatingMul(int a, int b);

    // The text of the current language; languages a record has no field for show English.
    // Partner needs Name_*, Des_* and Motto_*; FurnitureData needs Name_* and Des_*.
    template <class Partner>
    static std::string PartnerName(const Partner& partner);
    template <class Partner>
    static std::string PartnerDes(const Partner& partner);
    template <class Partner>
    static std::string PartnerMotto(const Partner& partner);
    template <class FurnitureData>
    static std::string FurnitureName(const FurnitureData& data);
    template <class FurnitureData>
    static std::string FurnitureDesc(const FurnitureData& data);

    // True when the pointer is over an interface element that takes hits.
    static bool IsPointerOverUI();

    // Counts one step of today's task (device clock) up to its target. Reaching the target
    // calls onTaskTargetReached; steps past it, or after the reward was collected, change
    // nothing.
    static void AddProgress(const std::string& taskName);
    // The target of a task; 1 for a name that is not a task.
    static int TaskMaxNum(const std::string& taskName);

    // Counts one event of a record's lifetime count; when the new count is worth a hint
    // check, calls onRecordHintCheck with it.
    static void AddRecordProgress(RecordType type);
    // The same for a record that counts an amount (coins), not events.
    static void AddRecordProgress(RecordType type, int amount);
    // Whether a count is worth a hint check for that kind of record.
    static bool RecordMaxNum(RecordType type, int num);

    // Set by the screens that show the hints: the main screen's task hint, and the record
    // list's check of a count against its rows' targets.
    static inline std::function<void()> onTaskTargetReached;
    static inline std::function<void(RecordType, int)> onRecordHintCheck;

    static constexpr int kLoginTaskTarget = 1;
    static constexpr int kFishTaskTarget = 100;
    static constexpr int kRestTaskTarget = 3;
    static constexpr int kSellTaskTarget = 1;
    static constexpr int kWatchTaskTarget = 3;
};

template <class Partner>
std::string Common::PartnerName(const Partner& p) {
    switch (Localization::currentLanguage) {
        case LanguageType::Arabic:
            return p.Name_ar;
        case LanguageType::Chinese:
            return p.Name_cn;
        case LanguageType::ChineseTraditional:
            return p.Name_cntr;
        default:
            return p.Name_en;  // Indonesian and Portuguese too: no such names
    }
}

template <class Partner>
std::string Common::PartnerDes(const Partner& p) {
    switch (Localization::currentLanguage) {
        case LanguageType::Arabic:
            return p.Des_ar;
        case LanguageType::Chinese:
            return p.Des_cn;
        case LanguageType::Indonesia:
            return p.Des_id;
        case LanguageType::Portuguese:
            return p.Des_pt;
        case LanguageType::ChineseTraditional:
            return p.Des_cntr;
        default:
            return p.Des_en;
    }
}

template <class Partner>
std::string Common::PartnerMotto(const Partner& p) {
    switch (Localization::currentLanguage) {
        case LanguageType::Arabic:
            return p.Motto_ar;
        case LanguageType::Chinese:
            return p.Motto_cn;
        case LanguageType::Indonesia:
            return p.Motto_id;
        case LanguageType::Portuguese:
            return p.Motto_pt;
        case LanguageType::ChineseTraditional:
            return p.Motto_cntr;
        default:
            return p.Motto_en;
    }
}

template <class FurnitureData>
std::string Common::FurnitureName(const FurnitureData& d) {
    switch (Localization::currentLanguage) {
        case LanguageType::Arabic:
            return d.Name_ar;
        case LanguageType::Chinese:
            return d.Name_cn;
        case LanguageType::Indonesia:
            return d.Name_id;
        case LanguageType::Portuguese:
            return d.Name_pt;
        case LanguageType::ChineseTraditional:
            return d.Name_cntr;
        default:
            return d.Name_en;
    }
}

template <class FurnitureData>
std::string Common::FurnitureDesc(const FurnitureData& d) {
    switch (Localization::currentLanguage) {
        case LanguageType::Arabic:
            return d.Des_ar;
        case LanguageType::Chinese:
            return d.Des_cn;
        case LanguageType::Indonesia:
            return d.Des_id;
        case LanguageType::Portuguese:
            return d.Des_pt;
        case LanguageType::ChineseTraditional:
            return d.Des_cntr;
        default:
            return d.Des_en;
    }
}

}  // namespace pond
