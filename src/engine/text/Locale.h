#pragma once
// The player's preferred language, from the system locale, named as the text tables name
// their languages ("English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia",
// "Portuguese").
#include <string>
#include <vector>

namespace engine {

class Locale {
  public:
    // The first system locale that maps to a supported language; "English" otherwise
    // (also when the system gives no locale, as with C or C.UTF-8).
    static std::string PreferredLanguage();
    // Maps a language code and a country code ("zh", "TW") to a language name. A tag
    // such as "pt_BR" or "zh-TW" in lang with an empty country is split first.
    static std::string FromTag(const std::string& lang, const std::string& country = "");
    // The system's locales, most preferred first, as tags ("zh-TW", "pt"); empty when the
    // system gives none.
    static std::vector<std::string> PreferredTags();
};

}  // namespace engine
