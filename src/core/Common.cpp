/*
 * Writes amounts in short form, reads digits out of text, adds and multiplies without wrapping,
 * and keeps the task and record counts in SaveValues. Both kinds of counting take the same path:
 * build a key, read the old count, raise it, store it, then call a hook if one is set. Storing
 * comes first, so a hook that reads the count finds the new one. With no hook set, counting still
 * works.
 */
#include "core/Common.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/ui/UIEventSystem.h"

namespace pond {

namespace {

// x (positive) with one decimal: the float's shortest exact-round-trip digits, rounded at
// the second decimal half away from zero, so the figure matches what the digits say.
std::string OneDecimal(float x) {
    char buf[64];
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (err != std::errc()) return "0.0";
    std::string_view digits(buf, size_t(end - buf));
    size_t point = digits.find('.');
    // With no point, find gives npos and substr takes the whole text, so "1000" becomes 10000
    // tenths and is shown as "1000.0".
    std::string_view whole = digits.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? "" : digits.substr(point + 1);
    int64_t tenths = 0;
    for (char c : whole) tenths = tenths * 10 + (c - '0');
    tenths = tenths * 10 + (frac.size() > 0 ? frac[0] - '0' : 0);
    // Working in whole tenths lets a carry pass into the units: "1.25" gives 12, then 13, shown as
    // "1.3", and "9.96" gives 99, then 100, shown as "10.0".
    if (frac.size() > 1 && frac[1] >= '5') ++tenths;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

int PlusOne(int n) {
    return n == INT_MAX ? n : n + 1;
}

}  // namespace

int Common::SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int Common::SaturatingMul(int a, int b) {
    int product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // An overflowing product has no zero factor, so unlike signs mean it ran below the range and
    // like signs above it.
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

std::string Common::GetStrByIntger(int value) {
    float f = float(value);
    if (value >= 1000000 && value <= 999999999) return OneDecimal(f / 1000.f / 1000.f) + "M";
    if (value >= 1000000000) return OneDecimal(f / 1000.f / 1000.f / 1000.f) + "B";
    return std::to_string(value);
}

int Common::FilterNumbers(const std::string& value) {
    // Every digit joins one number, so "1,250" gives 1250 but "1.3M" gives 13: short forms from
    // GetStrByIntger do not read back.
    std::string digits;
    for (char c : value)
        if (c >= '0' && c <= '9') digits += c;
    int n = 0;
    auto read = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || read.ec != std::errc()) return 0;
    return n;
}

bool Common::IsPointerOverUI() {
    return engine::UIEventSystem::IsPointerOverUI();
}

void Common::AddProgress(const std::string& taskName) {
    std::string key = SaveKeys::DayKey(taskName, engine::Clocks::Device().Now());
    int target = TaskMaxNum(taskName);
    int n = PlusOne(SaveValues::GetInt(key, 0));
    // Past the target nothing is stored, so the count rests there and the hook's equality test
    // cannot match again. With a target of 3, a stored 2 becomes 3 and calls the hook; the next
    // step makes 4 and is dropped.
    if (n <= target) SaveValues::SetInt(key, n);
    if (n == target && onTaskTargetReached) onTaskTargetReached();
}

int Common::TaskMaxNum(const std::string& taskName) {
    if (taskName == SaveKeys::LoginTask) return kLoginTaskTarget;
    if (taskName == SaveKeys::FishTask) return kFishTaskTarget;
    if (taskName == SaveKeys::RestTask) return kRestTaskTarget;
    if (taskName == SaveKeys::SellTask) return kSellTaskTarget;
    if (taskName == SaveKeys::WatchTask) return kWatchTaskTarget;
    return 1;
}

void Common::AddRecordProgress(RecordType type) {
    AddRecordProgress(type, 1);
}

void Common::AddRecordProgress(RecordType type, int amount) {
    std::string key = SaveKeys::RecordCount(type);
    // A type without a key is not counted, and refusing zero or negative amounts means a count
    // never goes down.
    if (key.empty() || amount <= 0) return;
    int n = SaturatingAdd(SaveValues::GetInt(key, 0), amount);
    SaveValues::SetInt(key, n);
    if (RecordMaxNum(type, n) && onRecordHintCheck) onRecordHintCheck(type, n);
}

bool Common::RecordMaxNum(RecordType type, int num) {
    switch (type) {
        case RecordType::SignInRecord:
            return num > 1;
        case RecordType::SeatRecord:
            return num < 13;
        case RecordType::RestRecord:
            return num < 5;
        case RecordType::PartnerRecord:
            return num <= 20;
        case RecordType::FishRecord:
            // Fish counts must hit a milestone exactly: 300 asks for a check, 301 does not.
            return num == 300 || num == 500 || num == 1000 || num == 3000 || num == 5000;
        case RecordType::UpgradeRecord:
            return num <= 200;
        case RecordType::TravelRecord:
            return num <= 500;
        case RecordType::CollectionRecord:
            return num > 9;
        case RecordType::TigerFishRecord:
            return num > 0;
        case RecordType::OsteoglossidRecord:
            return num > 0;
        case RecordType::TradeRecord:
            return num > 10000000;
    }
    // Reached only by a value that has no case above; it asks for no check.
    return false;
}

}  // namespace pond
