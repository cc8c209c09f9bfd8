#pragma once

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstdint>

// The month the daily reminders were last planned for, saved under
// "NotificationManager".
// Zeros, the defaults, mean never planned.
struct ScheduleNotificationProfile {
    std::int32_t month = 0;
    std::int32_t year = 0;

    void ToJson(rt::JsonWriter& w) const {
        w.Field("month", month);
        w.Field("year", year);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("month", month, 0, 12);
        r.Field("year", year, 0, 9999);
    }
};
