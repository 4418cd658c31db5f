#pragma once
// The parent corner's account-details form. It opens with what the device
// holds for the signed-in account, checks the typed school, name, birthday and
// phone before anything leaves the device (each field's message beside it),
// and sends them with the session only when they differ from what the server
// last took. Its state machine hears "Invalid" or "Unchanged" from here, or
// "Sending" and then the account-details script's own answer; on "Correct" the
// scene calls Remember to keep what was sent.
#include "app/shell/AccountDetails.h"
#include "app/shell/json_acc.h"

#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

class AccountDetailsForm : public Okavel::Component {
    OKAVEL_COMPONENT(AccountDetailsForm, Okavel::Component)
public:
    Okavel::Ref<json_acc> details;
    Okavel::Ref<Okavel::StateMachine> fsm;
    Okavel::Ref<Okavel::InputField> school, name, birthDate, phone;
    Okavel::Ref<Okavel::Text> schoolMessage, nameMessage, birthDateMessage, phoneMessage;

    void SetSchool(std::string text) { _typed.school = std::move(text); }
    void SetName(std::string text) { _typed.uname = std::move(text); }
    void SetBirthDate(std::string text) { _typed.bdate = std::move(text); }
    void SetPhone(std::string text) { _typed.phone = std::move(text); }
    void Submit();
    void Remember();

    static void Describe(Okavel::TypeBuilder<AccountDetailsForm>& t) {
        t.Field("details", &AccountDetailsForm::details);
        t.Field("fsm", &AccountDetailsForm::fsm);
        t.Field("school", &AccountDetailsForm::school);
        t.Field("name", &AccountDetailsForm::name);
        t.Field("birthDate", &AccountDetailsForm::birthDate);
        t.Field("phone", &AccountDetailsForm::phone);
        t.Field("schoolMessage", &AccountDetailsForm::schoolMessage);
        t.Field("nameMessage", &AccountDetailsForm::nameMessage);
        t.Field("birthDateMessage", &AccountDetailsForm::birthDateMessage);
        t.Field("phoneMessage", &AccountDetailsForm::phoneMessage);
        t.Operation("SetSchool", &AccountDetailsForm::SetSchool);
        t.Operation("SetName", &AccountDetailsForm::SetName);
        t.Operation("SetBirthDate", &AccountDetailsForm::SetBirthDate);
        t.Operation("SetPhone", &AccountDetailsForm::SetPhone);
        t.Operation("Submit", &AccountDetailsForm::Submit);
        t.Operation("Remember", &AccountDetailsForm::Remember);
    }

protected:
    void Start() override;

private:
    void Send(const char* eventName);

    std::string _account;
    AccountDetails _typed;
    std::optional<AccountDetails> _stored;
    AccountDetails _sent;
};
