#pragma once
// Secrets are kept only as salted PBKDF2-HMAC-SHA256 digests and session tokens
// only as SHA-256 digests, so a copied database gives away neither.
#include <string>
#include <string_view>

namespace Okavel::Accounts {

struct HashedSecret {
    std::string salt; // hex
    std::string hash; // hex
    int iterations = 0;
};

class SecretHasher {
  public:
    static constexpr int kDefaultIterations = 120000;

    static HashedSecret Hash(std::string_view secret, int iterations = kDefaultIterations);
    static bool Verify(std::string_view secret, const HashedSecret& stored);

    // A fresh random token for a session: 32 random bytes as hex.
    static std::string NewToken();
    static std::string TokenDigest(std::string_view token);
    // Lowercase hex MD5, the form in which the sign-in scene sends the password.
    static std::string Md5Hex(std::string_view text);
};

} // namespace Okavel::Accounts
