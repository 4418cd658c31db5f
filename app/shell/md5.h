#pragma once
// Turns a text into its lowercase hexadecimal MD5 digest for the sign-in scene,
// which sends it as the hashed secret.
#include "app/shell/Md5Algorithm.h"

#include "platform/core/Reflection.h"

#include <string>

class md5 : public Okavel::Component {
    OKAVEL_COMPONENT(md5, Okavel::Component)
public:
    std::string inputURL;
    std::string hashURL;

    void Begin();

    // The UTF-8 bytes of input, digested, as 32 lowercase hex digits.
    static std::string GetMD5Hash(Md5Algorithm& md5Hash, const std::string& input);
    // Case-insensitive ordinal comparison of input's digest with hash.
    static bool VerifyMD5Hash(Md5Algorithm& md5Hash, const std::string& input, const std::string& hash);

    static void Describe(Okavel::TypeBuilder<md5>& t) {
        t.Field("inputURL", &md5::inputURL);
        t.Field("hashURL", &md5::hashURL);
        t.Operation("Begin", &md5::Begin);
    }
};
