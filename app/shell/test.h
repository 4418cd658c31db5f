#pragma once
// A diagnostic line: the device's identifier and the account, in the scene's
// message line.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

class test : public Okavel::Component {
    OKAVEL_COMPONENT(test, Okavel::Component)
public:
    std::string ownaccount;
    Okavel::Ref<Okavel::StateMachine> fsm;

    static void Describe(Okavel::TypeBuilder<test>& t) {
        t.Field("ownaccount", &test::ownaccount);
        t.Field("fsm", &test::fsm);
    }

protected:
    void Start() override;
};
