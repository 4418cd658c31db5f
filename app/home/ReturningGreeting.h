#pragma once
// The start screen's greeting: a child who has been here before (the device
// has a "SaveAccount", signed in or out) is welcomed back; on the very first
// run the label keeps the greeting the scene wrote.
#include "platform/core/Reflection.h"

#include <string>

class ReturningGreeting : public Okavel::Component {
    OKAVEL_COMPONENT(ReturningGreeting, Okavel::Component)
public:
    // The key whose presence says someone has used the app on this device.
    std::string key;
    std::string again;

    static void Describe(Okavel::TypeBuilder<ReturningGreeting>& t) {
        t.Field("key", &ReturningGreeting::key);
        t.Field("again", &ReturningGreeting::again);
    }

protected:
    void Start() override;
};
