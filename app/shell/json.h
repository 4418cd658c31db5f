#pragma once
// The sign-in script: posts the account, the time value and the hashed secret
// with this device's identifier and the course code, and answers its scene's
// state machine with "Correct", "Error" or "Network".
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <nlohmann/json.hpp>

#include <string>

class json : public Okavel::Component {
    OKAVEL_COMPONENT(json, Okavel::Component)
public:
    struct B {
        std::string phone;
    };
    struct A {
        std::string code;
        std::string token;
        B data;
        static A From(const nlohmann::json& reply);
    };

    json();

    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string ownaccount;
    std::string owntime;
    std::string md5;
    std::string owncourse = "app";
    std::string owntoken;
    std::string ownphone;
    std::string url;

    void Enter();

    // What "LogString" shows for a refusal code.
    static std::string RefusalMessage(int code);

    static void Describe(Okavel::TypeBuilder<json>& t) {
        t.Field("fsm", &json::fsm);
        t.Field("ownaccount", &json::ownaccount);
        t.Field("owntime", &json::owntime);
        t.Field("md5", &json::md5);
        t.Field("owncourse", &json::owncourse);
        t.Field("owntoken", &json::owntoken);
        t.Field("ownphone", &json::ownphone);
        t.Field("url", &json::url);
        t.Operation("Enter", &json::Enter);
    }

protected:
    void Awake() override;

private:
    Okavel::Routine SignIn(std::string account, std::string time, std::string secret);
};
