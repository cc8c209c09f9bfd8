#pragma once

#include "engine/routine/Routines.h"
#include "game/foundation/SceneSingleton.h"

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

    rt::RoutineHandle startUp_;
    rt::Ref<GameManager> gameManager_;
};
