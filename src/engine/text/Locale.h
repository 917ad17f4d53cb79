#pragma once
// The system's preferred locales, as tags. Which game language a tag stands for is the
// game's own rule.
#include <string>
#include <vector>

namespace engine {

class Locale {
  public:
    // The system's locales, most preferred first, as tags ("zh-TW", "pt"); empty when the
    // system gives none (as with C or C.UTF-8).
    static std::vector<std::string> PreferredTags();
};

}  // namespace engine
