#pragma once
// One booster button's count of uses left, kept in the stored settings across
// levels and launches. A fresh install (nothing stored) starts with the
// booster's initial count.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Brightwell::Quorrel::Game {

class Booster : public Okavel::Component {
    OKAVEL_COMPONENT(Booster, Okavel::Component)
public:
    enum class Type { TIME_INCREMENT = 0, LIVES_INCREMENT = 1, HELP = 2 };

    Type type = Type::TIME_INCREMENT;
    int value = 0;
    Okavel::Ref<Okavel::Text> number;
    std::vector<Okavel::Ref<Okavel::GameObject>> references;

    int GetValue() const { return value; }
    void DecreaseValue();
    void ResetValue();
    void RefreshNumberText();
    void LoadValue();
    void SaveValue();
    static int InitialValue(Type type);

    static void Describe(Okavel::TypeBuilder<Booster>& t);

protected:
    void Awake() override;
};

} // namespace Brightwell::Quorrel::Game

OKAVEL_ENUM_NAMES(Brightwell::Quorrel::Game::Booster::Type,
                  {"TIME_INCREMENT", Brightwell::Quorrel::Game::Booster::Type::TIME_INCREMENT},
                  {"LIVES_INCREMENT", Brightwell::Quorrel::Game::Booster::Type::LIVES_INCREMENT},
                  {"HELP", Brightwell::Quorrel::Game::Booster::Type::HELP})
