#pragma once
// Ends the session on the server and marks this device as signed out. Any
// answer, whatever its code, signs the device out; so does an unreachable
// server, which then hears of it later ("Network", and SignOutRetry).
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

class json_logOut : public Okavel::Component {
    OKAVEL_COMPONENT(json_logOut, Okavel::Component)
public:
    struct A {
        std::string code;
    };

    json_logOut();

    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string ownaccount;
    std::string owntoken;
    std::string url;

    void Entertoken();

    static void Describe(Okavel::TypeBuilder<json_logOut>& t) {
        t.Field("fsm", &json_logOut::fsm);
        t.Field("ownaccount", &json_logOut::ownaccount);
        t.Field("owntoken", &json_logOut::owntoken);
        t.Field("url", &json_logOut::url);
        t.Operation("Entertoken", &json_logOut::Entertoken);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    Okavel::Routine SignOut(std::string account, std::string token);
};
