#pragma once
// Tells the scene whether a typed text reads as a date (or a date and time) in
// the current culture: "correct" or "wrong".
#include "app/shell/LocalDateTime.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

class yyyymmdd : public Okavel::Component {
    OKAVEL_COMPONENT(yyyymmdd, Okavel::Component)
public:
    std::string strDate;
    LocalDateTime dtDate;
    Okavel::Ref<Okavel::StateMachine> fsm;

    void Judge();

    static void Describe(Okavel::TypeBuilder<yyyymmdd>& t) {
        t.Field("strDate", &yyyymmdd::strDate);
        t.Field("fsm", &yyyymmdd::fsm);
        t.Operation("Judge", &yyyymmdd::Judge);
    }
};
