#pragma once
// Seconds counts for the sign-in scene's time value, measured from 1970-01-01
// 08:00 on the device's own clock (so Unix time on a device set to UTC+8).
#include "app/shell/LocalDateTime.h"

#include "platform/core/Reflection.h"

#include <cstdint>
#include <optional>
#include <string>

class timestamp : public Okavel::Component {
    OKAVEL_COMPONENT(timestamp, Okavel::Component)
public:
    int32_t mtimestamp = 0;

    void stamp();

    // Rounded to the nearest second, halves to even. Throws
    // ArgumentOutOfRangeException when the count does not fit 32 bits.
    static int32_t GetTimeStamp(const LocalDateTime& dt);
    static std::optional<LocalDateTime> GetDateTime(int64_t seconds);
    // The text is a whole number of seconds; nothing when it is not one.
    static std::optional<LocalDateTime> GetDateTime(const std::string& seconds);

    static void Describe(Okavel::TypeBuilder<timestamp>& t) {
        t.Field("mtimestamp", &timestamp::mtimestamp);
        t.Operation("stamp", &timestamp::stamp);
    }
};
