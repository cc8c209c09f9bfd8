#pragma once

#include "game/foundation/SceneSingleton.h"

// Reserved for a second analytics service, which the game does not use.
class SecondAnalyticsManager : public SceneSingleton<SecondAnalyticsManager> {};
