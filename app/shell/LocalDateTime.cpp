#include "app/shell/LocalDateTime.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;
const int64_t kMaxTicks = 3'652'059 * LocalDateTime::kTicksPerDay - 1; // 9999-12-31 23:59:59.9999999

} // namespace

std::optional<LocalDateTime> LocalDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                                      int second, int64_t ticksOfSecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (ticksOfSecond < 0 || ticksOfSecond >= kTicksPerSecond) return std::nullopt;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    int64_t days = sys_days(date).time_since_epoch().count() + kDaysBeforeUnixEpoch;
    int64_t seconds = (hour * 60 + minute) * 60 + second;
    return LocalDateTime(days * kTicksPerDay + seconds * kTicksPerSecond + ticksOfSecond);
}

std::optional<LocalDateTime> LocalDateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return LocalDateTime(ticks);
}

void LocalDateTime::Civil(int& year, int& month, int& day) const {
    year_month_day date{sys_days(days(_ticks / kTicksPerDay - kDaysBeforeUnixEpoch))};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int LocalDateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int LocalDateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int LocalDateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::optional<LocalDateTime> LocalDateTime::AddTicks(int64_t ticks) const {
    if ((ticks > 0 && _ticks > kMaxTicks - ticks) || (ticks < 0 && _ticks < -ticks)) return std::nullopt;
    return FromTicks(_ticks + ticks);
}

std::optional<LocalDateTime> LocalDateTime::AddSeconds(double seconds) const {
    double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(kMaxTicks)) return std::nullopt;
    return AddTicks(static_cast<int64_t>(ticks));
}

double LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
    return static_cast<double>(TicksSince(earlier)) / static_cast<double>(kTicksPerSecond);
}
