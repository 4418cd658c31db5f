#pragma once
// The device's local wall-clock time, which the date helpers and the offline
// grace period read. Tests replace the source to move the calendar at will; the
// engine's virtual frame clock is a different thing and is not affected.
#include "app/shell/LocalDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>

class LocalClock {
public:
    static LocalDateTime Now();
    // An empty source goes back to the system clock.
    static void SetSource(std::function<LocalDateTime()> source);
    // The local date and time at this many seconds after 1970-01-01 00:00 UTC, in
    // the device's time zone as it stood at 1970-01-01.
    static std::optional<LocalDateTime> FromSecondsAfterEpoch(int64_t seconds);
    // Same, with 100 ns ticks after the epoch.
    static std::optional<LocalDateTime> FromTicksAfterEpoch(int64_t ticks);
};
