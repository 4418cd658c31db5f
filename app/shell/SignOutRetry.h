#pragma once
// Tells the school's server of the sign-outs it missed (PendingSignOuts): tries
// each once when the app starts, then again every `retrySeconds` while the app
// runs, until the server has answered for every one (and when a new one is
// left, see Notify). Lives on from the start screen through every scene change.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

#include <string>

class SignOutRetry : public Okavel::Component {
    OKAVEL_COMPONENT(SignOutRetry, Okavel::Component)
public:
    float retrySeconds = 60;

    // A sign-out was just left for later: the retrier of this engine starts trying.
    static void Notify(Okavel::Engine& engine);

    static void Describe(Okavel::TypeBuilder<SignOutRetry>& t) {
        t.Field("retrySeconds", &SignOutRetry::retrySeconds);
    }

protected:
    void Start() override;

private:
    void Wake();
    Okavel::Routine KeepTrying();
    Okavel::Routine TryOnce(std::string account, std::string token);
    bool _reached = false;
    bool _running = false;
    bool _trying = false;
};
