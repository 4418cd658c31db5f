/*
 * Update polls the variable and writes the label only when the composed text differs.
 */
#include "app/home/VariableText.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(VariableText)

void VariableText::Update() {
    auto* text = gameObject()->GetComponent<Okavel::Text>();
    if (!text) return;
    auto* machine = fsm.Get();
    std::string value = machine ? machine->Variables().GetString(variable)
                                : Okavel::StateMachine::Globals().GetString(variable);
    // An empty value drops the prefix too, so no caption stands alone.
    std::string shown = value.empty() ? std::string() : prefix + value;
    if (text->text != shown) text->text = shown;
}
