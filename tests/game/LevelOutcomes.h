#pragma once

#include "engine/core/Time.h"
#include "game/flow/ILevelHandler.h"

#include <optional>

// A level handler that notes when (in real time) the level was won or lost.
struct LevelOutcomes : ILevelHandler {
    std::optional<double> wonAt, lostAt;
    void OnLevelLoad(int) override {}
    void OnLevelStart(int) override {}
    void OnLevelSuccess(int) override { wonAt = rt::Time::unscaledTime(); }
    void OnLevelFail(int) override { lostAt = rt::Time::unscaledTime(); }
};
