#pragma once
// Writes the current frame of a render target as a PNG file.
#include <string>

#include "engine/render/RenderTarget.h"

namespace engine {

class Screenshot {
  public:
    // False (with the reason in *err) when the target cannot be read or the file written.
    static bool Save(RenderTarget& target, const std::string& path, std::string* err = nullptr);
};

}  // namespace engine
