#pragma once
// Today's date for practice records, as the device's calendar has it: days are
// numbered from 1970-01-01 and written "yyyy-mm-dd". Tests set the day.
#include <functional>
#include <string>

namespace Sprekto::Practice {

class PracticeCalendar {
public:
    static int Today();
    // An empty source goes back to the device's clock.
    static void SetSource(std::function<int()> source);

    static std::string Format(int day);
    // -1 when the text is no date.
    static int Parse(const std::string& text);
};

} // namespace Sprekto::Practice
