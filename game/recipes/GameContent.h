#pragma once

// The game's own sounds, icons and physics layers, handed to the engine
// before anything asks for one. Every program calls it as it starts (the
// game, the tools, the benchmarks, each test program); a second call
// changes nothing.
class GameContent {
public:
    static void Register();
};
