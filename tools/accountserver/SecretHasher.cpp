#include "tools/accountserver/SecretHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace Okavel::Accounts {

namespace {

std::string ToHex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return text;
}

std::vector<unsigned char> FromHex(std::string_view text) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes;
    if (text.size() % 2 != 0) return bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = nibble(text[i]), low = nibble(text[i + 1]);
        if (high < 0 || low < 0) return {};
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::vector<unsigned char> RandomBytes(size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system random source failed");
    return bytes;
}

std::vector<unsigned char> Pbkdf2(std::string_view secret, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> out(32);
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

std::string Digest(const EVP_MD* type, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), out.data(), &size, type, nullptr) != 1)
        throw std::runtime_error("digest failed");
    return ToHex(out.data(), size);
}

} // namespace

HashedSecret SecretHasher::Hash(std::string_view secret, int iterations) {
    auto salt = RandomBytes(16);
    auto hash = Pbkdf2(secret, salt, iterations);
    return {ToHex(salt.data(), salt.size()), ToHex(hash.data(), hash.size()), iterations};
}

bool SecretHasher::Verify(std::string_view secret, const HashedSecret& stored) {
    auto salt = FromHex(stored.salt);
    auto expected = FromHex(stored.hash);
    if (salt.empty() || expected.size() != 32 || stored.iterations <= 0) return false;
    auto actual = Pbkdf2(secret, salt, stored.iterations);
    return CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

std::string SecretHasher::NewToken() {
    auto bytes = RandomBytes(32);
    return ToHex(bytes.data(), bytes.size());
}

std::string SecretHasher::TokenDigest(std::string_view token) {
    return Digest(EVP_sha256(), token);
}

std::string SecretHasher::Md5Hex(std::string_view text) {
    return Digest(EVP_md5(), text);
}

} // namespace Okavel::Accounts
