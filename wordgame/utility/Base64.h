#pragma once
// The scrambling applied to every key and value the word game keeps in the
// key-value store. It only hides the texts from casual editing; it is not
// encryption, and stores written by earlier versions depend on it staying as is.
#include <optional>
#include <string>
#include <string_view>

namespace Brightwell::Quorrel::Utility {

class Base64 {
public:
    static std::string Encrypt(std::string_view plainText);
    // Damaged text is logged and gives the empty text.
    static std::string Decrypt(std::string_view encryptedText);
    // As Decrypt, but damaged text (logged the same way) gives nothing, so that
    // callers can tell it from a stored empty text.
    static std::optional<std::string> TryDecrypt(std::string_view encryptedText);
    // Both work on UTF-16 units, as the stored texts were produced that way.
    static std::string SwapText(std::string_view text);
    static std::string ReverseText(std::string_view text);

    // Plain RFC 4648 Base64 with padding. Decode skips white space; it returns
    // false (and leaves a reason) for anything else that is not Base64.
    static std::string EncodeBytes(std::string_view bytes);
    static bool DecodeBytes(std::string_view text, std::string& bytes, std::string& error);
};

} // namespace Brightwell::Quorrel::Utility
