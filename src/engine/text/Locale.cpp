/*
 * Turns SDL's list of preferred locales into tags in the same order; a null list gives none, and a
 * missing country leaves the language alone.
 */
#include "engine/text/Locale.h"

#include <SDL.h>

namespace engine {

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
