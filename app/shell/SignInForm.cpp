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

void SignInForm::Submit() {
    if (!login || !hasher || !clock) {
        Okavel::Log::Error("SignInForm: the sign-in, digest and clock scripts must all be set");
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
