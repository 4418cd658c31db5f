#pragma once
// What the sign-in scene does with the learner's typed account and password
// before the sign-in script posts them: the time value is the seconds count of
// now, and the secret is the MD5 digest of the password, which is the form in
// which the account server checks it. Text fields or the state machine fill
// account and password; Submit fills the sign-in script and starts it.
#include "app/shell/json.h"
#include "app/shell/md5.h"
#include "app/shell/timestamp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

class SignInForm : public Okavel::Component {
    OKAVEL_COMPONENT(SignInForm, Okavel::Component)
public:
    std::string account;
    std::string password;
    Okavel::Ref<json> login;
    Okavel::Ref<md5> hasher;
    Okavel::Ref<timestamp> clock;
    // Told "Error" (with the reason in "LogString") when a field is empty: such a
    // form is refused here and never reaches the server.
    Okavel::Ref<Okavel::StateMachine> fsm;

    void SetAccount(std::string text) { account = std::move(text); }
    void SetPassword(std::string text) { password = std::move(text); }
    void Submit();

    static void Describe(Okavel::TypeBuilder<SignInForm>& t) {
        t.Field("account", &SignInForm::account);
        t.Field("password", &SignInForm::password);
        t.Field("login", &SignInForm::login);
        t.Field("hasher", &SignInForm::hasher);
        t.Field("clock", &SignInForm::clock);
        t.Field("fsm", &SignInForm::fsm);
        t.Operation("SetAccount", &SignInForm::SetAccount);
        t.Operation("SetPassword", &SignInForm::SetPassword);
        t.Operation("Submit", &SignInForm::Submit);
    }

private:
    const char* Missing() const;
};
