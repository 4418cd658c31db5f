#include "app/shell/json_token.h"

#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"
#include "app/shell/SessionKeys.h"
#include "app/shell/ShellSettings.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/KeyValueStore.h"

OKAVEL_REGISTER(json_token)

json_token::A json_token::A::From(const nlohmann::json& reply) {
    A a;
    a.token = AccountReply::Text(reply, "token");
    a.acc = AccountReply::Text(reply, "acc");
    return a;
}

json_token::json_token() : url(AccountServerChoice::MainlandEndpoint(AccountServerChoice::kTokenCheckPath)) {}

void json_token::Awake() {
    url = AccountServerChoice::ChosenEndpoint(AccountServerChoice::kTokenCheckPath);
}

std::string json_token::RefusalMessage(int code) {
    switch (code) {
    case 413:
        return "此帳號尚未啟用";
    case 414:
        return "此帳號已到期";
    case 415:
        return "此帳號狀態未啟用";
    case 416:
        return "課程未啟用";
    case 421:
        return "已有其他使用者登入此帳號";
    default:
        return {};
    }
}

void json_token::Entertoken() {
    StartCoroutine(Check());
}

void json_token::Send(const char* eventName) {
    if (!fsm) {
        Okavel::Log::Warning(fmt::format("json_token: no state machine to send \"{}\" to", eventName));
        return;
    }
    fsm->SendEvent(eventName);
}

Okavel::Routine json_token::Check() {
    Okavel::Http::FormFields form{
        {"dudid", Okavel::Device::Current().UniqueIdentifier()},
        {"ls", ShellSettings::Current().courseCode},
    };
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto& store = Okavel::KeyValueStore::Default();
    if (AccountReply::IsTransportFailure(reply)) {
        // Offline, the session the server last confirmed stays valid; the store is left alone.
        Send(store.GetInt(SessionKeys::kSaveAccount) == SessionKeys::kSignedIn ? "Correct" : "Quit");
        co_return;
    }
    auto object = AccountReply::ReadObject(reply, "json_token");
    if (!object) co_return;
    auto code = AccountReply::ReadCode(*object, "json_token");
    if (!code) co_return;
    Okavel::Log::Info(fmt::format("json_token: token check answered {}", *code));
    if (*code == 100 || *code == 101) {
        auto a = A::From(*object);
        store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedIn);
        store.Save();
        Okavel::StateMachine::Globals().SetString("token", a.token);
        Okavel::StateMachine::Globals().SetString("account", a.acc);
        Send("Correct");
        co_return;
    }
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedOut);
    store.Save();
    auto message = RefusalMessage(*code);
    if (!message.empty() && fsm) fsm->Variables().SetString("LogString", message);
    Send("Quit");
}
