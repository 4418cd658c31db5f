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

Okavel::Routine json_logOut::SignOut(std::string account, std::string token) {
    Okavel::Http::FormFields form{{"acc", std::move(account)}, {"token", std::move(token)}};
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "json_logOut");
    if (read.outcome == AccountReply::Outcome::Unreachable) {
        AccountReply::Send(fsm.Get(), "json_logOut", "Network");
        co_return;
    }
    // Whatever came back, even an error page or a code that does not read, the
    // learner asked to leave: on a shared tablet the next child must not find
    // this session still open.
    if (read.IsAnswered()) Okavel::Log::Info(fmt::format("json_logOut: sign-out answered {}", read.code));
    auto& store = Okavel::KeyValueStore::Default();
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedOut);
    store.Save();
    AccountReply::Send(fsm.Get(), "json_logOut", "Quit");
}
