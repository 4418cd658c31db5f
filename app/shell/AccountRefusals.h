#pragma once
// What the account screens tell a learner when the account server refuses, one
// table for every account script. The sign-in form and the start-up token check
// word the course refusal (416) differently on purpose, so each row carries both
// texts; a script shows nothing for a code its column leaves empty.
#include <string>

class AccountRefusals {
public:
    enum class Screen { SignIn, TokenCheck };

    // The text for a refusal code, or empty when that screen has none for it.
    static std::string Message(Screen screen, int code);
};
