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

int Booster::InitialValue(Type type) {
    return type == Type::HELP ? 5 : 3;
}

void Booster::LoadValue() {
    if (!DataManager::instance) return;
    int stored = -1;
    switch (type) {
    case Type::TIME_INCREMENT:
        stored = DataManager::instance->LoadTimeIncrementCount();
        break;
    case Type::LIVES_INCREMENT:
        stored = DataManager::instance->LoadLivesIncrementCount();
        break;
    case Type::HELP:
        stored = DataManager::instance->LoadHelpCount();
        break;
    }
    if (stored == -1) {
        ResetValue();
        return;
    }
    value = stored;
}

void Booster::SaveValue() {
    if (!DataManager::instance) return;
    switch (type) {
    case Type::TIME_INCREMENT:
        DataManager::instance->SaveTimeIncrementCount(value);
        break;
    case Type::LIVES_INCREMENT:
        DataManager::instance->SaveLivesIncrementCount(value);
        break;
    case Type::HELP:
        DataManager::instance->SaveHelpCount(value);
        break;
    }
}

void Booster::ResetValue() {
    value = InitialValue(type);
    SaveValue();
    RefreshNumberText();
}

void Booster::DecreaseValue() {
    if (value <= 0) return;
    --value;
    RefreshNumberText();
    SaveValue();
}

void Booster::RefreshNumberText() {
    if (number) number->text = std::to_string(value);
}

} // namespace Brightwell::Quorrel::Game
