#include "engine/text/Locale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Empty when the code names none of the game's languages.
std::string Known(const std::string& lang, const std::string& country) {
    if (lang == "zh") {
        if (country == "tw" || country == "hk" || country == "mo" || country == "hant")
            return "ChineseTraditional";
        return "Chinese";
    }
    if (lang == "ar") return "Arabic";
    if (lang == "id" || lang == "in") return "Indonesia";  // "in" is the old code
    if (lang == "pt") return "Portuguese";
    if (lang == "en") return "English";
    return {};
}

void Split(std::string& lang, std::string& country) {
    if (!country.empty()) return;
    auto cut = lang.find_first_of("_-");
    if (cut == std::string::npos) return;
    country = lang.substr(cut + 1);
    lang.resize(cut);
    country.resize(std::min(country.find_first_of("._@-"), country.size()));
}

}  // namespace

std::string Locale::FromTag(const std::string& lang, const std::string& country) {
    std::string l = Lower(lang), c = Lower(country);
    Split(l, c);
    std::string name = Known(l, c);
    return name.empty() ? "English" : name;
}

std::string Locale::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name;
    for (SDL_Locale* l = locales; l && l->language && name.empty(); ++l) {
        std::string lang = Lower(l->language), country = l->country ? Lower(l->country) : "";
        Split(lang, country);
        name = Known(lang, country);
    }
    SDL_free(locales);
    return name.empty() ? "English" : name;
}

std::vector<std::string> Locale::PreferredTags() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::vector<std::string> tags;
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        std::string tag = l->language;
        if (l->country && *l->country) tag.append("-").append(l->country);
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

}  // namespace engine
