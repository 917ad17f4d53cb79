#pragma once
// The localized screen texts: one table per language, loaded from the asset folder's
// Text/<Language>.json, and a current language chosen by name. Labels that show a key
// re-read it when the language changes.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/text/Text.h"

namespace engine {

class TextTables {
  public:
    // Loads every <name>.json of dir; returns an error message, empty on success.
    static std::string Load(const std::string& dir);
    // The loaded tables' languages; the stretched test language is not one of them.
    static std::vector<std::string> Languages();
    // A test language made from English at load: every text about 40% longer, with
    // accented letters and in brackets, so that overflow and cut text show on screen.
    // Never offered to players; SetLanguage and Table take it like any other.
    static constexpr const char* kPseudo = "Pseudo";
    static std::string Stretch(const std::string& english);
    static bool SetLanguage(const std::string& name);  // false when there is no such table
    static const std::string& Language();
    // The text of key in the current language; the key itself when it is missing.
    static const std::string& Get(const std::string& key);
    // The text of key with every "{name}" replaced by its value.
    static std::string Format(const std::string& key,
                              std::initializer_list<std::pair<std::string, std::string>> values);
    static bool Has(const std::string& language, const std::string& key);
    static const std::map<std::string, std::string>* Table(const std::string& language);
    // Incremented on every language change; labels compare it to refresh.
    static int Version();
    // The script a language is written in (its leading font).
    static Script ScriptOf(const std::string& language);
};

}  // namespace engine
