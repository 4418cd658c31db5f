#pragma once
// The date and time conventions of the cultures the app meets: how the default
// date-and-time text looks (short date, then long time) and how typed or stored
// text is read back. Reading is lenient the way learners type: any separator of
// "/", "-" or ".", a four-digit year first or a year last, an optional time with
// or without seconds and a day-half marker, and in Chinese "2026年1月5日".
#include "app/shell/LocalDateTime.h"

#include "platform/services/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

class DateCulture {
public:
    static const DateCulture& Invariant();
    static const DateCulture& EnglishUnitedStates();
    static const DateCulture& ChineseTaiwan();
    static const DateCulture& ChineseMainland();
    static const DateCulture& ForLanguage(Okavel::SystemLanguage language);
    // The culture of the device's system language (invariant when no device is set up).
    static const DateCulture& Current();

    const std::string& Name() const { return _name; }
    // The general form: short date, a space, long time.
    std::string Format(const LocalDateTime& value) const;
    // Tokens yyyy, MM, M, dd, d, HH, H, hh, h, mm, ss, tt; anything else is literal.
    std::string Format(const LocalDateTime& value, std::string_view pattern) const;
    // A date, or a date and time; nothing when the text is not one.
    std::optional<LocalDateTime> Parse(std::string_view text) const;

private:
    DateCulture(std::string name, std::string shortDate, std::string longTime, std::string am, std::string pm,
                bool chinese);

    std::string _name;
    std::string _shortDatePattern;
    std::string _longTimePattern;
    std::string _am;
    std::string _pm;
    bool _chinese;
};
