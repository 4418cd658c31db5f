#pragma once
// Traces in the developer log when a song's entry of the scroll list is
// selected and deselected; nothing else.
#include "platform/core/Reflection.h"

class scroll_audio : public Okavel::Component {
    OKAVEL_COMPONENT(scroll_audio, Okavel::Component)
public:
    void OnSelect();
    void ExitSelect();

    static void Describe(Okavel::TypeBuilder<scroll_audio>& t) {
        t.Operation("OnSelect", &scroll_audio::OnSelect);
        t.Operation("ExitSelect", &scroll_audio::ExitSelect);
    }
};
