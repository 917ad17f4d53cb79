/*
 * Checks that the preferred language tags follow LANG, with the underscore turned into a hyphen,
 * the encoding suffix dropped and the C locale giving no tag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Locale.h"

using namespace engine;

TEST(Locale, PreferredTagsReadTheEnvironment) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto lang = saved("LANG"), language = saved("LANGUAGE");
    // LANGUAGE is removed so that LANG alone varies between cases; a value it had before is put
    // back at the end.
    unsetenv("LANGUAGE");
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"zh_TW.UTF-8", {"zh-TW"}},
        {"zh_CN.UTF-8", {"zh-CN"}},
        {"ar_EG.UTF-8", {"ar-EG"}},
        {"pt_BR.UTF-8", {"pt-BR"}},
        {"de", {"de"}},
        {"C.UTF-8", {}},
        {"C", {}},
    };
    for (const auto& [value, expected] : cases) {
        setenv("LANG", value, 1);
        EXPECT_EQ(Locale::PreferredTags(), expected) << value;
    }
    if (lang)
        setenv("LANG", lang->c_str(), 1);
    else
        unsetenv("LANG");
    if (language) setenv("LANGUAGE", language->c_str(), 1);
}
