#pragma once

#include "game/foundation/SceneSingleton.h"

// Reserved for an analytics wrapper that reports nothing: every event goes
// through AnalyticsReporter.
class AnalyticsManager : public SceneSingleton<AnalyticsManager> {};
