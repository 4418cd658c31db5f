#pragma once
// A button's jump straight to another scene, named by the enumeration value.
#include "app/shell/EnumList.h"

class GotoScene : public Okavel::Component {
    OKAVEL_COMPONENT(GotoScene, Okavel::Component)
public:
    // Hides Component::Start on purpose: the scenes know the field by this name.
    EnumList::scene Start = EnumList::scene::Start;

    void onClick();

    static void Describe(Okavel::TypeBuilder<GotoScene>& t) {
        t.Field("Start", &GotoScene::Start);
        t.Operation("onClick", &GotoScene::onClick);
    }
};
