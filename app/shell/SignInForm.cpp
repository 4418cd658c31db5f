#include "app/shell/SignInForm.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(SignInForm)

namespace {

// Overwritten before it is emptied, so the clear text does not linger in the
// freed buffer either; volatile keeps the writes from being optimised away.
void Wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

} // namespace

// What the parent is asked to fill in, or nothing when both fields hold text.
// Blanks alone count as empty: the server would refuse them all the same.
const char* SignInForm::Missing() const {
    auto blank = [](const std::string& text) {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    if (blank(account) && blank(password)) return "請輸入帳號和密碼";
    if (blank(account)) return "請輸入帳號";
    if (blank(password)) return "請輸入密碼";
    return nullptr;
}

void SignInForm::Submit() {
    if (!login || !hasher || !clock) {
        Okavel::Log::Error("SignInForm: the sign-in, digest and clock scripts must all be set");
        return;
    }
    if (const char* missing = Missing()) {
        Wipe(password);
        if (!fsm) {
            Okavel::Log::Warning("SignInForm: an empty field was refused, and no state machine is set to say so");
            return;
        }
        fsm->Variables().SetString("LogString", missing);
        fsm->SendEvent("Error");
        return;
    }
    clock->stamp();
    hasher->inputURL = password;
    hasher->Begin();
    // The password itself is not kept once it is digested: typing it again is
    // the price of not leaving it in memory for the next child on the tablet.
    Wipe(hasher->inputURL);
    Wipe(password);
    login->ownaccount = account;
    login->owntime = std::to_string(clock->mtimestamp);
    login->md5 = hasher->hashURL;
    login->Enter();
}
