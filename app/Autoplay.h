#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <initializer_list>
#include <optional>

class CrowdRunController;
class GameManager;
class Player;
class ScreenRun;
namespace rt {
class Component;
}

// The built-in player. It plays as a person would, only through the
// pointer: presses play, holds and steers toward grey runners and coins and
// away from obstacles, taps in the boss fight at a human rhythm, claims on
// the win screen (now and then through the video offer), opens key-box
// boxes, revives once through the video after a loss, and otherwise goes
// home. Between two presses it leaves a human pause.
//
// Told to play the race, it presses the home screen's race control instead
// of play, steers its runner a lane at a time into the lane with most room
// ahead, takes the revive video once per stage, and goes on to the next
// stage from each result.
class Autoplay : public rt::Component {
public:
    bool playRace = false;

    static constexpr float kTapInterval = 0.45f;   // seconds between punches
    static constexpr float kDecisionPause = 0.8f;  // seconds before a screen's control is pressed
    static constexpr float kVideoChance = 0.35f;   // how often a video offer is taken

protected:
    void Frame() override;

private:
    // What the player does this frame, by what is on screen.
    void HandleRun(GameManager& game);
    void HandleFight();
    bool HandlePopups();
    bool HandleResultScreens();
    void HandleHome();
    void HandleRace(ScreenRun& screen);
    void SteerRunner(const CrowdRunController& race);

    // A press and, next frame, a release at a point or a control.
    void Tap(glm::vec2 point);
    bool TapControl(const rt::Component* control);
    void Hold(glm::vec2 point);
    void Release();
    void Steer(const Player& crowd);
    float ChooseLane(const Player& crowd) const;

    // A screen or popup on show is answered: after a pause at first sight,
    // the first of its controls that can be pressed is pressed. Always true.
    bool Answer(const rt::Component* surface, std::initializer_list<const rt::Component*> controls);
    // True (and a pause begins) the first frame a screen or popup is seen.
    bool FirstSight(const rt::Component* surface);
    bool Paused() const;
    void Wait(float seconds);

    std::optional<glm::vec2> holding_;
    bool releaseNextFrame_ = false;
    float waitUntil_ = 0.0f;
    float nextTap_ = 0.0f;
    float laneX_ = 0.0f;
    float nextLaneChoice_ = 0.0f;
    int revivedLevel_ = -1;
    const rt::Component* lastSurface_ = nullptr;
    bool takeVideo_ = false;
    const CrowdRunController* revivedRace_ = nullptr;
};
