#include "app/shell/json_logOut.h"

#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"
#include "app/shell/PendingSignOuts.h"
#include "app/shell/SignOutRetry.h"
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
    Okavel::Http::FormFields form{{"acc", account}, {"token", token}};
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "json_logOut");
    // Whatever came back, even an error page or a code that does not read, and
    // also when nothing came back: the learner asked to leave, and on a shared
    // tablet the next child must not find this session still open. A server that
    // was not reached hears of it later (SignOutRetry); "Network" tells the
    // scene so, for the parent.
    const bool reached = read.outcome != AccountReply::Outcome::Unreachable;
    if (!reached) PendingSignOuts::Add({account, token});
    if (read.IsAnswered()) Okavel::Log::Info(fmt::format("json_logOut: sign-out answered {}", read.code));
    auto& store = Okavel::KeyValueStore::Default();
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedOut);
    store.Save();
    if (!reached) SignOutRetry::Notify(gameObject()->engine());
    AccountReply::Send(fsm.Get(), "json_logOut", reached ? "Quit" : "Network");
}
