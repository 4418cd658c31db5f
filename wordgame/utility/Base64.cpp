#include "wordgame/utility/Base64.h"

#include "wordgame/utility/TextEncoding.h"

#include "platform/core/Log.h"

namespace Brightwell::Quorrel::Utility {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64WhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const char* const invalidCharacter =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, "
    "more than two padding characters, or an illegal character among the padding "
    "characters.";

// Swap on UTF-16 units: halves [h, 2h) then [0, ceil(n/2)).
template <typename String> String SwapUnits(const String& units) {
    const size_t n = units.size();
    const size_t h = n / 2;
    String result;
    result.reserve(n);
    result.append(units, h, h);
    result.append(units, 0, n - h);
    return result;
}

} // namespace

std::string Base64::EncodeBytes(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64::DecodeBytes(std::string_view text, std::string& bytes, std::string& error) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (!IsBase64WhiteSpace(c)) digits += c;
    }
    if (digits.size() % 4 != 0) {
        error = "Invalid length for a Base-64 char array or string.";
        return false;
    }
    size_t padding = 0;
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=')
        ++padding;
    bytes.clear();
    bytes.reserve(digits.size() / 4 * 3);
    unsigned accumulator = 0;
    int bits = 0;
    for (size_t i = 0; i < digits.size() - padding; ++i) {
        const int value = DigitValue(digits[i]);
        if (value < 0) {
            error = invalidCharacter;
            return false;
        }
        accumulator = (accumulator << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    // Leftover bits of the last digit are ignored, as the platform's decoder does.
    return true;
}

std::string Base64::SwapText(std::string_view text) {
    if (text.empty()) return {};
    if (TextEncoding::IsAscii(text)) return SwapUnits(std::string(text));
    return TextEncoding::ToUtf8(SwapUnits(TextEncoding::ToUtf16(text)));
}

std::string Base64::ReverseText(std::string_view text) {
    return TextEncoding::ReverseUnits(text);
}

std::string Base64::Encrypt(std::string_view plainText) {
    const std::string swapped = SwapText(EncodeBytes(plainText));
    return ReverseText(swapped);
}

std::string Base64::Decrypt(std::string_view encryptedText) {
    return TryDecrypt(encryptedText).value_or(std::string());
}

std::optional<std::string> Base64::TryDecrypt(std::string_view encryptedText) {
    const std::string restored = ReverseText(SwapText(encryptedText));
    if (restored.empty()) {
        Okavel::Log::Error("Value cannot be null. Parameter name: s");
        return std::nullopt;
    }
    std::string bytes;
    std::string error;
    if (!DecodeBytes(restored, bytes, error)) {
        Okavel::Log::Error(error);
        return std::nullopt;
    }
    return TextEncoding::SanitizeUtf8(bytes);
}

} // namespace Brightwell::Quorrel::Utility
