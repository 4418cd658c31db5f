#include "app/shell/timestamp.h"

#include "app/shell/DateCulture.h"
#include "app/shell/LocalClock.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <charconv>
#include <limits>

OKAVEL_REGISTER(timestamp)

int32_t timestamp::GetTimeStamp(const LocalDateTime& dt) {
    constexpr int64_t second = LocalDateTime::kTicksPerSecond;
    int64_t ticks = dt.TicksSince(*LocalDateTime::FromParts(1970, 1, 1, 8, 0, 0));
    int64_t whole = ticks / second;
    int64_t rest = ticks % second;
    if (rest < 0) {
        rest += second;
        --whole;
    }
    if (rest * 2 > second || (rest * 2 == second && whole % 2 != 0)) ++whole;
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        throw Okavel::ArgumentOutOfRangeException("the seconds count leaves the 32-bit range");
    return static_cast<int32_t>(whole);
}

std::optional<LocalDateTime> timestamp::GetDateTime(int64_t seconds) {
    return LocalClock::FromSecondsAfterEpoch(seconds);
}

std::optional<LocalDateTime> timestamp::GetDateTime(const std::string& seconds) {
    // Seven more zeros turn seconds into 100 ns ticks.
    std::string ticksText = seconds + "0000000";
    int64_t ticks = 0;
    auto [end, error] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
    if (error != std::errc() || end != ticksText.data() + ticksText.size()) return std::nullopt;
    return LocalClock::FromTicksAfterEpoch(ticks);
}

void timestamp::stamp() {
    auto now = LocalClock::Now();
    try {
        mtimestamp = GetTimeStamp(now);
    } catch (const Okavel::ArgumentOutOfRangeException& e) {
        Okavel::Log::Error(fmt::format("timestamp: {}", e.what()));
        return;
    }
    Okavel::Log::Info(fmt::format("获取当前时间的时间戳 = {0} -> {1}",
                                  DateCulture::Invariant().Format(now, "yyyy-MM-dd hh:mm:ss"), mtimestamp));
}
