#include "wordgame/utility/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace Brightwell::Quorrel::Utility {

bool NumberText::IsDecimal(std::string_view text) {
    size_t i = 0, digits = 0;
    const auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (digit(i))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i))
            ++i;
    }
    return i == text.size();
}

namespace {

// Up to seven digits and nothing else.
bool IsShortWholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 7) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace

bool NumberText::ParseInt(std::string_view text, int& value) {
    // from_chars takes a minus but no plus, so a plus is dropped here, once.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool NumberText::ParseFloat(std::string_view text, float& value) {
    if (text == "INF" || text == "Infinity") {
        value = std::numeric_limits<float>::infinity();
    } else if (text == "-INF" || text == "-Infinity") {
        value = -std::numeric_limits<float>::infinity();
    } else if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
    } else if (int whole = 0; IsShortWholeNumber(text) && ParseInt(text, whole)) {
        // Tries are whole numbers, exact in a float below 2^24.
        value = static_cast<float>(whole);
    } else if (IsDecimal(text)) {
        // strtof keeps the overflow to infinity that stored files may hold.
        value = std::strtof(std::string(text).c_str(), nullptr);
    } else {
        return false;
    }
    return true;
}

} // namespace Brightwell::Quorrel::Utility
