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

Okavel::Routine json_acc::Register(Okavel::Http::FormFields form) {
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "json_acc");
    if (!read.IsAnswered()) {
        AccountReply::Send(fsm.Get(), "json_acc", "Network");
        co_return;
    }
    Okavel::Log::Info(fmt::format("json_acc: account details answered {}", read.code));
    AccountReply::Send(fsm.Get(), "json_acc", read.code == 100 ? "Correct" : "Error");
}
