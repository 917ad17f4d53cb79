/*
 * Keeps one table of key to text per language in a single shared state, and answers lookups from
 * the table of the current language. Load reads the folder into a local map and swaps it in after
 * every file has parsed, then derives the stretched test language from English. Get, Format and
 * Has find their table through Table, which also resolves the test language. Load and SetLanguage
 * raise the version number, by which callers notice that texts they hold are out of date.
 */
#include "engine/text/TextTables.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/render/Assets.h"

namespace engine {

namespace {

// References from Get and pointers from Table lead into these containers, so they hold until the
// next successful Load replaces the contents.
struct State {
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::map<std::string, std::string> pseudo;
    std::string language = "English";
    // Missing keys are kept here so Get can hand out a reference that stays valid.
    std::set<std::string> missing;
    int version = 0;
};

// A static inside the function is built on first use, so callers running during static
// initialization in other files still find it ready.
State& S() {
    static State state;
    return state;
}

// Adds one file's pairs to out and returns an error message, empty on success. On failure out may
// already hold the pairs read before the bad one, so the caller has to discard it.
std::string ReadTable(const std::filesystem::path& path, std::map<std::string, std::string>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path.string() + ": cannot be read";
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        return path.string() + ": malformed JSON at byte " + std::to_string(e.byte) + ": " +
               e.what();
    }
    if (!doc.is_object()) return path.string() + ": must be an object of key to text";
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string())
            return path.string() + ": value of \"" + key + "\" is " + value.type_name() +
                   ", not a string";
        out[key] = value.get<std::string>();
    }
    return {};
}

}  // namespace

std::string TextTables::Load(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + ": no such text table folder";
    std::vector<fs::path> files;
    // If the folder can't be opened, ec is set and the loop runs zero times. That is why ec is
    // looked at before the empty list, which would otherwise report the wrong cause.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        // A table is a file inside the folder: not a folder, nor a link to elsewhere.
        std::string inside = Assets::ResolveIn(dir, entry.path().filename().string());
        if (inside.empty()) return entry.path().string() + ": " + Assets::LastError();
        files.push_back(entry.path());
    }
    if (ec) return dir + ": " + ec.message();
    if (files.empty()) return dir + ": holds no <Language>.json text tables";
    std::map<std::string, std::map<std::string, std::string>> tables;
    for (const auto& path : files) {
        // The file name without its extension becomes the language name, so French.json fills
        // "French". Indexing creates the entry first, so a file holding an empty object still
        // counts as a language.
        std::string error = ReadTable(path, tables[path.stem().string()]);
        if (!error.empty()) return error;  // nothing is replaced when one file is bad
    }
    State& s = S();
    s.tables = std::move(tables);
    s.pseudo.clear();
    // Without an English table pseudo stays empty, and Table and SetLanguage then treat the test
    // language as absent.
    if (auto english = s.tables.find("English"); english != s.tables.end())
        for (const auto& [key, text] : english->second) s.pseudo[key] = Stretch(text);
    if (s.language == kPseudo && s.pseudo.empty()) s.language = "English";
    s.missing.clear();
    // Raised even though the language may be the same, because the texts behind the keys may have
    // changed.
    ++s.version;
    return {};
}

std::vector<std::string> TextTables::Languages() {
    std::vector<std::string> names;
    for (const auto& [name, table] : S().tables) names.push_back(name);
    return names;
}

// Bytes other than ASCII letters pass through unchanged. The letter count runs across the whole
// string, not per word: "Play" becomes "[Þľľáýý]", with the 2nd and 4th letters doubled. A doubled
// capital is followed by its small form, so "OK" gives "[ÖĶķ]".
std::string TextTables::Stretch(const std::string& english) {
    // Accented forms of the ASCII letters, UTF-8.
    static const char* const lower[26] = {"á", "ƀ", "ç", "đ", "é", "ƒ", "ğ", "ĥ", "í",
                                          "ĵ", "ķ", "ľ", "ɱ", "ñ", "ö", "þ", "ǫ", "ř",
                                          "š", "ţ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    static const char* const upper[26] = {"Å", "Ɓ", "Ç", "Đ", "É", "Ƒ", "Ğ", "Ĥ", "Î",
                                          "Ĵ", "Ķ", "Ľ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ř",
                                          "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
    std::string out = "[";
    int letters = 0;
    for (char c : english) {
        bool isLower = c >= 'a' && c <= 'z', isUpper = c >= 'A' && c <= 'Z';
        if (!isLower && !isUpper) {
            out += c;
            continue;
        }
        const char* accented = isLower ? lower[c - 'a'] : upper[c - 'A'];
        out += accented;
        // Two letters of five are doubled, inside the word, so words grow as well as lines.
        if (++letters % 5 == 2 || letters % 5 == 4) out += isLower ? accented : lower[c - 'A'];
    }
    return out + "]";
}

bool TextTables::SetLanguage(const std::string& name) {
    State& s = S();
    if (!s.tables.count(name) && !(name == kPseudo && !s.pseudo.empty())) return false;
    // Choosing the current language again succeeds without raising the version, which spares
    // labels a needless refresh.
    if (s.language != name) {
        s.language = name;
        ++s.version;
    }
    return true;
}

const std::string& TextTables::Language() {
    return S().language;
}

const std::string& TextTables::Get(const std::string& key) {
    State& s = S();
    if (const auto* t = Table(s.language))
        if (auto it = t->find(key); it != t->end()) return it->second;
    // Inserting a key that is already there returns the existing element, and set elements don't
    // move as others are added, so earlier references stay good.
    return *s.missing.insert(key).first;
}

std::string TextTables::Format(const std::string& key,
                               std::initializer_list<std::pair<std::string, std::string>> values) {
    std::string text = Get(key);
    for (const auto& [name, value] : values) {
        const std::string field = "{" + name + "}";
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder can't loop forever. With n as "3", "{n} of {n}" is replaced at 0 and
        // searched again from 1.
        for (size_t at = text.find(field); at != std::string::npos;
             at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    }
    return text;
}

bool TextTables::Has(const std::string& language, const std::string& key) {
    const auto* table = Table(language);
    return table && table->count(key);
}

// Returns null for an unknown language, which Get and Has both check before looking up a key.
const std::map<std::string, std::string>* TextTables::Table(const std::string& language) {
    if (language == kPseudo) return S().pseudo.empty() ? nullptr : &S().pseudo;
    auto& tables = S().tables;
    auto it = tables.find(language);
    return it == tables.end() ? nullptr : &it->second;
}

int TextTables::Version() {
    return S().version;
}

// Names not listed here, the test language among them, count as Latin.
Script TextTables::ScriptOf(const std::string& language) {
    if (language == "Arabic") return Script::Arabic;
    if (language == "Chinese") return Script::ChineseSimplified;
    if (language == "ChineseTraditional") return Script::ChineseTraditional;
    return Script::Latin;
}

}  // namespace engine
