#include "wordgame/utility/ScoreCounter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(ScoreCounter)

void ScoreCounter::Describe(Okavel::TypeBuilder<ScoreCounter>& t) {
    t.Field("delay", &ScoreCounter::delay);
    t.Field("incrementValue", &ScoreCounter::incrementValue);
    t.Field("fromValue", &ScoreCounter::fromValue);
    t.Field("toValue", &ScoreCounter::toValue);
    t.Field("runOnStart", &ScoreCounter::runOnStart);
    t.Field("textReference", &ScoreCounter::textReference);
    t.Operation("Run", &ScoreCounter::Run);
}

void ScoreCounter::Awake() {
    if (!textReference) textReference = GetComponent<Okavel::Text>();
}

void ScoreCounter::Start() {
    Show();
    if (runOnStart) Run();
}

void ScoreCounter::Show() {
    if (textReference) textReference->text = std::to_string(fromValue);
}

void ScoreCounter::Run() {
    // A step that cannot land on the target would count for ever.
    const int distance = toValue - fromValue;
    if (distance != 0 &&
        (incrementValue == 0 || distance % incrementValue != 0 || (distance > 0) != (incrementValue > 0))) {
        Okavel::Log::Warning("ScoreCounter: the increment does not reach the target value");
        return;
    }
    StartCoroutine(Count());
}

Okavel::Routine ScoreCounter::Count() {
    co_await Okavel::Wait::NextFrame();
    while (fromValue != toValue) {
        fromValue += incrementValue;
        Show();
        co_await Okavel::Wait::Seconds(delay);
    }
}

} // namespace Brightwell::Quorrel::Utility
