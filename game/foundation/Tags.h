/*
 * Holds the tag names as compile-time string views and gathers the same constants in one array, so
 * code can compare with a single tag or walk through all of them.
 */
#pragma once

#include <array>
#include <string_view>

// The object tags the game uses; each value is its own name.
struct Tags {
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";
    static constexpr std::string_view Reward = "Reward";
    static constexpr std::string_view Bot = "Bot";
    static constexpr std::string_view Boss = "Boss";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Item = "Item";
    static constexpr std::string_view Food = "Food";
    static constexpr std::string_view Bonus = "Bonus";
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view Gate = "Gate";
    static constexpr std::string_view Missile = "Missile";
    static constexpr std::string_view Ground = "Ground";
    static constexpr std::string_view MergeLine = "MergeLine";
    static constexpr std::string_view EndLine = "EndLine";
    // A tag of its own: an exact comparison with Obstacle does not match it.
    static constexpr std::string_view Obstacle24 = "Obstacle24";

    // The size is written by hand. A new tag needs an entry here and a higher count: a 22nd entry
    // alone fails to compile, and a higher count alone leaves an empty view at the end.
    static constexpr std::array<std::string_view, 21> List{
        Untagged, Respawn, Finish, EditorOnly, MainCamera, Player, GameController, Reward, Bot,       Boss,      Obstacle,
        Item,     Food,    Bonus,  Coin,       Gate,       Missile, Ground,        MergeLine, EndLine, Obstacle24,
    };
};
