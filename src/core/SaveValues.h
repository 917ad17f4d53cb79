#pragma once
// The value forms of the saved state over the main save store: integers and strings,
// presence marks, arrays joined by "|" or line feeds, date-time and short date texts.
// Reads never fail: a missing key, a key of the other kind (a string where an integer is
// read, or the reverse) or a value that does not parse reads as the caller's default or as
// an empty array. With no main store, reads give defaults and writes do nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

namespace pond {

class SaveValues {
  public:
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // A mark is only ever tested for presence; its value does not matter.
    static void SetMark(const std::string& key);
    static bool HasMark(const std::string& key);

    // Arrays: writing an empty array leaves the key as it was; a missing or damaged value
    // reads as an empty array. Whole values only: one bad element spoils the array.
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(const std::string& key);
    // The same, a shorter array padded with `fill` up to `minSize` (a longer one is kept).
    static std::vector<int> GetIntArray(const std::string& key, size_t minSize, int fill);
    static void SetBoolArray(const std::string& key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);

    // A moment to the second, and a calendar day. A text that does not parse reads as def.
    static void SetDateTime(const std::string& key, const engine::DateTime& moment);
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& def);
    static void SetShortDate(const std::string& key, const engine::DateTime& day);
    static engine::DateTime GetShortDate(const std::string& key, const engine::DateTime& def);

    // The text forms themselves.
    static std::string FormatIntArray(const std::vector<int>& values);    // "-1|0|12"
    static std::string FormatBoolArray(const std::vector<bool>& values);  // "True|False"
    static std::string FormatStringArray(const std::vector<std::string>& values);
    static std::optional<std::vector<int>> ParseIntArray(std::string_view text);
    static std::optional<std::vector<bool>> ParseBoolArray(std::string_view text);
    static std::vector<std::string> ParseStringArray(std::string_view text);
    // Decimal int text with an optional minus sign; surrounding blanks are allowed.
    static std::optional<int> ParseInt(std::string_view text);
    // "true" or "false" in any case; surrounding blanks are allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    // A date-time text, or a bare short date as its midnight.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view text);
    // A short date text; a full date-time text gives its day.
    static std::optional<engine::DateTime> ParseShortDate(std::string_view text);

    static constexpr char kArraySeparator = '|';
    static constexpr char kLineSeparator = '\n';
};

}  // namespace pond
