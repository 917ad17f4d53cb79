/*
 * Converts between a count of seconds since 1970 and calendar fields or text. FromCivil turns
 * fields into a day number plus the seconds of the day, and Split reverses it for the getters and
 * the formatters. The parsers walk the text with a shared position, check the fields with IsValid
 * and only then call FromCivil, because FromCivil would carry a date such as February 30 over into
 * March.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kDay = 86400;

// Rounds down where plain division rounds towards zero, which moments before 1970 need: -1 / 86400
// is 0, but this gives -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to y-m-d, for m in 1..12 (Hinnant's civil calendar algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day falls at the very end.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Gives the day within the March-based year, from 0: March 1 is 0 and February 1 is 337.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 2000-03-01, era is 5 and doe is 0, giving 730485 -
    // 719468 = 11017.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 0 has doe 135080, so (135080 - 92 + 3 -
    // 0) / 365 gives year 369 of era 4, and the lines below reach January 1, 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Reads a number of minDigits..maxDigits digits at text[pos], moving pos past it.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    // Digits beyond maxDigits stay unread, so a five-digit year fails at the caller's next check.
    // The limit, 4 at most here, also keeps value from overflowing.
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    out = value;
    return n >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Parses "M/d/yyyy" at the start of text; pos ends after the year.
bool ReadShortDate(std::string_view text, size_t& pos, int& y, int& m, int& d) {
    return ReadNumber(text, pos, 1, 2, m) && Expect(text, pos, '/') &&
           ReadNumber(text, pos, 1, 2, d) && Expect(text, pos, '/') &&
           ReadNumber(text, pos, 4, 4, y);
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    int64_t y = year + FloorDiv(month - 1, 12);
    // Brings the month into 1..12, as DaysFromCivil requires: month 13 becomes 1 with the year
    // raised by one, month 0 becomes 12 of the year before.
    int m = static_cast<int>(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
    // The day is added to the first of the month, so day 0 or 32 simply runs into the neighbouring
    // month.
    int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    return DateTime(days * kDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month outside 1..12 also keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

DateTime::Civil DateTime::Split() const {
    int64_t days = FloorDiv(seconds_, kDay);
    // Never negative, since days is rounded down: -1 second is day -1 with 86399 left, or
    // 1969-12-31 23:59:59.
    int64_t rest = seconds_ - days * kDay;
    int64_t y;
    int m, d;
    CivilFromDays(days, y, m, d);
    return {static_cast<int>(y),
            m,
            d,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

int DateTime::Year() const {
    return Split().year;
}
int DateTime::Month() const {
    return Split().month;
}
int DateTime::Day() const {
    return Split().day;
}
int DateTime::Hour() const {
    return Split().hour;
}
int DateTime::Minute() const {
    return Split().minute;
}
int DateTime::Second() const {
    return Split().second;
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    int64_t days = FloorDiv(seconds_, kDay);
    // The remainder lies in -6..6; adding 11 (4 for Thursday plus 7) makes it positive. Day 0
    // gives 4, and day -1 gives 3, a Wednesday.
    return static_cast<int>((days % 7 + 11) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(seconds_, kDay) * kDay);
}

std::string DateTime::ToText() const {
    // One Split serves all the fields, while each getter such as Year() repeats the whole
    // conversion.
    Civil c = Split();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                  c.minute, c.second);
    return buf;
}

std::string DateTime::ToShortDate() const {
    Civil c = Split();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.month, c.day, c.year);
    return buf;
}

std::string DateTime::ToIso() const {
    Civil c = Split();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

std::optional<DateTime> DateTime::ParseShortDate(std::string_view text) {
    size_t pos = 0;
    int y, m, d;
    // ReadShortDate must be tested first, as y, m and d are unset until it succeeds.
    if (!ReadShortDate(text, pos, y, m, d) || pos != text.size() || !IsValid(y, m, d))
        return std::nullopt;
    return FromCivil(y, m, d);
}

std::optional<DateTime> DateTime::ParseText(std::string_view text) {
    size_t pos = 0;
    int y, m, d, h = 0, mi = 0, s = 0;
    if (!ReadShortDate(text, pos, y, m, d)) return std::nullopt;
    // Text that ends after the year keeps the zero time. Otherwise a full time must follow, so
    // "1/2/2021 5:07:09" passes and "1/2/2021 5:07" does not.
    if (pos != text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, h) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 2, 2, mi) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 2, 2, s) || pos != text.size())
            return std::nullopt;
    }
    if (!IsValid(y, m, d, h, mi, s)) return std::nullopt;
    return FromCivil(y, m, d, h, mi, s);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int y, m, d, h, mi, s;
    // Every field has a fixed width and the text must end after the seconds, so a fraction or zone
    // suffix is refused.
    if (!ReadNumber(text, pos, 4, 4, y) || !Expect(text, pos, '-') ||
        !ReadNumber(text, pos, 2, 2, m) || !Expect(text, pos, '-') ||
        !ReadNumber(text, pos, 2, 2, d) || !Expect(text, pos, 'T') ||
        !ReadNumber(text, pos, 2, 2, h) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, mi) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, s) || pos != text.size())
        return std::nullopt;
    if (!IsValid(y, m, d, h, mi, s)) return std::nullopt;
    return FromCivil(y, m, d, h, mi, s);
}

}  // namespace engine
