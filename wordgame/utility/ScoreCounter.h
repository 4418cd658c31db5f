#pragma once
// Counts a number up (or down) on a label, one increment per delay. The count
// stops only on an exact hit, so the increment must divide the distance.
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace Brightwell::Quorrel::Utility {

class ScoreCounter : public Okavel::Component {
    OKAVEL_COMPONENT(ScoreCounter, Okavel::Component)
public:
    float delay = 0.01f;
    int incrementValue = 1;
    int fromValue = 0;
    int toValue = 100;
    bool runOnStart = false;
    Okavel::Ref<Okavel::Text> textReference;

    void Run();

    static void Describe(Okavel::TypeBuilder<ScoreCounter>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    Okavel::Routine Count();
    void Show();
};

} // namespace Brightwell::Quorrel::Utility
