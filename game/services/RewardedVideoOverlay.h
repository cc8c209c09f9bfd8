#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rt {
class Button;
class GameObject;
class RewardedVideoService;
class Text;
}  // namespace rt

// What the player sees of a rewarded video: a canvas above every screen with
// a dark panel, "Rewarded video", the seconds left until the reward and a
// close control. Tapping the panel is a click on the ad; closing before the
// countdown ends forfeits the reward. It follows the service's state, so it
// is there exactly while a video plays (headless runs lay it out but draw
// nothing).
class RewardedVideoOverlay final : public rt::Component {
public:
    // Above every screen and popup of the game.
    static constexpr int kSortOrder = 30000;

    explicit RewardedVideoOverlay(rt::RewardedVideoService& service);

    bool visible() const;
    rt::Button* closeButton() const;
    rt::Text* countdownText() const;

protected:
    void Created() override;
    void Frame() override;

private:
    void Build();
    void ShowSecondsLeft(int seconds);

    rt::Ref<rt::RewardedVideoService> service_;
    rt::Ref<rt::GameObject> canvas_;
    rt::Ref<rt::Text> countdown_;
    rt::Ref<rt::Button> close_;
    int secondsShown_ = -1;
};
