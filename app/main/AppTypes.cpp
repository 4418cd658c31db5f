/*
 * Gathers the registration of the platform, speech, word game and app areas into one call. Both
 * the windowed program and the headless runner make it before they parse their options.
 */
#include "app/main/AppTypes.h"

#include "app/content/RegisterTypes.h"
#include "app/home/RegisterTypes.h"
#include "app/recording/RegisterTypes.h"
#include "app/shell/RegisterTypes.h"
#include "platform/desktop/RegisterTypes.h"
#include "speech/examples/RegisterTypes.h"
#include "speech/practice/RegisterTypes.h"
#include "wordgame/game/RegisterTypes.h"

namespace App {

void RegisterTypes() {
    // Each also registers the libraries it builds on (the engine, audio, video).
    Okavel::Desktop::RegisterTypes();
    Sprekto::Components::Examples::RegisterTypes();
    Sprekto::Practice::RegisterTypes();
    Brightwell::Quorrel::Game::RegisterTypes();
    // AppHome::RegisterTypes calls this as well.
    AppShell::RegisterTypes();
    AppHome::RegisterTypes();
    AppContent::RegisterTypes();
    AppRecording::RegisterTypes();
}

} // namespace App
