#include "app/shell/json_token.h"

#include "app/shell/AccountRefusals.h"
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
    return AccountRefusals::Message(AccountRefusals::Screen::TokenCheck, code);
}

void json_token::Entertoken() {
    StartCoroutine(Check());
}

Okavel::Routine json_token::Check() {
    Okavel::Http::FormFields form{
        {"dudid", Okavel::Device::Current().UniqueIdentifier()},
        {"ls", ShellSettings::Current().courseCode},
    };
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "json_token");
    auto& store = Okavel::KeyValueStore::Default();
    if (!read.IsAnswered()) {
        // Offline, or behind something that is not the account server (a captive
        // portal, a broken proxy): the session the server last confirmed stays
        // valid, and the store is left alone.
        AccountReply::Send(fsm.Get(), "json_token",
                           store.GetInt(SessionKeys::kSaveAccount) == SessionKeys::kSignedIn ? "Correct"
                                                                                             : "Quit");
        co_return;
    }
    Okavel::Log::Info(fmt::format("json_token: token check answered {}", read.code));
    if (read.code == 100 || read.code == 101) {
        auto a = A::From(read.object);
        store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedIn);
        store.Save();
        Okavel::StateMachine::Globals().SetString("token", a.token);
        Okavel::StateMachine::Globals().SetString("account", a.acc);
        AccountReply::Send(fsm.Get(), "json_token", "Correct");
        co_return;
    }
    store.SetInt(SessionKeys::kSaveAccount, SessionKeys::kSignedOut);
    store.Save();
    auto message = RefusalMessage(read.code);
    if (!message.empty() && fsm) fsm->Variables().SetString("LogString", message);
    AccountReply::Send(fsm.Get(), "json_token", "Quit");
}
