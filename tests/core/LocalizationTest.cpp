/*
 * These tests pin down how the game picks its language. A device locale tag becomes a description
 * text, the description becomes a LanguageType, and LanguageInit applies that result unless the
 * save holds a choice, which takes precedence. ChangeLanguage is the path that writes the choice.
 * The language lives in process-wide state (the static currentLanguage, the loaded text tables and
 * the environment), so the tests that start the game's localization use a fixture that records
 * this state first and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "core/Localization.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/text/TextTables.h"

using namespace engine;
using namespace pond;

namespace {

// Text tables loaded, and the language and the locale environment put back afterwards.
struct LocalizationFixture : pond::test::GameFixture {
    // Read while the fixture object is built, so it holds the value from before SetUp and the test
    // body change anything.
    LanguageType savedLanguage = Localization::currentLanguage;
    std::string savedTables;
    // An empty optional means the variable was not set at all, which Restore must tell apart from
    // one set to an empty text.
    std::optional<std::string> lang, language;

    static std::optional<std::string> Env(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(TextTables::Load(std::string(POND_SOURCE_DIR) + "/assets/Text"), "");
        savedTables = TextTables::Language();
        lang = Env("LANG");
        language = Env("LANGUAGE");
        // The cases steer the device locale through LANG alone, so a LANGUAGE value inherited from
        // the machine must not take part.
        unsetenv("LANGUAGE");
    }
    void TearDown() override {
        Restore("LANG", lang);
        Restore("LANGUAGE", language);
        Localization::currentLanguage = savedLanguage;
        // The name is still empty if no table language was selected when it was read; there is
        // then nothing to go back to.
        if (!savedTables.empty()) TextTables::SetLanguage(savedTables);
        GameFixture::TearDown();
    }
};

}  // namespace

// Tags arrive in several spellings and are normalised before they are described: "zh_CN.UTF-8"
// loses its encoding, the underscore becomes a hyphen, and the result is "ChineseSimplified
// zh-CN". French and German keep their own descriptions but have no text of their own, so they end
// as English.
TEST(Localization, DeviceLocalesMapToTheGamesLanguages) {
    struct Case {
        const char* tag;
        const char* description;
        LanguageType language;
    } cases[] = {
        {"zh-CN", "ChineseSimplified zh-CN", LanguageType::Chinese},
        {"zh-Hans-CN", "ChineseSimplified zh-Hans-CN", LanguageType::Chinese},
        {"zh_CN.UTF-8", "ChineseSimplified zh-CN", LanguageType::Chinese},
        {"zh-Hans", "ChineseSimplified zh-Hans", LanguageType::Chinese},
        {"zh-TW", "ChineseTraditional zh-TW", LanguageType::ChineseTraditional},
        {"zh-HK", "ChineseTraditional zh-HK", LanguageType::ChineseTraditional},
        {"zh-Hant-TW", "ChineseTraditional zh-Hant-TW", LanguageType::ChineseTraditional},
        {"zh_hant", "ChineseTraditional zh-Hant", LanguageType::ChineseTraditional},
        // Neither a simplified script nor China: the traditional row decides.
        {"zh-SG", "ChineseTraditional zh-SG", LanguageType::ChineseTraditional},
        {"ar-EG", "Arabic", LanguageType::Arabic},
        {"id-ID", "Indonesian", LanguageType::Indonesia},
        {"in", "Indonesian", LanguageType::Indonesia},
        {"pt_BR.UTF-8", "Portuguese", LanguageType::Portuguese},
        {"en-US", "English", LanguageType::English},
        {"fr-FR", "French", LanguageType::English},
        {"de", "German", LanguageType::English},
        {"xx", "xx", LanguageType::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Arabic follows as second preference to show that the first tag alone counts: even the
        // unknown "xx" is described as itself and does not fall through to Arabic.
        std::string d = Localization::DescribeDevice({c.tag, "ar-EG"});
        EXPECT_EQ(d, c.description);
        EXPECT_EQ(Localization::FromDescription(d), c.language);
    }
    EXPECT_EQ(Localization::DescribeDevice({}), "");
    EXPECT_EQ(Localization::FromDescription(""), LanguageType::English);
    // A bare "Chinese" with no script word counts as simplified.
    EXPECT_EQ(Localization::FromDescription("Chinese"), LanguageType::Chinese);
}

TEST(Localization, StringToEnumIsExactAndFallsBackToEnglish) {
    for (int i = 0; i < kLanguageCount; ++i) {
        std::string name(LanguageTypeName(LanguageType(i)));
        EXPECT_EQ(Localization::StringToEnum(name), LanguageType(i)) << name;
    }
    // Near misses: wrong case, a trailing space, a language without an enumerator, empty text, and
    // "Indonesian", which is the device description and not an enumerator's name.
    for (const char* bad : {"arabic", "Chinese ", "French", "", "Indonesian"})
        EXPECT_EQ(Localization::StringToEnum(bad), LanguageType::English) << bad;
}

TEST_F(LocalizationFixture, WithoutAChoiceTheDeviceDecidesEveryStartAndNothingIsStored) {
    const std::pair<const char*, LanguageType> cases[] = {
        {"zh_TW.UTF-8", LanguageType::ChineseTraditional},
        {"zh_SG.UTF-8", LanguageType::ChineseTraditional},
        {"zh_CN.UTF-8", LanguageType::Chinese},
        {"pt_BR.UTF-8", LanguageType::Portuguese},
        {"fr_FR.UTF-8", LanguageType::English},
        {"C.UTF-8", LanguageType::English},
    };
    // All passes share one store. If a start saved its result, ChineseTraditional from the first
    // pass would still win when zh_CN comes third.
    for (auto [value, expected] : cases) {
        SCOPED_TRACE(value);
        setenv("LANG", value, 1);
        Localization::LanguageInit();
        EXPECT_EQ(Localization::currentLanguage, expected);
        EXPECT_EQ(TextTables::Language(), LanguageTypeName(expected));
    }
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::LanguageTypeKey));
}

TEST_F(LocalizationFixture, AStoredChoiceWinsOverTheDevice) {
    setenv("LANG", "pt_BR.UTF-8", 1);
    SaveValues::SetString(SaveKeys::LanguageTypeKey, "Arabic");
    Localization::LanguageInit();
    EXPECT_EQ(Localization::currentLanguage, LanguageType::Arabic);
    EXPECT_EQ(TextTables::Language(), "Arabic");
}

TEST_F(LocalizationFixture, ChangeLanguageAppliesAndStoresTheChoiceForLaterStarts) {
    setenv("LANG", "ar_EG.UTF-8", 1);
    Localization::LanguageInit();
    ASSERT_EQ(Localization::currentLanguage, LanguageType::Arabic);
    // Taken after the first LanguageInit, so a difference later can only come from ChangeLanguage.
    int version = TextTables::Version();

    Localization::ChangeLanguage("ChineseTraditional");
    EXPECT_EQ(Localization::currentLanguage, LanguageType::ChineseTraditional);
    EXPECT_EQ(TextTables::Language(), "ChineseTraditional");
    EXPECT_NE(TextTables::Version(), version);  // labels on screen refresh
    EXPECT_EQ(SaveValues::GetString(SaveKeys::LanguageTypeKey), "ChineseTraditional");

    // A later start on the same device keeps the choice.
    TextTables::SetLanguage("English");
    // Tables and static are both moved to English, so the checks below cannot pass on leftovers.
    // LANG still says Arabic, which leaves the stored choice as the one source of
    // ChineseTraditional.
    Localization::currentLanguage = LanguageType::English;
    Localization::LanguageInit();
    EXPECT_EQ(Localization::currentLanguage, LanguageType::ChineseTraditional);
    EXPECT_EQ(TextTables::Language(), "ChineseTraditional");

    // An unknown name counts and is stored as English.
    Localization::ChangeLanguage("Klingon");
    EXPECT_EQ(Localization::currentLanguage, LanguageType::English);
    EXPECT_EQ(SaveValues::GetString(SaveKeys::LanguageTypeKey), "English");
}
