#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A local date and time to the second, with no time zone attached: what the
// device's clock showed. Saved as ISO-8601 text "YYYY-MM-DDTHH:MM:SS". The
// default value is the zero date 0001-01-01T00:00:00, which records use for
// "never". Valid years are 1 to 9999; arithmetic clamps to that range so a
// date taken back from the zero date stays a date.
class DateTime {
public:
    DateTime() = default;
    // Throws std::invalid_argument for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // What the device's clock shows now, in its time zone.
    static DateTime Now();
    // The local date and time of a clock value (seconds since 1970 UTC). A
    // clock outside years 1 to 9999 (set by hand, or a broken battery) is
    // brought to the nearer end, with one log line each time it goes wrong.
    static DateTime FromClock(std::time_t clock);
    // Nothing for text that is not exactly "YYYY-MM-DDTHH:MM:SS" of a real date.
    static std::optional<DateTime> FromIso(std::string_view text);
    std::string ToIso() const;

    // The same day at midnight.
    DateTime Date() const;
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(std::int64_t days) const;
    bool IsZero() const { return seconds_ == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    auto operator<=>(const DateTime&) const = default;

    // Whole calendar days from the date of `from` to the date of `to`; times of
    // day are dropped, so 23:59 and 00:01 of the next day are one day apart.
    static std::int64_t DaysBetweenCalendarDates(const DateTime& to, const DateTime& from);
    static std::int64_t SecondsBetween(const DateTime& to, const DateTime& from);

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    explicit DateTime(std::int64_t seconds);
    Fields Split() const;
    static std::optional<DateTime> FromFields(const Fields& fields);

    std::int64_t seconds_ = 0;  // since the zero date
};

}  // namespace rt
