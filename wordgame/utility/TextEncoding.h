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
};

} // namespace Brightwell::Quorrel::Utility
