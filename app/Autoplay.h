#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <initializer_list>
#include <optional>
#include <vector>

class CrowdRunController;
class GameManager;
class ItemCoin;
class ItemJump;
class ItemSpeedUp;
class Level;
class Player;
class ScreenRun;
namespace rt {
class Collider;
class Component;
}

// The built-in player. It plays as a person would, only through the
// pointer: presses play, holds and steers toward grey runners and coins and
// away from obstacles and from jump pads (which throw only the members that
// touch them, and so tear the crowd apart), taps in the boss fight at a human rhythm, claims on
// the win screen (now and then through the video offer), opens key-box
// boxes, revives once a try through the video after a loss, and otherwise goes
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
    static constexpr float kLongestWait = 3.0f;    // seconds the crowd stands before a mover at most
    static constexpr float kGoAfterWait = 2.0f;    // ... and then runs on without stopping
    static constexpr float kMovedOn = 1.0f;        // metres the crowd goes before a new stand may begin

    // Where an obstacle's part stands right now, from its world bounds: the
    // centre and half-sizes across and along the road, and its height. A
    // sweeping bar is wide when it lies across the road and thin along it.
    struct Span {
        float x = 0.0f;
        float z = 0.0f;
        float halfWidth = 0.0f;
        float halfDepth = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        // A hammer lifted high or a flap's edge lying under the road meets no runner now.
        bool AtRunnerHeight() const { return top > 0.0f && bottom < kRunnerHeight; }
    };
    // The crowd's body: its centre across the road, its front and back, its
    // half-width and size. A member thrown far ahead by a jump pad, or left
    // far behind, is not part of it: the body is what the plan must keep.
    struct Crowd {
        float x = 0.0f;
        float z = 0.0f;
        float rearZ = 0.0f;
        float halfWidth = 0.0f;
        int count = 0;
    };
    static constexpr float kRunnerHeight = 1.8f;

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
    // Ground on the road, across (x) and along (z).
    struct Area {
        float minX, maxX, minZ, maxZ;
    };
    // Where each obstacle part stands now, whether it moved since the last
    // frame, and all the ground it has been seen to cover: a spinning bar's
    // circle, a saw's slot, a hammer's arc.
    struct Part {
        const rt::Collider* collider;
        Span span;
        bool moving;
        Area reach;
    };
    // The level's coins, speed items and jump pads, found once for each level
    // played; its obstacles and grey runners are in the level's own lists.
    void SeeLevel(Level& level);
    void TrackParts(const Level& level);
    Crowd CrowdOf(const Player& player);
    bool MoverJustAhead(const Crowd& here) const;
    void Steer(const Player& crowd);
    float ChooseLane(const Player& crowd);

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
    bool revivedThisTry_ = false;
    const rt::Component* lastSurface_ = nullptr;
    bool takeVideo_ = false;
    const CrowdRunController* revivedRace_ = nullptr;
    std::optional<float> waitingSince_;
    float waitingAtZ_ = 0.0f;
    float goUntil_ = 0.0f;
    // Kept between frames so that a warm run allocates nothing.
    std::vector<Part> parts_;
    std::vector<Part> lastParts_;
    rt::Ref<Level> seenLevel_;
    std::vector<rt::Ref<ItemCoin>> coins_;
    std::vector<rt::Ref<ItemSpeedUp>> speedItems_;
    std::vector<rt::Ref<ItemJump>> jumpPads_;
    std::vector<glm::vec2> members_;
    std::vector<float> depths_;
};
