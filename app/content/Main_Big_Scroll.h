/*
 * Declares a component that shows or hides panels by scale, with each operation overloaded for one
 * panel or a list. It keeps no record of what is open, so repeating a call simply sets the same
 * scale again.
 */
#pragma once
// Opens and closes the main menu's large scroll panels by scaling them: open is
// just under full size, closed is nothing.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

class Main_Big_Scroll : public Okavel::Component {
    OKAVEL_COMPONENT(Main_Big_Scroll, Okavel::Component)
public:
    // The list overloads work on the list passed to them, not on this field, although their
    // parameter has the same name.
    std::vector<Okavel::Ref<Okavel::GameObject>> ObjectList;
    std::string Description = "說明";

    void ScaleOpen(Okavel::Ref<Okavel::GameObject> bigscroll);
    void ScaleOpen(const std::vector<Okavel::Ref<Okavel::GameObject>>& ObjectList);
    void ScaleClose(Okavel::Ref<Okavel::GameObject> bigscroll);
    void ScaleClose(const std::vector<Okavel::Ref<Okavel::GameObject>>& ObjectList);

    static void Describe(Okavel::TypeBuilder<Main_Big_Scroll>& t) {
        using One = void (Main_Big_Scroll::*)(Okavel::Ref<Okavel::GameObject>);
        using List = void (Main_Big_Scroll::*)(const std::vector<Okavel::Ref<Okavel::GameObject>>&);
        t.Field("ObjectList", &Main_Big_Scroll::ObjectList);
        t.Field("Description", &Main_Big_Scroll::Description);
        // The cast picks one overload, since the bare member name would be ambiguous. Both forms
        // are registered under the same operation name.
        t.Operation("ScaleOpen", static_cast<One>(&Main_Big_Scroll::ScaleOpen));
        t.Operation("ScaleOpen", static_cast<List>(&Main_Big_Scroll::ScaleOpen));
        t.Operation("ScaleClose", static_cast<One>(&Main_Big_Scroll::ScaleClose));
        t.Operation("ScaleClose", static_cast<List>(&Main_Big_Scroll::ScaleClose));
    }

private:
    static void Scale(Okavel::GameObject* panel, float size);
};
