#include "app/shell/DateCulture.h"

#include "platform/services/Device.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

// Splices into a new string rather than replacing in place: one pass, and no
// in-place std::string::replace, which GCC 12 misreads as an overlapping copy.
std::string Spliced(std::string_view text, size_t at, size_t length, std::string_view with) {
    std::string out;
    out.reserve(text.size() - length + with.size());
    out.append(text.substr(0, at)).append(with).append(text.substr(at + length));
    return out;
}

bool ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty() || text.find(from) == std::string::npos) return false;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        out.append(std::string_view(text).substr(done, at - done)).append(to);
        done = at + from.size();
    }
    out.append(std::string_view(text).substr(done));
    text = std::move(out);
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Removes a day-half marker standing as its own word; returns 1 for the morning,
// 2 for the afternoon, 0 when there was none, -1 when there was more than one.
int TakeDayHalf(std::string& text, const std::vector<std::pair<std::string, int>>& markers) {
    int found = 0;
    for (const auto& [marker, half] : markers) {
        for (size_t at = 0; at + marker.size() <= text.size(); ++at) {
            if (!EqualsIgnoringCase(std::string_view(text).substr(at, marker.size()), marker)) continue;
            bool asciiMarker = static_cast<unsigned char>(marker[0]) < 0x80;
            bool wordBefore = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
            bool wordAfter = at + marker.size() < text.size() &&
                             std::isalpha(static_cast<unsigned char>(text[at + marker.size()]));
            if (asciiMarker && (wordBefore || wordAfter)) continue;
            if (found != 0) return -1;
            found = half;
            text = Spliced(text, at, marker.size(), " ");
        }
    }
    return found;
}

struct Scanner {
    std::string_view text;
    size_t at = 0;

    void SkipSpaces() {
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    bool AtEnd() {
        SkipSpaces();
        return at >= text.size();
    }
    // Digits only; `digits` receives how many there were.
    std::optional<int> Number(int& digits) {
        digits = 0;
        long long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at++] - '0');
            if (++digits > 9) return std::nullopt;
        }
        if (digits == 0) return std::nullopt;
        return static_cast<int>(value);
    }
    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
};

} // namespace

DateCulture::DateCulture(std::string name, std::string shortDate, std::string longTime, std::string am,
                         std::string pm, bool chinese)
    : _name(std::move(name)), _shortDatePattern(std::move(shortDate)), _longTimePattern(std::move(longTime)),
      _am(std::move(am)), _pm(std::move(pm)), _chinese(chinese) {}

const DateCulture& DateCulture::Invariant() {
    static const DateCulture culture("", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", false);
    return culture;
}

const DateCulture& DateCulture::EnglishUnitedStates() {
    static const DateCulture culture("en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", false);
    return culture;
}

const DateCulture& DateCulture::ChineseTaiwan() {
    static const DateCulture culture("zh-TW", "yyyy/M/d", "tt hh:mm:ss", "上午", "下午", true);
    return culture;
}

const DateCulture& DateCulture::ChineseMainland() {
    static const DateCulture culture("zh-CN", "yyyy/M/d", "H:mm:ss", "上午", "下午", true);
    return culture;
}

const DateCulture& DateCulture::ForLanguage(Okavel::SystemLanguage language) {
    using Okavel::SystemLanguage;
    switch (language) {
    case SystemLanguage::ChineseTraditional:
        return ChineseTaiwan();
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return ChineseMainland();
    case SystemLanguage::English:
        return EnglishUnitedStates();
    default:
        return Invariant();
    }
}

const DateCulture& DateCulture::Current() {
    if (!Okavel::Device::HasCurrent()) return Invariant();
    return ForLanguage(Okavel::Device::Current().Language());
}

std::string DateCulture::Format(const LocalDateTime& value) const {
    return Format(value, _shortDatePattern + " " + _longTimePattern);
}

std::string DateCulture::Format(const LocalDateTime& value, std::string_view pattern) const {
    std::string text;
    size_t at = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (at + n < pattern.size() && pattern[at + n] == c)
            ++n;
        return n;
    };
    while (at < pattern.size()) {
        char c = pattern[at];
        size_t n = run(c);
        switch (c) {
        case 'y':
            text += Padded(value.Year(), n >= 4 ? 4 : 2);
            break;
        case 'M':
            text += Padded(value.Month(), n >= 2 ? 2 : 1);
            break;
        case 'd':
            text += Padded(value.Day(), n >= 2 ? 2 : 1);
            break;
        case 'H':
            text += Padded(value.Hour(), n >= 2 ? 2 : 1);
            break;
        case 'h':
            text += Padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n >= 2 ? 2 : 1);
            break;
        case 'm':
            text += Padded(value.Minute(), n >= 2 ? 2 : 1);
            break;
        case 's':
            text += Padded(value.Second(), n >= 2 ? 2 : 1);
            break;
        case 't':
            text += value.Hour() < 12 ? _am : _pm;
            break;
        default:
            text.append(n, c);
            break;
        }
        at += n;
    }
    return text;
}

