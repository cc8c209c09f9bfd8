#pragma once

#include "engine/routine/Routines.h"
#include "game/foundation/SceneSingleton.h"

#include <optional>

class GameManager;
namespace rt {
class Button;
}

// The bootstrap: brings the managers up in a fixed order at start, loads the
// saved level, shows the home screen, and then hands every frame to the
// game manager.
class Master : public SceneSingleton<Master> {
public:
    static constexpr const char* FIRST_TIME_ON_THE_GAME = "FIRST_TIME_ON_THE_GAME";
    static constexpr const char* RATED = "RATED";

    bool isMasterLoaded = false;
    bool isMasterReady = false;

    // Where the next start-up begins, written over the save once the data
    // is loaded and before the first level loads: a mode (0 NORMAL, 1 HARD)
    // and a level id. The command line sets it for tests and playtests.
    struct StartPoint {
        std::optional<int> mode;
        std::optional<int> levelId;
    };
    static void SetStartPoint(StartPoint point) { startPoint_ = point; }

    void Initiate() override;
    // The game scene is back after the lane race: its managers start up,
    // the saved level loads and the home screen shows, as at launch.
    void OnGameSceneLoaded();
    // Every active button with a visual transition clicks when pressed.
    void AddSoundButton();
    void PlayButtonSound();

protected:
    void Frame() override;

private:
    rt::Routine I_StartUp();
    void ShowHome();
    void AddSoundTo(rt::Button& button);
    static void ApplyStartPoint();
    // The gold of a win whose screen was never claimed (the game was killed
    // on it) is paid at the next start, at its plain amount.
    static void PayUnclaimedWin();

    static inline StartPoint startPoint_;

    rt::RoutineHandle startUp_;
    rt::Ref<GameManager> gameManager_;
};
