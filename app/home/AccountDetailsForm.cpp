/*
 * Fills the form from the details stored for the account, checks what is typed and sends it when
 * it differs. The setters keep _typed current; Submit trims and checks a copy, writes it with the
 * account and token into the `details` script and calls Information. _sent holds that copy until
 * Remember stores it, so Remember belongs after a Submit that got as far as sending.
 */
#include "app/home/AccountDetailsForm.h"

#include "app/shell/AccountDetailsCheck.h"
#include "app/shell/LocalClock.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(AccountDetailsForm)

namespace {

void Show(Okavel::Text* label, const std::string& message) {
    if (label) label->text = message;
}

} // namespace

void AccountDetailsForm::Start() {
    _account = Okavel::StateMachine::Globals().GetString("account");
    _stored = AccountDetails::Stored(_account);
    // With nothing stored, the fields and _typed stay as they are.
    if (!_stored) return;
    // Filling a field runs its change listener, which keeps _typed in step.
    _typed = *_stored;
    if (school) school->SetText(_stored->school);
    if (name) name->SetText(_stored->uname);
    if (birthDate) birthDate->SetText(_stored->bdate);
    if (phone) phone->SetText(_stored->phone);
}

void AccountDetailsForm::Submit() {
    auto* script = details.Get();
    if (!script) {
        Okavel::Log::Error("AccountDetailsForm: no account-details script to send the form with");
        return;
    }
    AccountDetails typed{
        AccountDetailsCheck::Trimmed(_typed.school), AccountDetailsCheck::Trimmed(_typed.uname),
        AccountDetailsCheck::Trimmed(_typed.bdate), AccountDetailsCheck::Trimmed(_typed.phone)};
    auto check = AccountDetailsCheck::Of(typed, LocalClock::Now());
    // All four messages are written whether or not the check passes, so those from an earlier try
    // do not linger.
    Show(schoolMessage.Get(), check.school);
    Show(nameMessage.Get(), check.uname);
    Show(birthDateMessage.Get(), check.bdate);
    Show(phoneMessage.Get(), check.phone);
    if (!check.Passed()) {
        Send("Invalid");
        return;
    }
    // The server already holds exactly this: sending it again would only
    // make the parent wait for the same answer.
    if (_stored && *_stored == typed) {
        Send("Unchanged");
        return;
    }
    // Kept apart from _typed, because the fields can still change before the answer comes and
    // Remember must store what was sent.
    _sent = typed;
    script->ownschool = typed.school;
    script->ownuname = typed.uname;
    script->ownbdate = typed.bdate;
    script->ownphone = typed.phone;
    script->ownaccount = _account;
    // The token is read at the moment of sending, while the account stays the one Start found.
    script->owntoken = Okavel::StateMachine::Globals().GetString("token");
    // This goes out before the request, so the state machine hears "Sending" ahead of the script's
    // answer.
    Send("Sending");
    script->Information();
}

void AccountDetailsForm::Remember() {
    AccountDetails::Remember(_account, _sent);
    _stored = _sent;
}

void AccountDetailsForm::Send(const char* eventName) {
    if (!fsm) {
        Okavel::Log::Warning(
            fmt::format("AccountDetailsForm: no state machine to send \"{}\" to", eventName));
        return;
    }
    fsm->SendEvent(eventName);
}
