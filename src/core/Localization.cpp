/*
 * Settles the language in two steps: the device's first locale tag becomes an English description,
 * and that description is searched for a supported language. A stored choice skips both steps.
 * Whichever way it is found, the result goes to currentLanguage and to the text tables, which must
 * change together so that records and interface texts agree.
 */
#include "core/Localization.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/text/Locale.h"
#include "engine/text/TextTables.h"

namespace pond {

namespace {

std::string Cased(std::string s, bool upperFirst, bool upperRest) {
    for (size_t i = 0; i < s.size(); ++i) {
        // toupper and tolower are undefined for negative values, which a plain char may hold,
        // hence the unsigned byte.
        unsigned char c = static_cast<unsigned char>(s[i]);
        bool up = i == 0 ? upperFirst : upperRest;
        s[i] = static_cast<char>(up ? std::toupper(c) : std::tolower(c));
    }
    return s;
}

// Subtags of "zh_Hant_TW.UTF-8" or "zh-hant-tw": language, script, region, in their
// usual casing; the encoding and modifier are dropped.
std::vector<std::string> Subtags(std::string tag) {
    // With no encoding or modifier the search gives npos, and min then keeps the whole tag.
    tag.resize(std::min(tag.find_first_of(".@"), tag.size()));
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are skipped, so "zh--TW" still gives "zh" and "TW". At the last piece end is
    // the size, and start moves past it to stop the loop.
    while (start <= tag.size()) {
        size_t end = std::min(tag.find_first_of("-_", start), tag.size());
        if (end > start) {
            std::string p = tag.substr(start, end - start);
            if (parts.empty())
                p = Cased(p, false, false);
            else if (p.size() == 4)
                p = Cased(p, true, false);
            else
                p = Cased(p, true, true);
            parts.push_back(p);
        }
        start = end + 1;
    }
    return parts;
}

// The English name of a language code, as a device reports its language.
std::string EnglishName(const std::string& code) {
    // Indonesian has two codes because systems may still report the older "in".
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"ar", "Arabic"},     {"en", "English"},  {"id", "Indonesian"}, {"in", "Indonesian"},
        {"pt", "Portuguese"}, {"fr", "French"},   {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},     {"ru", "Russian"},
    };
    for (auto [c, name] : names)
        if (c == code) return std::string(name);
    // An unlisted code passes through as it is; "nl" matches nothing in FromDescription and ends
    // as English.
    return code;
}

bool Contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

}  // namespace

void Localization::LanguageInit() {
    if (!SaveValues::HasKey(SaveKeys::LanguageTypeKey)) {
        GetLanguage();
        return;
    }
    // The text tables do not remember their language between runs: restore it with the choice.
    SetCurrentLanguage(StringToEnum(SaveValues::GetString(SaveKeys::LanguageTypeKey)));
}

void Localization::GetLanguage() {
    SetCurrentLanguage(FromDescription(DescribeDevice(engine::Locale::PreferredTags())));
}

void Localization::ChangeLanguage(const std::string& name) {
    engine::TextTables::SetLanguage(name);
    currentLanguage = StringToEnum(name);
    // Stored under the enum's own name, which StringToEnum can read back at the next start.
    SaveValues::SetString(SaveKeys::LanguageTypeKey,
                          std::string(LanguageTypeName(currentLanguage)));
}

LanguageType Localization::StringToEnum(const std::string& value) {
    return LanguageTypeFromName(value).value_or(LanguageType::English);
}

std::string Localization::DescribeDevice(const std::vector<std::string>& tags) {
    if (tags.empty()) return "";
    // Only the first tag decides; later ones are not tried even when its language is unsupported.
    std::vector<std::string> parts = Subtags(tags.front());
    if (parts.empty()) return "";
    if (parts[0] != "zh") return EnglishName(parts[0]);
    std::string tag, country;
    for (const std::string& p : parts) {
        tag += (tag.empty() ? "" : "-") + p;
        // The address comparison leaves out the language itself, and four-letter parts are
        // scripts, so "zh-Hant-TW" gives the country "TW".
        if (&p != &parts[0] && p.size() != 4) country = p;
    }
    // "zh-Hans", "zh-CN" and "zh-Hans-CN" count as simplified; "zh-TW", "zh-Hant" and a bare "zh"
    // as traditional.
    bool simplified = tag == "zh-Hans" || (tag != "zh-Hant" && country == "CN");
    return (simplified ? "ChineseSimplified " : "ChineseTraditional ") + tag;
}

LanguageType Localization::FromDescription(const std::string& d) {
    // Plain "Chinese" is compared whole, because a search for it would also match the traditional
    // description.
    if (Contains(d, "ChineseSimplified") || d == "Chinese") return LanguageType::Chinese;
    if (Contains(d, "ChineseTraditional")) return LanguageType::ChineseTraditional;
    if (Contains(d, "Arabic")) return LanguageType::Arabic;
    // The shorter "Indonesia" also matches the "Indonesian" that EnglishName gives.
    if (Contains(d, "Indonesia")) return LanguageType::Indonesia;
    if (Contains(d, "Portuguese")) return LanguageType::Portuguese;
    return LanguageType::English;
}

void Localization::SetCurrentLanguage(LanguageType language) {
    currentLanguage = language;
    engine::TextTables::SetLanguage(std::string(LanguageTypeName(language)));
}

}  // namespace pond
