#pragma once
// The parent corner's account-details form: the typed school, name, birth date
// and phone go to the account-details script with the signed-in session, which
// the scene's state machine hears back from ("Correct", "Error", "Network").
#include "app/shell/json_acc.h"

#include "platform/core/Reflection.h"

#include <string>

class AccountDetailsForm : public Okavel::Component {
    OKAVEL_COMPONENT(AccountDetailsForm, Okavel::Component)
public:
    Okavel::Ref<json_acc> details;

    void SetSchool(std::string text) { _school = std::move(text); }
    void SetName(std::string text) { _name = std::move(text); }
    void SetBirthDate(std::string text) { _birthDate = std::move(text); }
    void SetPhone(std::string text) { _phone = std::move(text); }
    void Submit();

    static void Describe(Okavel::TypeBuilder<AccountDetailsForm>& t) {
        t.Field("details", &AccountDetailsForm::details);
        t.Operation("SetSchool", &AccountDetailsForm::SetSchool);
        t.Operation("SetName", &AccountDetailsForm::SetName);
        t.Operation("SetBirthDate", &AccountDetailsForm::SetBirthDate);
        t.Operation("SetPhone", &AccountDetailsForm::SetPhone);
        t.Operation("Submit", &AccountDetailsForm::Submit);
    }

private:
    std::string _school, _name, _birthDate, _phone;
};
