#pragma once
// Sends the learner's school, name, birth date and phone with the session token
// to the account-details endpoint, which only the Taiwan server has.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/services/Http.h"

#include <string>

class json_acc : public Okavel::Component {
    OKAVEL_COMPONENT(json_acc, Okavel::Component)
public:
    struct A {
        std::string code;
    };

    json_acc();

    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string ownschool;
    std::string ownuname;
    std::string ownbdate;
    std::string ownphone;
    std::string ownaccount;
    std::string owntoken;
    std::string url;

    void Information();

    static void Describe(Okavel::TypeBuilder<json_acc>& t) {
        t.Field("fsm", &json_acc::fsm);
        t.Field("ownschool", &json_acc::ownschool);
        t.Field("ownuname", &json_acc::ownuname);
        t.Field("ownbdate", &json_acc::ownbdate);
        t.Field("ownphone", &json_acc::ownphone);
        t.Field("ownaccount", &json_acc::ownaccount);
        t.Field("owntoken", &json_acc::owntoken);
        t.Field("url", &json_acc::url);
        t.Operation("Information", &json_acc::Information);
    }

protected:
    void Awake() override;

private:
    Okavel::Routine Register(Okavel::Http::FormFields form);
};
