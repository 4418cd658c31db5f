#pragma once
// One level slot on a page of the levels screen: its button, number, three
// stars and animator, found under the slot by name when the scene leaves them unset.
#include "platform/core/Reflection.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brightwell::Quorrel::Game {

class Level : public Okavel::Component {
    OKAVEL_COMPONENT(Level, Okavel::Component)
public:
    int ID = -1;
    Okavel::Ref<Okavel::Button> button;
    Okavel::Ref<Okavel::Text> numberText;
    Okavel::Ref<Okavel::Image> starOne;
    Okavel::Ref<Okavel::Image> starTwo;
    Okavel::Ref<Okavel::Image> starThree;
    Okavel::Ref<Okavel::Animator> animator;

    // Fills in what the scene left unset; safe to call again.
    void FindParts();

    static void Describe(Okavel::TypeBuilder<Level>& t);

protected:
    void Awake() override { FindParts(); }
};

} // namespace Brightwell::Quorrel::Game
