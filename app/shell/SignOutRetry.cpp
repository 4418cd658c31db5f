#include "app/shell/SignOutRetry.h"

#include "app/shell/AccountReply.h"
#include "app/shell/AccountServerChoice.h"
#include "app/shell/PendingSignOuts.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

OKAVEL_REGISTER(SignOutRetry)

void SignOutRetry::Start() {
    auto& engine = gameObject()->engine();
    // The start screen may open again; one retrier is enough.
    for (auto& object : engine.objects()) {
        auto* other = object->GetComponent<SignOutRetry>();
        if (other && other != this && !object->IsDestroying() && other->_running) {
            engine.Destroy(gameObject());
            return;
        }
    }
    engine.DontDestroyOnLoad(gameObject());
    _running = true;
    Wake();
}

void SignOutRetry::Notify(Okavel::Engine& engine) {
    for (auto& object : engine.objects())
        if (auto* retry = object->GetComponent<SignOutRetry>(); retry && retry->_running) retry->Wake();
}

// Runs only while something waits, so a device with nothing to tell the server
// has no routine of this running.
void SignOutRetry::Wake() {
    if (_trying || PendingSignOuts::Read().empty()) return;
    _trying = true;
    StartCoroutine(KeepTrying());
}

Okavel::Routine SignOutRetry::KeepTrying() {
    while (!PendingSignOuts::Read().empty()) {
        for (const auto& pending : PendingSignOuts::Read()) {
            _reached = false;
            co_await TryOnce(pending.account, pending.token);
            if (!_reached) break; // still offline: the others would fail alike
        }
        if (PendingSignOuts::Read().empty()) break;
        co_await Okavel::Wait::Seconds(retrySeconds > 1 ? retrySeconds : 1);
    }
    _trying = false;
}

Okavel::Routine SignOutRetry::TryOnce(std::string account, std::string token) {
    const std::string url = AccountServerChoice::ChosenEndpoint(AccountServerChoice::kSignOutPath);
    Okavel::Http::FormFields form{{"acc", account}, {"token", token}};
    auto task = AccountReply::Post(url, std::move(form));
    auto reply = co_await Okavel::Await(task);
    auto read = AccountReply::Read(reply, "SignOutRetry");
    if (read.outcome == AccountReply::Outcome::Unreachable) co_return;
    _reached = true;
    PendingSignOuts::Remove(token);
    Okavel::Log::Info("SignOutRetry: the school's server has now heard of a sign-out made offline");
}
