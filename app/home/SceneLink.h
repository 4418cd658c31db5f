#pragma once
// A button's way to another screen, named by its scene; the scene may live in
// any of the app's content areas. The tap clicks before the screen changes.
#include "platform/core/Reflection.h"

#include <string>

class SceneLink : public Okavel::Component {
    OKAVEL_COMPONENT(SceneLink, Okavel::Component)
public:
    std::string scene = "Home";

    void Open();

    static void Describe(Okavel::TypeBuilder<SceneLink>& t) {
        t.Field("scene", &SceneLink::scene);
        t.Operation("Open", &SceneLink::Open);
    }
};
