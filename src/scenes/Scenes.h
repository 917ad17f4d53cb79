#pragma once
// Registers the game's two scenes: 0 loading, 1 the game.
namespace pond {
void RegisterScenes();
}
