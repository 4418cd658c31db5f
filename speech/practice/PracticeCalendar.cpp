#include "speech/practice/PracticeCalendar.h"

#include "platform/core/ProcessState.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Sprekto::Practice {

namespace {

std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}

const bool registered = Okavel::ProcessState::AddReset(Okavel::ProcessState::Stage::Users,
                                                       "practice calendar", [] { Source() = nullptr; });

} // namespace

int PracticeCalendar::Today() {
    if (Source()) return Source()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

void PracticeCalendar::SetSource(std::function<int()> source) {
    Source() = std::move(source);
}

std::string PracticeCalendar::Format(int day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

int PracticeCalendar::Parse(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return -1;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!date.ok()) return -1;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

} // namespace Sprekto::Practice
