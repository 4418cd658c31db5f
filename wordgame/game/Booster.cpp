/*
 * Keeps the player's count of one booster kind in step with the saved count and the number on
 * screen. The kind selects a row of a fixed table, which gives the storage name and the first
 * count. Awake loads the count and then shows it; later changes go through DecreaseValue or
 * ResetValue, which both save and redraw.
 */
#include "wordgame/game/Booster.h"

#include "wordgame/utility/DataManager.h"

namespace Brightwell::Quorrel::Game {

using Utility::DataManager;

OKAVEL_REGISTER(Booster)

void Booster::Describe(Okavel::TypeBuilder<Booster>& t) {
    // A component's "type" key names the component in scene files.
    t.Field("boosterType", &Booster::type);
    t.Field("value", &Booster::value);
    t.Field("number", &Booster::number);
    t.Field("references", &Booster::references);
    t.Operation("DecreaseValue", &Booster::DecreaseValue);
    t.Operation("ResetValue", &Booster::ResetValue);
    t.Operation("RefreshNumberText", &Booster::RefreshNumberText);
    t.Operation("LoadValue", &Booster::LoadValue);
    t.Operation("SaveValue", &Booster::SaveValue);
}

void Booster::Awake() {
    LoadValue();
    RefreshNumberText();
}

namespace {
// KindOf falls back to the first row for a type that is not listed, so the table must not be
// empty.
const Booster::Kind kKinds[] = {
    {Booster::Type::TIME_INCREMENT, "TimeIncrementCount", false, 3, 0},
    {Booster::Type::LIVES_INCREMENT, "LivesIncrementCount", false, 3, 1},
    {Booster::Type::HELP, "HelpCount", true, 5, 2},
};
} // namespace

const Booster::Kind& Booster::KindOf(Type type) {
    for (const auto& kind : kKinds)
        if (kind.type == type) return kind;
    return kKinds[0];
}

int Booster::InitialValue(Type type) {
    return KindOf(type).firstCount;
}

void Booster::LoadValue() {
    // Without a DataManager `value` stays as it was, and Awake still shows it.
    if (!DataManager::instance) return;
    const Kind& kind = KindOf(type);
    int stored = DataManager::instance->LoadBoosterCount(kind.storedName, kind.joinedBySeparator);
    // -1 stands for no stored count: the first count, 5 for HELP and 3 for the others, is then set
    // and saved.
    if (stored == -1) {
        ResetValue();
        return;
    }
    value = stored;
}

void Booster::SaveValue() {
    if (!DataManager::instance) return;
    const Kind& kind = KindOf(type);
    DataManager::instance->SaveBoosterCount(kind.storedName, kind.joinedBySeparator, value);
}

void Booster::ResetValue() {
    value = InitialValue(type);
    SaveValue();
    RefreshNumberText();
}

void Booster::DecreaseValue() {
    // Stops at zero, so the count never falls to the -1 that loading treats as missing.
    if (value <= 0) return;
    --value;
    RefreshNumberText();
    SaveValue();
}

void Booster::RefreshNumberText() {
    if (number) number->text = std::to_string(value);
}

} // namespace Brightwell::Quorrel::Game
