#pragma once

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstdint>

// The player's own progress outside the levels, saved under "DataPlayer".
struct PlayerSave {
    // The player's crowd wears skins 1 to 4 (0 is the grey of the neutral runners).
    static constexpr std::int32_t kFirstSkinId = 1;
    static constexpr std::int32_t kLastSkinId = 4;
    // Far beyond what gold buys (a level costs 75 more than the one before),
    // and far from where a price or the next level would overflow.
    static constexpr std::int32_t kMaxUpgradeLevel = 10'000;
    static constexpr std::int32_t kMaxKeys = 3;

    std::int32_t speedLevel = 1;
    std::int32_t strengthLevel = 1;
    std::int32_t healthLevel = 1;
    std::int32_t coinLevel = 1;
    std::int32_t keyCollect = 0;  // 0 to kMaxKeys
    std::int32_t skinId = 1;
    std::int32_t mode = 0;  // 0 NORMAL, anything else HARD

    void ToJson(rt::JsonWriter& w) const {
        w.Field("speedLevel", speedLevel);
        w.Field("strengthLevel", strengthLevel);
        w.Field("healthLevel", healthLevel);
        w.Field("coinLevel", coinLevel);
        w.Field("keyCollect", keyCollect);
        w.Field("skinId", skinId);
        w.Field("mode", mode);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("speedLevel", speedLevel, 1, kMaxUpgradeLevel);
        r.Field("strengthLevel", strengthLevel, 1, kMaxUpgradeLevel);
        r.Field("healthLevel", healthLevel, 1, kMaxUpgradeLevel);
        r.Field("coinLevel", coinLevel, 1, kMaxUpgradeLevel);
        r.Field("keyCollect", keyCollect, 0, kMaxKeys);
        r.Field("skinId", skinId, kFirstSkinId, kLastSkinId);
        r.Field("mode", mode);
        // Any mode but 0 plays HARD; kept as 1, the value the mode button writes.
        if (mode != 0 && mode != 1) {
            rt::JsonReader::LogOutOfRange(r.key(), "mode", mode, 1);
            mode = 1;
        }
    }
};
