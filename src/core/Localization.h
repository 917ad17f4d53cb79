#pragma once
// The language the game speaks, as a LanguageType that the shared rules read to pick the
// per-language fields of the designer records.
#include "core/Types.h"

namespace pond {

class Localization {
  public:
    static inline LanguageType currentLanguage = LanguageType::English;

    // Sets currentLanguage and the text tables' language of the same name.
    static void SetCurrentLanguage(LanguageType language);
};

}  // namespace pond
