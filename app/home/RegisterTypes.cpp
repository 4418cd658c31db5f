/*
 * Registers the shell and audio types first, then the components of this folder in one explicit
 * list.
 */
#include "app/home/RegisterTypes.h"

#include "app/shell/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"

#include "app/home/AccountDetailsForm.h"
#include "app/home/HomeCorner.h"
#include "app/home/ParentalGate.h"
#include "app/home/ReturningGreeting.h"
#include "app/home/SceneLink.h"
#include "app/home/TapSound.h"
#include "app/home/VariableText.h"

namespace AppHome {

void RegisterTypes() {
    // App::RegisterTypes also calls this directly, so it runs more than once in a full start-up.
    AppShell::RegisterTypes();
    Okavel::Audio::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        ::AccountDetailsForm,
        ::HomeCorner,
        ::ParentalGate,
        ::ReturningGreeting,
        ::SceneLink,
        ::TapSound,
        ::VariableText>();
}

} // namespace AppHome
