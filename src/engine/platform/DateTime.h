#pragma once
// A naive local civil date and time to the second (no time zone), as the game stores
// and compares moments: whole seconds counted from 1970-01-01 00:00:00 on the proleptic
// Gregorian calendar. Years 1 to 9999 have text forms.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
  public:
    constexpr DateTime() = default;

    // Fields out of their usual range carry over (second 60 is the next minute, month 13
    // is January of the next year, day 0 is the last day of the month before).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static constexpr DateTime FromSeconds(int64_t seconds) { return DateTime(seconds); }
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Seconds() const { return seconds_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 is Sunday

    constexpr DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }
    DateTime AddDays(int64_t d) const { return AddSeconds(d * 86400); }
    DateTime Date() const;  // the midnight that starts this day

    constexpr int64_t operator-(const DateTime& o) const { return seconds_ - o.seconds_; }
    constexpr auto operator<=>(const DateTime&) const = default;

    std::string ToText() const;       // "MM/dd/yyyy HH:mm:ss"
    std::string ToShortDate() const;  // "MM/dd/yyyy"
    std::string ToIso() const;        // "yyyy-MM-ddTHH:mm:ss"

    // "MM/dd/yyyy HH:mm:ss", or a bare short date as its midnight. Month, day and hour
    // may have one digit; anything else, or a date that does not exist, gives nullopt.
    static std::optional<DateTime> ParseText(std::string_view text);
    static std::optional<DateTime> ParseShortDate(std::string_view text);
    static std::optional<DateTime> ParseIso(std::string_view text);  // "YYYY-MM-DDTHH:MM:SS"

  private:
    explicit constexpr DateTime(int64_t s) : seconds_(s) {}
    struct Civil {
        int year, month, day, hour, minute, second;
    };
    Civil Split() const;

    int64_t seconds_ = 0;
};

}  // namespace engine
