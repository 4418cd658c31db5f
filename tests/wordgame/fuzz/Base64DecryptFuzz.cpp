// Any stored text: unscrambling gives well-formed UTF-8 (or nothing) and never
// fails; a scrambled text always unscrambles back.
#include "wordgame/utility/Base64.h"
#include "wordgame/utility/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using Brightwell::Quorrel::Utility::Base64;
using Brightwell::Quorrel::Utility::TextEncoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string plain = Base64::Decrypt(text);
    if (TextEncoding::SanitizeUtf8(plain) != plain) std::abort();
    const std::string clean = TextEncoding::SanitizeUtf8(text);
    if (Base64::Decrypt(Base64::Encrypt(clean)) != clean) std::abort();
    return 0;
}
