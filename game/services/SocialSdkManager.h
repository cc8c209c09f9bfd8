#pragma once

#include "engine/core/Component.h"
#include "engine/platform/EventSink.h"

#include <optional>

// Starts the social service and sends its app-activation event. While the
// service's own screen covers the game, game time stands still.
//
// The service is local: its events are appended to the events table of the
// save file (sink "social"); it has no screen of its own, so it never hides
// the game.
class SocialSdkManager final : public rt::Component {
public:
    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void Created() override;

private:
    void ActivateApp();

    std::optional<rt::EventSink> sink_;
};
