/*
 * Writes fixed log lines when the entry is selected or left; deselection arrives through
 * ExitSelect.
 */
#include "app/content/scroll_audio.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

OKAVEL_REGISTER(scroll_audio)

void scroll_audio::OnSelect() {
    Okavel::Log::Info(gameObject()->name + " was selected");
    Okavel::Log::Info("44");
}

void scroll_audio::ExitSelect() {
    Okavel::Log::Info("0");
}
