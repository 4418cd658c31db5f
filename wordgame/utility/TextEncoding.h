#pragma once
// UTF-8 / UTF-16 conversions with the platform's replacement rules: anything
// that is not well formed becomes U+FFFD instead of failing.
#include <string>
#include <string_view>

namespace Brightwell::Quorrel::Utility {

class TextEncoding {
public:
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string SanitizeUtf8(std::string_view bytes);
    // Plain ASCII: one byte per UTF-16 unit, so unit work can stay on the bytes.
    static bool IsAscii(std::string_view text);
    // The text with its UTF-16 units in reverse order, as the stored texts were reversed.
    static std::string ReverseUnits(std::string_view utf8);
    // The text with its code points in reverse order, so characters beyond the
    // 16-bit range stay whole.
    static std::string ReverseCodePoints(std::string_view utf8);
};

} // namespace Brightwell::Quorrel::Utility
