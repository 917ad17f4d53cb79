/*
 * Turns typed values into the strings and integers the main save store holds, and back. Writers
 * format a value and hand the text to SetString. Array and date readers fetch the text through
 * StoredString and parse it, and they fall back on an empty array or the caller's default when
 * either step yields nothing. No state is kept here: the store is looked up again on each access.
 */
#include "core/SaveValues.h"

#include <charconv>

#include "engine/platform/SaveStore.h"

namespace pond {

namespace {

engine::SaveStore* Store() {
    return engine::SaveStore::Main();
}

// The stored string, or nothing when the key is missing or holds an integer.
std::optional<std::string> StoredString(const std::string& key) {
    engine::SaveStore* s = Store();
    if (!s || s->KindOf(key) != engine::SaveStore::Kind::String) return std::nullopt;
    return s->GetString(key);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t b = text.find_first_not_of(blanks);
    // A text of blanks alone leaves here, because passing npos to substr as the start would throw.
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(blanks);
    return text.substr(b, e - b + 1);
}

// Empty pieces are passed on too: "1||2" gives "1", "" and "2", and an empty text gives one empty
// piece. The pieces are views into text, so a callback that keeps one beyond the life of text has
// to copy it.
template <class Piece>
void ForEachPiece(std::string_view text, char sep, Piece&& piece) {
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, at - start));
        // After a trailing separator start equals the text's size. The next search then finds
        // nothing and substr still accepts that position, so "a|" ends with an empty piece.
        start = at + 1;
    }
}

template <class T>
std::string Join(const std::vector<T>& values, char sep, std::string (*form)(const T&)) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        // The separator goes before each value but the first, so a single value is stored without
        // one.
        if (i) out += sep;
        out += form(values[i]);
    }
    return out;
}

}  // namespace

int SaveValues::GetInt(const std::string& key, int def) {
    engine::SaveStore* s = Store();
    return s ? s->GetInt(key, def) : def;
}

void SaveValues::SetInt(const std::string& key, int value) {
    if (engine::SaveStore* s = Store()) s->SetInt(key, value);
}

std::string SaveValues::GetString(const std::string& key, const std::string& def) {
    engine::SaveStore* s = Store();
    return s ? s->GetString(key, def) : def;
}

void SaveValues::SetString(const std::string& key, const std::string& value) {
    if (engine::SaveStore* s = Store()) s->SetString(key, value);
}

bool SaveValues::HasKey(const std::string& key) {
    engine::SaveStore* s = Store();
    return s && s->HasKey(key);
}

void SaveValues::DeleteKey(const std::string& key) {
    if (engine::SaveStore* s = Store()) s->DeleteKey(key);
}

void SaveValues::DeleteAll() {
    if (engine::SaveStore* s = Store()) s->DeleteAll();
}

void SaveValues::SetMark(const std::string& key) {
    // The 1 is only a filler. HasMark asks whether the key exists, so a mark is cleared by
    // deleting the key, and storing 0 would leave it set.
    SetInt(key, 1);
}

bool SaveValues::HasMark(const std::string& key) {
    return HasKey(key);
}

void SaveValues::SetIntArray(const std::string& key, const std::vector<int>& values) {
    // An empty array would format to an empty text, which ParseIntArray rejects. Because the old
    // value stays instead, a caller that wants nothing stored has to delete the key.
    if (!values.empty()) SetString(key, FormatIntArray(values));
}

std::vector<int> SaveValues::GetIntArray(const std::string& key) {
    auto text = StoredString(key);
    if (!text) return {};
    return ParseIntArray(*text).value_or(std::vector<int>{});
}

std::vector<int> SaveValues::GetIntArray(const std::string& key, size_t minSize, int fill) {
    std::vector<int> values = GetIntArray(key);
    // Padding comes after parsing, so a missing or damaged value turns into minSize copies of
    // fill. With minSize 4 and fill -1, "3|5" reads as 3, 5, -1, -1.
    if (values.size() < minSize) values.resize(minSize, fill);
    return values;
}

void SaveValues::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    if (!values.empty()) SetString(key, FormatBoolArray(values));
}

std::vector<bool> SaveValues::GetBoolArray(const std::string& key) {
    auto text = StoredString(key);
    if (!text) return {};
    return ParseBoolArray(*text).value_or(std::vector<bool>{});
}

