#pragma once

#include "engine/core/Prefab.h"

#include <string>
#include <utility>

// The template of one level: the builder of its hierarchy, plus what the
// level lists must know about it without building it (bonus levels do not
// count in the number the player sees).
class LevelTemplate final : public rt::Prefab {
public:
    LevelTemplate(std::string name, bool bonusLevel, Builder builder)
        : rt::Prefab(std::move(name), std::move(builder)), isBonusLevel(bonusLevel) {}

    bool isBonusLevel;
};
