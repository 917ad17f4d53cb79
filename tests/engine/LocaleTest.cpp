#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/text/Locale.h"

using namespace engine;

TEST(Locale, TagsMapToTheGamesLanguages) {
    struct Case {
        const char* lang;
        const char* country;
        const char* expected;
    };
    const Case cases[] = {
        {"zh", "CN", "Chinese"},
        {"zh", "", "Chinese"},
        {"zh", "SG", "Chinese"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"ZH", "mo", "ChineseTraditional"},
        {"ar", "EG", "Arabic"},
        {"ar", "", "Arabic"},
        {"id", "ID", "Indonesia"},
        {"in", "ID", "Indonesia"},
        {"pt", "BR", "Portuguese"},
        {"pt", "PT", "Portuguese"},
        {"en", "US", "English"},
        {"fr", "FR", "English"},
        {"", "", "English"},
        {"zh_TW.UTF-8", "", "ChineseTraditional"},
        {"pt-BR", "", "Portuguese"},
        {"zh-Hant", "", "ChineseTraditional"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locale::FromTag(c.lang, c.country), c.expected) << c.lang << "/" << c.country;
}

TEST(Locale, PreferredLanguageReadsTheEnvironment) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto lang = saved("LANG"), language = saved("LANGUAGE");
    unsetenv("LANGUAGE");
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_CN.UTF-8", "Chinese"},
        {"ar_EG.UTF-8", "Arabic"},
        {"id_ID.UTF-8", "Indonesia"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"de_DE.UTF-8", "English"},
        {"C.UTF-8", "English"},
        {"C", "English"},
    };
    for (auto [value, expected] : cases) {
        setenv("LANG", value, 1);
        EXPECT_EQ(Locale::PreferredLanguage(), expected) << value;
    }
    if (lang)
        setenv("LANG", lang->c_str(), 1);
    else
        unsetenv("LANG");
    if (language) setenv("LANGUAGE", language->c_str(), 1);
}
