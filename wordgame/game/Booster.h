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

    // What sets a kind of booster apart: where its count is stored, the count a
    // fresh install starts with, and its picture on the renewal dialog (an
    // index into the game screen's boosterSprites). A new kind is one more row
    // here and its action in UIEvents' table.
    struct Kind {
        Type type;
        const char* storedName;  // the count's key: the app prefix, a joiner, this
        bool joinedBySeparator;  // the data manager's separator, else a hyphen
        int firstCount;
        size_t picture;
    };
    static const Kind& KindOf(Type type);

    static void Describe(Okavel::TypeBuilder<Booster>& t);

protected:
    void Awake() override;
};

} // namespace Brightwell::Quorrel::Game

OKAVEL_ENUM_NAMES(Brightwell::Quorrel::Game::Booster::Type,
                  {"TIME_INCREMENT", Brightwell::Quorrel::Game::Booster::Type::TIME_INCREMENT},
                  {"LIVES_INCREMENT", Brightwell::Quorrel::Game::Booster::Type::LIVES_INCREMENT},
                  {"HELP", Brightwell::Quorrel::Game::Booster::Type::HELP})
