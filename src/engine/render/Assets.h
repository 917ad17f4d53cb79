#pragma once
// The asset folder: sprites decoded from SVG or PNG (cached by name and size) and the
// paths of other assets, always looked up inside the folder and never outside it.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Assets {
  public:
    // The folder every name is relative to. Clears the sprite cache.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // `<root>/<name>.svg` (rasterised at the size asked for) or `<root>/<name>.png`.
    // A size of 0 keeps the aspect ratio; both 0 keep the natural size. Returns nullptr
    // and sets LastError() when the name is rejected, missing or cannot be decoded.
    static TextureRef Sprite(const std::string& name, int widthPx = 0, int heightPx = 0);

    // The real path of an existing file inside the root, or "" (with LastError()) for an
    // absolute name, a ".." component, a path that leaves the root through a symlink, or
    // a missing file.
    static std::string Resolve(const std::string& relative);
    // The same rule inside another folder (the sounds', the text tables').
    static std::string ResolveIn(const std::string& folder, const std::string& relative);

    // Starts decoding these sprites (natural size) on a worker thread, so that a later
    // Sprite() of the same name takes the result instead of decoding it then.
    static void Preload(const std::vector<std::string>& names);
    // Blocks until everything asked for so far has been decoded.
    static void WaitForPreload();
    // Stops the worker; pictures not yet taken are dropped.
    static void Shutdown();

    static std::string LastError();
    static void ClearCache();
};

}  // namespace engine
