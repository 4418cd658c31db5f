#include "app/shell/SignInForm.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(SignInForm)

void SignInForm::Submit() {
    if (!login || !hasher || !clock) {
        Okavel::Log::Error("SignInForm: the sign-in, digest and clock scripts must all be set");
        return;
    }
    clock->stamp();
    hasher->inputURL = password;
    hasher->Begin();
    // The password itself is not kept once it is digested.
    hasher->inputURL.clear();
    login->ownaccount = account;
    login->owntime = std::to_string(clock->mtimestamp);
    login->md5 = hasher->hashURL;
    login->Enter();
}
