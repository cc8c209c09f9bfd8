/*
 * Holds a date and time as one count of seconds from 0001-01-01T00:00:00 and converts it to and
 * from calendar fields, ISO text and the device's clock. Separate fields, whether from a caller,
 * from text or from the clock, become a count in FromFields, which refuses bad ones; Split goes
 * the other way for the getters and ToIso. Arithmetic works on the count alone and relies on the
 * private constructor to keep it in range. The one state shared between calls is FromClock's flag,
 * which limits its logging.
 */
#include "engine/save/DateTime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace rt {

namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;
// sys_days serves here as a plain day number; no time zone conversion takes place.
constexpr sys_days kZeroDay = year{1} / January / 1;
// The last second of 9999-12-31: the days before it, plus 86399 seconds of that day.
constexpr std::int64_t kMaxSeconds =
    (sys_days{year{9999} / December / 31} - kZeroDay).count() * kSecondsPerDay + kSecondsPerDay - 1;

// Reads exactly `text.size()` decimal digits.
std::optional<int> Digits(std::string_view text) {
    // from_chars alone would also take a sign.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int value = 0;
    // The result goes unchecked because only digits are left and the callers pass at most four,
    // which fit an int.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// The clamp keeps seconds_ from going negative, which the divisions and remainders below depend
// on.
DateTime::DateTime(std::int64_t seconds) : seconds_(std::clamp<std::int64_t>(seconds, 0, kMaxSeconds)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto made = FromFields({year, month, day, hour, minute, second});
    if (!made) throw std::invalid_argument("not a date and time");
    seconds_ = made->seconds_;
}

std::optional<DateTime> DateTime::FromFields(const Fields& f) {
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.day < 1) return std::nullopt;
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    // Catches days the month lacks: 2023-02-29 passes the tests above and stops here.
    if (!date.ok()) return std::nullopt;
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = (sys_days{date} - kZeroDay).count();
    // For example, 0001-01-02T01:01:01 is 1 * 86400 + 3600 + 60 + 1 = 90061.
    return DateTime(days * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second);
}

// Undoes FromFields: 90061 gives day 1 after the zero day and 3661 seconds within it, hence
// 01:01:01.
DateTime::Fields DateTime::Split() const {
    const year_month_day date{kZeroDay + days{seconds_ / kSecondsPerDay}};
    const auto inDay = static_cast<int>(seconds_ % kSecondsPerDay);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), inDay / 3600, inDay / 60 % 60, inDay % 60};
}

DateTime DateTime::Now() { return FromClock(std::time(nullptr)); }

DateTime DateTime::FromClock(std::time_t clock) {
    std::tm local{};
    // localtime_r fails where the year would not fit tm_year's int.
    const bool split = localtime_r(&clock, &local) != nullptr;
    // Widened to 64 bits before adding 1900, which could overflow an int. If the split failed, the
    // clock's sign picks a year just outside the range, so the branch below settles on the proper
    // end.
    const std::int64_t year = split ? std::int64_t{local.tm_year} + 1900 : (clock < 0 ? 0 : 10000);
    // Said once each time the clock goes wrong: it is read every frame and
    // stays wrong until someone sets it.
    static std::atomic<bool> wrong = false;
    if (year < 1 || year > 9999) {
        const DateTime kept(year < 1 ? 0 : kMaxSeconds);
        // exchange returns the previous flag, so only the first of a run of bad readings logs; a
        // good reading clears it again.
        if (!wrong.exchange(true))
            Log::Error("The clock reads {} s from 1970, outside years 1 to 9999; the game takes it as {}",
                       static_cast<std::int64_t>(clock), kept.ToIso());
        return kept;
    }
    wrong = false;
    // A leap second (tm_sec 60) folds into the last second of the minute.
    return *FromFields({static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        std::min(local.tm_sec, 59)});
}

std::optional<DateTime> DateTime::FromIso(std::string_view text) {
    // The length is tested first, so the fixed positions here and the substr calls below stay
    // inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(text.substr(0, 4));
    const auto mo = Digits(text.substr(5, 2));
    const auto d = Digits(text.substr(8, 2));
    const auto h = Digits(text.substr(11, 2));
    const auto mi = Digits(text.substr(14, 2));
    const auto s = Digits(text.substr(17, 2));
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    return FromFields({*y, *mo, *d, *h, *mi, *s});
}

std::string DateTime::ToIso() const {
    const Fields f = Split();
    char text[32];
    // Zero padding yields the 19 characters that FromIso insists on.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

DateTime DateTime::Date() const { return DateTime(seconds_ - seconds_ % kSecondsPerDay); }

// What the clamp cuts off is lost: the zero date less one day, plus one day, is 0001-01-02.
DateTime DateTime::AddSeconds(std::int64_t seconds) const { return DateTime(seconds_ + seconds); }

DateTime DateTime::AddDays(std::int64_t days) const { return AddSeconds(days * kSecondsPerDay); }

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }

std::int64_t DateTime::DaysBetweenCalendarDates(const DateTime& to, const DateTime& from) {
    // Each side is divided before subtracting; from 23:59 to 00:01 the difference is 120 seconds,
    // which divided afterwards would give 0 days.
    return to.seconds_ / kSecondsPerDay - from.seconds_ / kSecondsPerDay;
}

std::int64_t DateTime::SecondsBetween(const DateTime& to, const DateTime& from) { return to.seconds_ - from.seconds_; }

}  // namespace rt
