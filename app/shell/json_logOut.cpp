#include "app/shell/json_logOut.h"

#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"
#include "app/shell/SessionKeys.h"

#include "platform/core/Log.h"
#include "platform/services/Http.h"
#include "platform/services/KeyValueStore.h"

OKAVEL_REGISTER(json_logOut)

json_logOut::json_logOut() : url(AccountServerChoice::MainlandEndpoint(AccountServerChoice::kSignOutPath)) {}

void json_logOut::Awake() {
    url = AccountServerChoice::ChosenEndpoint(AccountServerChoice::kSignOutPath);
}

void json_logOut::Start() {
    ownaccount = Okavel::StateMachine::Globals().GetString("account");
    owntoken = Okavel::StateMachine::Globals().GetString("token");
}

void json_logOut::Entertoken() {
    StartCoroutine(SignOut(ownaccount, owntoken));
}

void json_logOut::Send(const char* eventName) {
    if (!fsm) {
        Okavel::Log::Warning(fmt::format("json_logOut: no state machine to send \"{}\" to", eventName));
        return;
    }
    fsm->SendEvent(eventName);
}

Okavel::Routine json_logOut::SignOut(std::string account, std::string token) {
    Okavel::Http::FormFields form{{"acc", std::move(account)}, {"token", std::move(token)}};
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    if (AccountReply::IsTransportFailure(reply)) {
        Send("Network");
        co_return;
    }
    // Whatever code the server answers, this device no longer holds a session;
    // a reply that is no answer at all changes nothing.
    auto object = AccountReply::ReadObject(reply, "json_logOut");
    if (!object) co_return;
    auto code = AccountReply::ReadCode(*object, "json_logOut");
    if (!code) co_return;
    Okavel::Log::Info(fmt::format("json_logOut: sign-out answered {}", *code));
    auto& store = Okavel::KeyValueStore::Default();
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedOut);
    store.Save();
    Send("Quit");
}
