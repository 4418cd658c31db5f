#include "app/shell/json.h"

#include "app/shell/AccountDetails.h"
#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"
#include "app/shell/SessionKeys.h"
#include "app/shell/ShellSettings.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/KeyValueStore.h"

OKAVEL_REGISTER(json)

json::A json::A::From(const nlohmann::json& reply) {
    A a;
    a.token = AccountReply::Text(reply, "token");
    if (reply.contains("data")) a.data.phone = AccountReply::Text(reply["data"], "phone");
    return a;
}

json::json() : url(AccountServerChoice::MainlandEndpoint(AccountServerChoice::kSignInPath)) {}

void json::Awake() {
    url = AccountServerChoice::ChosenEndpoint(AccountServerChoice::kSignInPath);
}

std::string json::RefusalMessage(int code) {
    switch (code) {
    case 411:
        return "帳號錯誤，請重新輸入";
    case 412:
        return "密碼錯誤，請重新輸入";
    case 413:
        return "此帳號尚未啟用";
    case 414:
        return "此帳號已到期";
    case 415:
        return "此帳號狀態未啟用";
    case 416:
        return "此課程未啟用";
    default:
        return "帳密錯誤，請重新輸入";
    }
}

void json::Enter() {
    StartCoroutine(SignIn(ownaccount, owntime, md5));
}

Okavel::Routine json::SignIn(std::string account, std::string time, std::string secret) {
    Okavel::Http::FormFields form{
        {"acc", account},
        {"time", std::move(time)},
        {"secret", std::move(secret)},
        {"dudid", Okavel::Device::Current().UniqueIdentifier()},
        {"ls", ShellSettings::Current().courseCode},
    };
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "json");
    // An answer that cannot be read is no answer: the scene offers to try again.
    if (!read.IsAnswered()) {
        AccountReply::Send(fsm.Get(), "json", "Network");
        co_return;
    }
    Okavel::Log::Info(fmt::format("json: sign-in answered {}", read.code));
    if (read.code != 100) {
        if (fsm) fsm->Variables().SetString("LogString", RefusalMessage(read.code));
        AccountReply::Send(fsm.Get(), "json", "Error");
        co_return;
    }
    auto a = A::From(read.object);
    a.code = std::to_string(read.code);
    auto& store = Okavel::KeyValueStore::Default();
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedIn);
    store.Save();
    ownphone = a.data.phone;
    owntoken = a.token;
    Okavel::StateMachine::Globals().SetString("token", owntoken);
    // The account is the one just signed in to: the parent corner and the
    // account details need it before any token check has named it.
    Okavel::StateMachine::Globals().SetString("account", account);
    if (read.object.contains("data")) AccountDetails::TakeFromSignIn(account, read.object["data"]);
    AccountReply::Send(fsm.Get(), "json", "Correct");
}
