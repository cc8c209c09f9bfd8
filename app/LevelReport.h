#pragma once

#include "game/flow/ILevelHandler.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// Watches the level lifecycle and writes one line per ended level and a
// closing summary, e.g.
//   level 3 NORMAL won crowd=27 coins=14 factor=3.4 gold=+126 time=31.2s
// (a bonus level, which shares the number of the level before it, says so,
// and so does a castle level: "level 3 NORMAL castle won ..."), and every
// message shown to the player, as "notice: Ads not ready yet.".
// A level has ended once the player has moved on from its result and starts
// the next level (or the same one again). A loss that is revived is not an end.
// The crowd is the one that reached the merge line (the end line on a bonus
// level), a castle's crowd the one that came to the castle's battle.
class LevelReport : public ILevelHandler {
public:
    explicit LevelReport(std::ostream& out) : out_(out) {}

    // Called once the game is up: the gold from here on is the run's.
    void Begin();
    // Polled once a frame: follows the crowd on the road up to the castle.
    void Update();
    int levelsEnded() const { return levelsEnded_; }
    void PrintSummary();

    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override;
    void OnLevelSuccess(int) override { Settle(true); }
    void OnLevelFail(int) override { Settle(false); }

private:
    struct Outcome {
        bool won = false;
        int level = 0;
        bool bonus = false;
        bool castle = false;
        std::string mode;
        int crowd = 0;
        int coins = 0;
        float factor = 0.0f;
        float seconds = 0.0f;
    };

    void Settle(bool won);
    // Wide, so that differences of amounts near the wallet's limits stay exact.
    static std::int64_t Gold();

    std::ostream& out_;
    bool pending_ = false;
    Outcome outcome_;
    int levelShown_ = 0;
    int crowdOnRoad_ = 0;  // the living members, last seen before the castle's battle
    std::int64_t goldAtLevelStart_ = 0;
    std::int64_t goldAtBegin_ = 0;
    int levelsEnded_ = 0;
    int won_ = 0;
    float seconds_ = 0.0f;
};
