#include "wordgame/utility/TextEncoding.h"

#include <algorithm>

namespace Brightwell::Quorrel::Utility {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at text[i], advancing i. Malformed input gives U+FFFD
// for the bytes the platform's decoder takes as one bad sequence: a lone lead
// byte, or a lead byte together with the continuation bytes already read
// (including a second byte that makes the sequence overlong, a surrogate or
// beyond U+10FFFF).
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto continuation = [&](size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07;
    } else {
        ++i;
        return replacement;
    }
    size_t k = i + 1;
    if (!continuation(k)) {
        i = k;
        return replacement;
    }
    const unsigned char second = byte(k);
    const bool badSecond = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
                           (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90);
    if (badSecond) {
        i = k + 1;
        return replacement;
    }
    for (int n = 1; n < length; ++n, ++k) {
        if (!continuation(k)) {
            i = k;
            return replacement;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string TextEncoding::ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string TextEncoding::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string TextEncoding::SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();)
        AppendUtf8(out, NextCodePoint(bytes, i));
    return out;
}

bool TextEncoding::IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string TextEncoding::ReverseUnits(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8.rbegin(), utf8.rend());
    std::u16string units = ToUtf16(utf8);
    std::reverse(units.begin(), units.end());
    return ToUtf8(units);
}

std::string TextEncoding::ReverseCodePoints(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8.rbegin(), utf8.rend());
    std::u32string points;
    points.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
        points += NextCodePoint(utf8, i);
    std::string out;
    out.reserve(utf8.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        AppendUtf8(out, *it);
    return out;
}

} // namespace Brightwell::Quorrel::Utility
