#include "core/Localization.h"

#include <string>

#include "engine/text/TextTables.h"

namespace pond {

void Localization::SetCurrentLanguage(LanguageType language) {
    currentLanguage = language;
    engine::TextTables::SetLanguage(std::string(LanguageTypeName(language)));
}

}  // namespace pond
