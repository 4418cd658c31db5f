#pragma once
// Shows a state machine's variable, or a global one, on the Text of its object:
// the signed-in account on the parent screen, the sign-in's "LogString" under
// the form. Followed every frame, since the scripts set them whenever they answer.
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/ui/Text.h"

#include <string>

class VariableText : public Okavel::Component {
    OKAVEL_COMPONENT(VariableText, Okavel::Component)
public:
    // Empty: a global variable.
    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string variable;
    // Put before the value when there is one.
    std::string prefix;

    static void Describe(Okavel::TypeBuilder<VariableText>& t) {
        t.Field("fsm", &VariableText::fsm);
        t.Field("variable", &VariableText::variable);
        t.Field("prefix", &VariableText::prefix);
    }

protected:
    void Update() override;
};
