#pragma once
// A local calendar date and time without a time zone, counted in ticks of 100 ns
// from 0001-01-01 00:00:00, so that day counts and second counts are plain
// integer arithmetic. Years 1 to 9999.
#include <cstdint>
#include <optional>

class LocalDateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    constexpr LocalDateTime() = default;
    // Nothing when a part is out of range (month 13, 30 February, hour 24).
    static std::optional<LocalDateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                  int second = 0, int64_t ticksOfSecond = 0);
    static std::optional<LocalDateTime> FromTicks(int64_t ticks);

    int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDay() / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>(TimeOfDay() / (60 * kTicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(TimeOfDay() / kTicksPerSecond % 60); }
    int64_t TicksOfSecond() const { return TimeOfDay() % kTicksPerSecond; }

    // Nothing when the result leaves the calendar's range.
    std::optional<LocalDateTime> AddTicks(int64_t ticks) const;
    std::optional<LocalDateTime> AddSeconds(double seconds) const;
    int64_t TicksSince(const LocalDateTime& earlier) const { return _ticks - earlier._ticks; }
    double SecondsSince(const LocalDateTime& earlier) const;
    // Whole days of the difference, truncated toward zero.
    int64_t WholeDaysSince(const LocalDateTime& earlier) const { return TicksSince(earlier) / kTicksPerDay; }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

private:
    explicit constexpr LocalDateTime(int64_t ticks) : _ticks(ticks) {}
    int64_t TimeOfDay() const { return _ticks % kTicksPerDay; }
    void Civil(int& year, int& month, int& day) const;

    int64_t _ticks = 0;
};
