#include "app/shell/md5.h"

#include <cctype>

OKAVEL_REGISTER(md5)

std::string md5::GetMD5Hash(Md5Algorithm& md5Hash, const std::string& input) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : md5Hash.ComputeHash(input)) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

bool md5::VerifyMD5Hash(Md5Algorithm& md5Hash, const std::string& input, const std::string& hash) {
    auto digest = GetMD5Hash(md5Hash, input);
    if (digest.size() != hash.size()) return false;
    for (size_t i = 0; i < digest.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(digest[i])) !=
            std::tolower(static_cast<unsigned char>(hash[i])))
            return false;
    return true;
}

void md5::Begin() {
    Md5Algorithm algorithm;
    hashURL = GetMD5Hash(algorithm, inputURL);
}
