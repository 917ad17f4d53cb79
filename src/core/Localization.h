#pragma once
// The language the game speaks, as a LanguageType that the shared rules read to pick the
// per-language fields of the designer records. The device's language decides until the
// player picks one; the pick is stored and wins from then on.
#include <string>
#include <vector>

#include "core/Types.h"

namespace pond {

class Localization {
  public:
    static inline LanguageType currentLanguage = LanguageType::English;

    // At start: the stored choice if there is one, else the device's language.
    static void LanguageInit();
    // Detects the device's language and applies it without storing it.
    static void GetLanguage();
    // The player's pick: applied and stored. An unknown name reaches the text tables as
    // it is but counts and is stored as English.
    static void ChangeLanguage(const std::string& name);
    // Exact value name; anything else is English.
    static LanguageType StringToEnum(const std::string& value);

    // The device language described in English ("Portuguese", "ChineseSimplified zh-CN"),
    // from the most preferred of the system's locale tags; "" when there is none.
    static std::string DescribeDevice(const std::vector<std::string>& tags);
    // The language a description stands for.
    static LanguageType FromDescription(const std::string& description);

    // Sets currentLanguage and the text tables' language of the same name.
    static void SetCurrentLanguage(LanguageType language);
};

}  // namespace pond
