#include "app/shell/LocalClock.h"

#include "platform/core/ProcessState.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

std::mutex sourceMutex;
std::function<LocalDateTime()> source;

std::optional<LocalDateTime> FromBrokenDown(const std::tm& parts, int64_t ticksOfSecond) {
    return LocalDateTime::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                    parts.tm_min, parts.tm_sec > 59 ? 59 : parts.tm_sec, ticksOfSecond);
}

LocalDateTime SystemNow() {
    auto now = std::chrono::system_clock::now();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t seconds = static_cast<std::time_t>(ticks / LocalDateTime::kTicksPerSecond);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return FromBrokenDown(parts, ticks % LocalDateTime::kTicksPerSecond).value_or(LocalDateTime());
}

} // namespace

LocalDateTime LocalClock::Now() {
    std::function<LocalDateTime()> current;
    {
        std::lock_guard lock(sourceMutex);
        current = source;
    }
    return current ? current() : SystemNow();
}

void LocalClock::SetSource(std::function<LocalDateTime()> newSource) {
    std::lock_guard lock(sourceMutex);
    source = std::move(newSource);
}

namespace {
// A clock a test put in stops with the process state it belongs to.
[[maybe_unused]] const bool clockSourceReset = Okavel::ProcessState::AddReset(
    Okavel::ProcessState::Stage::Users, "local clock source", [] { LocalClock::SetSource(nullptr); });
} // namespace

std::optional<LocalDateTime> LocalClock::FromTicksAfterEpoch(int64_t ticks) {
    std::time_t epoch = 0;
    std::tm parts{};
    localtime_r(&epoch, &parts);
    auto start = FromBrokenDown(parts, 0);
    if (!start) return std::nullopt;
    return start->AddTicks(ticks);
}

std::optional<LocalDateTime> LocalClock::FromSecondsAfterEpoch(int64_t seconds) {
    constexpr int64_t limit = INT64_MAX / LocalDateTime::kTicksPerSecond;
    if (seconds > limit || seconds < -limit) return std::nullopt;
    return FromTicksAfterEpoch(seconds * LocalDateTime::kTicksPerSecond);
}