std::optional<LocalDateTime> DateCulture::Parse(std::string_view input) const {
    std::string text(input);
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (_chinese) {
        ReplaceAll(text, "年", "/");
        ReplaceAll(text, "月", "/");
        ReplaceAll(text, "日", " ");
    }
    std::vector<std::pair<std::string, int>> markers{{_am, 1}, {_pm, 2}};
    if (_am != "AM") markers.insert(markers.end(), {{"AM", 1}, {"PM", 2}});
    int dayHalf = TakeDayHalf(text, markers);
    if (dayHalf < 0) return std::nullopt;
    // ISO 8601's "T" between the date and the time.
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if ((text[i] == 'T' || text[i] == 't') && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            text[i] = ' ';

    Scanner scan{text};
    scan.SkipSpaces();
    int digits[3] = {0, 0, 0};
    int parts[3] = {0, 0, 0};
    char separator = 0;
    for (int i = 0; i < 3; ++i) {
        auto number = scan.Number(digits[i]);
        if (!number) return std::nullopt;
        parts[i] = *number;
        if (i == 2) break;
        char c = scan.at < text.size() ? text[scan.at] : 0;
        if (c != '/' && c != '-' && c != '.') return std::nullopt;
        if (separator != 0 && c != separator) return std::nullopt;
        separator = c;
        ++scan.at;
    }
    int year, month, day;
    if (digits[0] == 4) {
        year = parts[0], month = parts[1], day = parts[2];
        if (digits[2] > 2) return std::nullopt;
    } else if (digits[2] == 4 || digits[2] == 2) {
        month = parts[0], day = parts[1];
        year = digits[2] == 4 ? parts[2] : (parts[2] <= 29 ? 2000 + parts[2] : 1900 + parts[2]);
        if (digits[0] > 2 || digits[1] > 2) return std::nullopt;
    } else {
        return std::nullopt;
    }

    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!scan.AtEnd()) {
        int n = 0;
        auto h = scan.Number(n);
        if (!h || n > 2 || !scan.Take(':')) return std::nullopt;
        auto m = scan.Number(n);
        if (!m || n != 2) return std::nullopt;
        hour = *h, minute = *m;
        if (scan.Take(':')) {
            auto s = scan.Number(n);
            if (!s || n != 2) return std::nullopt;
            second = *s;
            if (scan.Take('.')) {
                int64_t scale = LocalDateTime::kTicksPerSecond;
                int count = 0;
                while (scan.at < text.size() && std::isdigit(static_cast<unsigned char>(text[scan.at]))) {
                    if (++count > 7) return std::nullopt;
                    scale /= 10;
                    fraction += (text[scan.at++] - '0') * scale;
                }
                if (count == 0) return std::nullopt;
            }
        }
        if (!scan.AtEnd()) return std::nullopt;
        if (dayHalf != 0) {
            if (hour > 12) return std::nullopt;
            if (dayHalf == 1 && hour == 12) hour = 0;
            if (dayHalf == 2 && hour < 12) hour += 12;
        }
    } else if (dayHalf != 0) {
        return std::nullopt;
    }
    return LocalDateTime::FromParts(year, month, day, hour, minute, second, fraction);
}
