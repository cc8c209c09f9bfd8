// The device's clock as the game reads it: two clock values in one of the
// time zones a phone may be set to. A reading never fails, writes back as
// text that reads back the same, and a later clock never gives an earlier
// date.
#include "FuzzInput.h"

#include "engine/save/DateTime.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

namespace {

// Zones written out, so the run needs no time zone files. Every one moves its
// clocks within a day, never back across midnight, as the zones phones use
// today do: a zone that did would by its own rule give an earlier date.
constexpr const char* kZones[] = {
    "UTC0",
    "CET-1CEST,M3.5.0,M10.5.0/3",
    "EST5EDT,M3.2.0,M11.1.0",
    "NZST-12NZDT,M9.5.0,M4.1.0/3",
    "<+1345>-13:45<+1245>,M9.5.0/2:45,M4.1.0/3:45",
    "<+0530>-5:30",
    "<+14>-14",
    "<-12>12",
};

constexpr std::size_t kClockBytes = sizeof(std::int64_t);

std::time_t ClockAt(const std::uint8_t* bytes) {
    std::int64_t value = 0;
    std::memcpy(&value, bytes, kClockBytes);
    return static_cast<std::time_t>(value);
}

void RequireRebuilds(const rt::DateTime& read) {
    const std::optional<rt::DateTime> again = rt::DateTime::FromIso(read.ToIso());
    fuzz::Require(again && *again == read);
}

}  // namespace

// Input: the first clock value, the second (8 bytes each, native order), then
// one byte choosing the zone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 * kClockBytes + 1) return 0;
    setenv("TZ", kZones[data[2 * kClockBytes] % std::size(kZones)], 1);
    tzset();
    std::time_t earlier = ClockAt(data), later = ClockAt(data + kClockBytes);
    if (later < earlier) std::swap(earlier, later);
    const rt::DateTime first = rt::DateTime::FromClock(earlier);
    const rt::DateTime second = rt::DateTime::FromClock(later);
    RequireRebuilds(first);
    RequireRebuilds(second);
    fuzz::Require(first.Date() <= second.Date());
    return 0;
}
