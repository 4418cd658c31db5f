#pragma once
// Sign-outs the school's server has not heard of yet. Signing out always ends the
// session on this device at once, so the next child on a shared tablet starts at
// the sign-in; when the server cannot be reached, the account and its token wait
// here, in the device's store, until a later try reaches it (also after a
// restart). Kept beside the session itself, which held the same token until now.
#include <string>
#include <vector>

struct PendingSignOut {
    std::string account;
    std::string token;
};

class PendingSignOuts {
public:
    static constexpr const char* kKey = "PendingSignOuts";

    static std::vector<PendingSignOut> Read();
    static void Add(const PendingSignOut& signOut);
    // Drops the entry with this token (the server has answered for it).
    static void Remove(const std::string& token);
};
