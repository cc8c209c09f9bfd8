/*
 * Checks the calendar date type used by the save code: its ISO text form, its reading of the
 * system clock, its arithmetic and its day counts. The running theme is the range from
 * 0001-01-01T00:00:00, which is also the default value, to 9999-12-31T23:59:59. Text outside that
 * range is refused, while clock readings and sums that leave it are brought back to the nearer
 * end.
 */
#include "engine/save/DateTime.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using rt::DateTime;

TEST(DateTime, IsoTextRoundTripsIncludingTheZeroDate) {
    EXPECT_EQ(DateTime().ToIso(), "0001-01-01T00:00:00");
    EXPECT_TRUE(DateTime().IsZero());
    // The samples cover both ends of the range, the last second of a year, the Unix epoch and a
    // leap day.
    for (const char* text : {"0001-01-01T00:00:00", "0001-12-31T23:59:59", "1970-01-01T00:00:00",
                             "2024-02-29T12:34:56", "9999-12-31T23:59:59"}) {
        const auto parsed = DateTime::FromIso(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToIso(), text);
    }
    const DateTime leap(2024, 2, 29, 12, 34, 56);
    EXPECT_EQ(*DateTime::FromIso("2024-02-29T12:34:56"), leap);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 12);
    EXPECT_EQ(leap.Minute(), 34);
    EXPECT_EQ(leap.Second(), 56);
}

TEST(DateTime, RejectsTextThatIsNotALocalDateTime) {
    // Beyond fields that are out of range, the list holds text a lenient number parser would let
    // through: a one-digit month, a space in place of the T, a sign in place of a digit and a
    // trailing zone letter.
    for (const char* text : {"", "2023-02-29T00:00:00", "2023-13-01T00:00:00", "2023-01-01T24:00:00",
                             "2023-01-01T00:60:00", "0000-12-31T00:00:00", "2023-1-01T00:00:00",
                             "2023-01-01 00:00:00", "+023-01-01T00:00:00", "2023-01-01T00:00:00Z"}) {
        EXPECT_FALSE(DateTime::FromIso(text)) << text;
    }
    // The constructor reports an impossible date by throwing, where FromIso returns an empty
    // result.
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
}

TEST(DateTime, NowIsARecentSecondThatSurvivesItsText) {
    const DateTime now = DateTime::Now();
    EXPECT_GE(now.Year(), 2024);
    // The text has no fraction of a second, so this equality holds only if Now() keeps whole
    // seconds.
    EXPECT_EQ(*DateTime::FromIso(now.ToIso()), now);
}

TEST(DateTime, AClockOutsideTheCalendarIsBroughtToItsNearerEndWithOneLine) {
    struct Case {
        const char* name;
        std::time_t clock;
        const char* read;
    };
    constexpr std::time_t kYear10000 = 253402300800;  // 10000-01-01T00:00:00 UTC
    constexpr std::time_t kYear1 = -62135596800;      // 0001-01-01T00:00:00 UTC
    // Both ends are tried twice. The near values still convert to a calendar year, which is then
    // out of range, while the extreme ones give a year too large for the int in tm_year, so the
    // conversion itself fails.
    const Case cases[] = {
        {"the first second of year 10000", kYear10000, "9999-12-31T23:59:59"},
        {"a year past the range of tm_year", std::numeric_limits<std::time_t>::max(), "9999-12-31T23:59:59"},
        {"the last second of year 0", kYear1 - 1, "0001-01-01T00:00:00"},
        {"a year before the range of tm_year", std::numeric_limits<std::time_t>::min(), "0001-01-01T00:00:00"},
    };
    const char* zone = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ; the expected texts are right only in UTC.
    tzset();
    for (const Case& c : cases) {
        // A good reading before each case ends the previous spell of bad ones, so each case is
        // expected to log a line of its own. It comes before the capture starts.
        EXPECT_EQ(DateTime::FromClock(0).ToIso(), "1970-01-01T00:00:00");
        LogCapture log;
        EXPECT_EQ(DateTime::FromClock(c.clock).ToIso(), c.read) << c.name;
        EXPECT_EQ(DateTime::FromClock(c.clock).ToIso(), c.read) << c.name;
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.name << ": said once while the clock stays wrong";
        const std::string said = "outside years 1 to 9999; the game takes it as " + std::string(c.read);
        EXPECT_NE(lines[0].find(said), std::string::npos) << lines[0];
    }
    // The outermost seconds inside the range must come through unchanged, which guards the limits
    // against being off by one.
    EXPECT_EQ(DateTime::FromClock(kYear10000 - 1).ToIso(), "9999-12-31T23:59:59");
    EXPECT_EQ(DateTime::FromClock(kYear1).ToIso(), "0001-01-01T00:00:00");
    // TZ belongs to the whole process, so it is put back, or removed if it was not set, for the
    // tests that run afterwards.
    if (savedZone) setenv("TZ", savedZone->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(DateTime, ArithmeticAndOrder) {
    const DateTime evening(2023, 12, 31, 23, 59, 0);
    EXPECT_EQ(evening.AddSeconds(120), DateTime(2024, 1, 1, 0, 1, 0));
    // From 31 December, 31 days lead to 31 January and 29 more to 29 February, which exists in
    // 2024.
    EXPECT_EQ(evening.AddDays(60), DateTime(2024, 2, 29, 23, 59, 0));
    EXPECT_EQ(evening.Date(), DateTime(2023, 12, 31));
    EXPECT_LT(evening, evening.AddSeconds(1));
    // The later date goes first; the result is positive when the first argument is later.
    EXPECT_EQ(DateTime::SecondsBetween(evening.AddDays(1), evening), 86400);
    // Stepping back from the zero date stays at the zero date instead of
    // producing a year the text form cannot hold.
    EXPECT_EQ(DateTime().AddDays(-1), DateTime());
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(1).ToIso(), "9999-12-31T23:59:59");
}

TEST(DateTime, DaysBetweenCalendarDatesIgnoresTheTimeOfDay) {
    struct Case {
        DateTime to, from;
        std::int64_t days;
    };
    // Only the dates count: the first pair is two minutes apart but crosses midnight and gives 1,
    // while the second is almost a full day apart on one date and gives 0. The last number is 2023
    // years of 365 days, 738395, plus 490 leap days.
    const Case cases[] = {
        {DateTime(2024, 3, 2, 0, 1), DateTime(2024, 3, 1, 23, 59), 1},
        {DateTime(2024, 3, 1, 23, 59), DateTime(2024, 3, 1, 0, 0), 0},
        {DateTime(2024, 3, 1, 0, 0), DateTime(2024, 2, 28, 23, 0), 2},  // over a leap day
        {DateTime(2024, 1, 1, 8, 0), DateTime(2023, 12, 31, 20, 0), 1},
        {DateTime(2024, 3, 1, 23, 59), DateTime(2024, 3, 2, 0, 1), -1},
        {DateTime(1, 1, 2), DateTime(), 1},
        {DateTime(2024, 1, 1), DateTime(), 738885},  // "never" is long ago
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::DaysBetweenCalendarDates(c.to, c.from), c.days) << c.to.ToIso() << " - " << c.from.ToIso();
    }
}
