#pragma once
// Registers the game's two scenes: 0 loading, 1 the game.
#include <string>

namespace pond {
void RegisterScenes();
// "" when the layouts of both scenes hold every node their builders bind.
std::string CheckSceneLayouts();
}  // namespace pond
