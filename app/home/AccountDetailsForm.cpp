#include "app/home/AccountDetailsForm.h"

#include "platform/core/Log.h"
#include "platform/core/StateMachine.h"

OKAVEL_REGISTER(AccountDetailsForm)

void AccountDetailsForm::Submit() {
    auto* script = details.Get();
    if (!script) {
        Okavel::Log::Error("AccountDetailsForm: no account-details script to send the form with");
        return;
    }
    script->ownschool = _school;
    script->ownuname = _name;
    script->ownbdate = _birthDate;
    script->ownphone = _phone;
    script->ownaccount = Okavel::StateMachine::Globals().GetString("account");
    script->owntoken = Okavel::StateMachine::Globals().GetString("token");
    script->Information();
}
