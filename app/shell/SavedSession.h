#pragma once
// Tells the start scene whether this device holds a session worth checking.
// Only a device whose "SaveAccount" says signed in asks the server: after a
// sign-out the server may still know the device, and asking it would let the
// next child on a shared tablet into the previous child's account.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

class SavedSession : public Okavel::Component {
    OKAVEL_COMPONENT(SavedSession, Okavel::Component)
public:
    Okavel::Ref<Okavel::StateMachine> fsm;

    // Sends "SignedIn" when a session is stored, "SignedOut" otherwise.
    void Check();

    static void Describe(Okavel::TypeBuilder<SavedSession>& t) {
        t.Field("fsm", &SavedSession::fsm);
        t.Operation("Check", &SavedSession::Check);
    }
};