void SaveValues::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    if (!values.empty()) SetString(key, FormatStringArray(values));
}

std::vector<std::string> SaveValues::GetStringArray(const std::string& key) {
    auto text = StoredString(key);
    if (!text) return {};
    // Splitting cannot fail, so there is no fallback for damaged text as in the int and bool
    // readers. A stored empty string reads as one empty element, not as an empty array.
    return ParseStringArray(*text);
}

void SaveValues::SetDateTime(const std::string& key, const engine::DateTime& moment) {
    SetString(key, moment.ToText());
}

engine::DateTime SaveValues::GetDateTime(const std::string& key, const engine::DateTime& def) {
    auto text = StoredString(key);
    if (!text) return def;
    return ParseDateTime(*text).value_or(def);
}

void SaveValues::SetShortDate(const std::string& key, const engine::DateTime& day) {
    SetString(key, day.ToShortDate());
}

engine::DateTime SaveValues::GetShortDate(const std::string& key, const engine::DateTime& def) {
    auto text = StoredString(key);
    if (!text) return def;
    return ParseShortDate(*text).value_or(def);
}

std::string SaveValues::FormatIntArray(const std::vector<int>& values) {
    return Join<int>(values, kArraySeparator, [](const int& v) { return std::to_string(v); });
}

std::string SaveValues::FormatBoolArray(const std::vector<bool>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += kArraySeparator;
        out += values[i] ? "True" : "False";
    }
    return out;
}

std::string SaveValues::FormatStringArray(const std::vector<std::string>& values) {
    // Values are joined without escaping, so they must contain no line feed: "a\nb" written as one
    // element would read back as two.
    return Join<std::string>(values, kLineSeparator, [](const std::string& v) { return v; });
}

namespace {
// Every piece must parse, or the whole array reads as missing.
template <class T, class Parse>
std::optional<std::vector<T>> ParseAll(std::string_view text, char separator, Parse parse) {
    std::vector<T> out;
    bool ok = true;
    ForEachPiece(text, separator, [&](std::string_view piece) {
        // ForEachPiece has no early stop, so after a failure the remaining pieces are visited but
        // not parsed. In "1|x|3" the 1 is stored, x clears ok, 3 is skipped and the result is
        // nothing. The test on v asks whether a value is present, so a parsed 0 or false is still
        // added.
        auto v = ok ? parse(piece) : std::nullopt;
        if (v)
            out.push_back(*v);
        else
            ok = false;
    });
    if (!ok) return std::nullopt;
    return out;
}
}  // namespace

std::optional<std::vector<int>> SaveValues::ParseIntArray(std::string_view text) {
    return ParseAll<int>(text, kArraySeparator, [](std::string_view p) { return ParseInt(p); });
}

std::optional<std::vector<bool>> SaveValues::ParseBoolArray(std::string_view text) {
    return ParseAll<bool>(text, kArraySeparator, [](std::string_view p) { return ParseBool(p); });
}

std::vector<std::string> SaveValues::ParseStringArray(std::string_view text) {
    std::vector<std::string> out;
    ForEachPiece(text, kLineSeparator, [&](std::string_view piece) { out.emplace_back(piece); });
    return out;
}

std::optional<int> SaveValues::ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, err] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" gives 12 with at short
    // of end, and the second test rejects it. A number too large for int, such as 2147483648, sets
    // err.
    if (err != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<bool> SaveValues::ParseBool(std::string_view text) {
    text = Trim(text);
    auto is = [&](std::string_view word) {
        // Equal lengths keep text[i] in range and stop "trueish" from matching. Only the stored
        // text is lowered, so word has to be given in lower case.
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

std::optional<engine::DateTime> SaveValues::ParseDateTime(std::string_view text) {
    return engine::DateTime::ParseText(text);
}

std::optional<engine::DateTime> SaveValues::ParseShortDate(std::string_view text) {
    // The short form is tried first. A text that fails it is read as a full moment, and Date()
    // then drops the time of day, so either route gives a whole day.
    if (auto day = engine::DateTime::ParseShortDate(text)) return day;
    if (auto moment = engine::DateTime::ParseText(text)) return moment->Date();
    return std::nullopt;
}

}  // namespace pond
