#pragma once

#include <string_view>

namespace rt {
class Synth;
}

// Every sound of the game, as recipes for the engine's synthesiser: clips
// are named for what they sound like ("coin", "punch", "glass",
// "music_loop", ...), and the game's audio table decides which of its
// events plays which.
class GameSounds {
public:
    static constexpr std::string_view kMusicLoop = "music_loop";

    static void Register(rt::Synth& synth);
};
