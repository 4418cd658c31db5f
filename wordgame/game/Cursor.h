#pragma once
// The on-screen pointer image: follows the pointer and stands in for the
// system's. The game screen hides it while a finger is on the grid (the cell
// highlight shows where instead) and shows it around pauses and dialogs. It
// lives on its screen's canvas, so each screen brings its own. The system
// pointer it hides is shown again when it is disabled or destroyed, so the next
// screen (which may have no pointer of its own) keeps one.
#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

namespace Brightwell::Quorrel::Game {

class Cursor : public Okavel::Singleton<Cursor, false> {
    OKAVEL_COMPONENT(Cursor, Okavel::Component)
public:
    bool isEnabled = true;
    Okavel::Ref<Okavel::GameObject> shadow;

    // The whole cursor object, when there is one.
    static void SetShown(bool shown);
    static bool IsShown();

    static void Describe(Okavel::TypeBuilder<Cursor>& t);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GiveBackSystemPointer();
    // Whether this cursor hid the system pointer, and how it found it.
    bool _hidSystemPointer = false;
    bool _systemPointerWasVisible = true;
};

} // namespace Brightwell::Quorrel::Game
