/*
 * Keeps the player's preferences in memory and moves them to and from JSON through two mirrored
 * methods that use one key per member.
 */
#pragma once

#include "engine/save/DateTime.h"
#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <string>

// The user's settings, saved under "DataUser".
struct UserSave {
    rt::DateTime startTime;
    std::string startTimeString;
    bool isVibrationOn = true;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isOverFourStarsRate = false;

    // The keys must match those in FromJson letter for letter, or a saved value is not found again
    // on load; a new setting needs a line in both.
    void ToJson(rt::JsonWriter& w) const {
        w.Field("startTime", startTime);
        w.Field("startTimeString", startTimeString);
        w.Field("isVibrationOn", isVibrationOn);
        w.Field("isMusicOn", isMusicOn);
        w.Field("isSoundOn", isSoundOn);
        w.Field("isOverFourStarsRate", isOverFourStarsRate);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("startTime", startTime);
        r.Field("startTimeString", startTimeString);
        r.Field("isVibrationOn", isVibrationOn);
        r.Field("isMusicOn", isMusicOn);
        r.Field("isSoundOn", isSoundOn);
        r.Field("isOverFourStarsRate", isOverFourStarsRate);
    }
};
