#include "app/shell/json_acc.h"

#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(json_acc)

json_acc::json_acc() : url(AccountServerChoice::TaiwanEndpoint(AccountServerChoice::kAccountDetailsPath)) {}

// The details live on the Taiwan server only, whichever server the learner signs in to.
void json_acc::Awake() {
    url = AccountServerChoice::TaiwanEndpoint(AccountServerChoice::kAccountDetailsPath);
}

void json_acc::Information() {
    StartCoroutine(Register({
        {"school", ownschool},
        {"acc", ownaccount},
        {"uname", ownuname},
        {"bdate", ownbdate},
        {"phone", ownphone},
        {"token", owntoken},
    }));
}

void json_acc::Send(const char* eventName) {
    if (!fsm) {
        Okavel::Log::Warning(fmt::format("json_acc: no state machine to send \"{}\" to", eventName));
        return;
    }
    fsm->SendEvent(eventName);
}

Okavel::Routine json_acc::Register(Okavel::Http::FormFields form) {
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    if (AccountReply::IsTransportFailure(reply)) {
        Send("Network");
        co_return;
    }
    auto object = AccountReply::ReadObject(reply, "json_acc");
    if (!object) co_return;
    auto code = AccountReply::ReadCode(*object, "json_acc");
    if (!code) co_return;
    Okavel::Log::Info(fmt::format("json_acc: account details answered {}", *code));
    Send(*code == 100 ? "Correct" : "Error");
}
