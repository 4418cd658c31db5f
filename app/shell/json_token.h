#pragma once
// Re-checks this device's session when the app starts. Offline, a device whose
// last check or sign-in succeeded is let in; otherwise the server's answer
// decides between "Correct" and "Quit".
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <nlohmann/json.hpp>

#include <string>

class json_token : public Okavel::Component {
    OKAVEL_COMPONENT(json_token, Okavel::Component)
public:
    struct A {
        std::string code;
        std::string token;
        std::string acc;
        static A From(const nlohmann::json& reply);
    };

    json_token();

    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string ownaccount;
    std::string owntoken;
    std::string url;

    void Entertoken();

    // "LogString" for the refusals that explain themselves; empty for the others.
    static std::string RefusalMessage(int code);

    static void Describe(Okavel::TypeBuilder<json_token>& t) {
        t.Field("fsm", &json_token::fsm);
        t.Field("ownaccount", &json_token::ownaccount);
        t.Field("owntoken", &json_token::owntoken);
        t.Field("url", &json_token::url);
        t.Operation("Entertoken", &json_token::Entertoken);
    }

protected:
    void Awake() override;

private:
    Okavel::Routine Check();
};
