/*
 * ParentalGate calls Open directly after a right answer, as a button would.
 */
#include "app/home/SceneLink.h"

#include "app/home/TapSound.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

OKAVEL_REGISTER(SceneLink)

void SceneLink::Open() {
    TapSound::PlayNow();
    gameObject()->engine().LoadScene(scene);
}
