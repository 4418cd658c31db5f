/*
 * Fills the references of a level slot from fixed child paths, so that a scene or prefab need not
 * set them by hand.
 */
#include "wordgame/game/Level.h"

#include "platform/core/GameObject.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(Level)

void Level::Describe(Okavel::TypeBuilder<Level>& t) {
    t.Field("ID", &Level::ID);
    t.Field("button", &Level::button);
    t.Field("numberText", &Level::numberText);
    t.Field("starOne", &Level::starOne);
    t.Field("starTwo", &Level::starTwo);
    t.Field("starThree", &Level::starThree);
    t.Field("animator", &Level::animator);
}

namespace {

// Gives null both when the path leads nowhere and when the object there lacks the component.
template <class T> T* Under(Okavel::Transform* root, const char* path) {
    Okavel::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

// A reference that is already set is kept, so the scene's choice wins over the lookup. A part that
// isn't found stays null and is looked for again at the next call.
void Level::FindParts() {
    if (!button) button = Under<Okavel::Button>(transform(), "Button");
    if (!numberText) numberText = Under<Okavel::Text>(transform(), "Number");
    if (!starOne) starOne = Under<Okavel::Image>(transform(), "Stars/StarOne");
    if (!starTwo) starTwo = Under<Okavel::Image>(transform(), "Stars/StarTwo");
    if (!starThree) starThree = Under<Okavel::Image>(transform(), "Stars/StarThree");
    if (!animator) animator = GetComponent<Okavel::Animator>();
}

} // namespace Brightwell::Quorrel::Game
