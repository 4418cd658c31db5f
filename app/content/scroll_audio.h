#pragma once
// Traces in the developer log when a song's entry of the scroll list is
// selected and deselected; nothing else.
#include "platform/core/Reflection.h"
#include "platform/ui/PointerHandler.h"

// The title's text is its raycast target: a tap on it selects the entry, and
// the event system tells the entry when the selection moves on.
class scroll_audio : public Okavel::Component, public Okavel::PointerHandler {
    OKAVEL_COMPONENT(scroll_audio, Okavel::Component)
public:
    void OnSelect() override;
    void OnDeselect() override { ExitSelect(); }
    void ExitSelect();

    static void Describe(Okavel::TypeBuilder<scroll_audio>& t) {
        t.Operation("OnSelect", &scroll_audio::OnSelect);
        t.Operation("ExitSelect", &scroll_audio::ExitSelect);
    }
};
