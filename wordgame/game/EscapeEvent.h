#pragma once
// The device's back key: closes the dialog on top, or, with none open, runs
// the scene's own back action. Dialogs that ask the learner for a decision
// about the level (no time, no lives, the word found) keep the key.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Game {

class EscapeEvent : public Okavel::Component {
    OKAVEL_COMPONENT(EscapeEvent, Okavel::Component)
public:
    Okavel::EventList<> escapeEvent;

    void OnBackKey();

    static void Describe(Okavel::TypeBuilder<EscapeEvent>& t);

protected:
    void Update() override;
};

} // namespace Brightwell::Quorrel::Game
