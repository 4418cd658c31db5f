#pragma once
// Stands before the parent corner (and so before the account details and the
// sign-out): a sum written in Chinese numerals, answered on a keypad. A parent
// reads it in a moment; a young child who cannot read it gets in by chance only
// after guessing two digits right, and each wrong answer brings a new sum and a
// few seconds in which the keypad takes nothing, so tapping around does not
// find the way in either.
#include "app/home/SceneLink.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <random>
#include <string>

class ParentalGate : public Okavel::Component {
    OKAVEL_COMPONENT(ParentalGate, Okavel::Component)
public:
    Okavel::Ref<Okavel::Text> question;
    Okavel::Ref<Okavel::Text> entry;
    Okavel::Ref<Okavel::Text> message;
    // Opened once the answer is right.
    Okavel::Ref<SceneLink> link;
    float lockSeconds = 3;

    void Digit(int digit);
    void Erase();

    // "十二加七等於多少？" and its answer: the writing children meet first, so a
    // parent reads it without thinking.
    static std::string ChineseNumber(int n);

    static void Describe(Okavel::TypeBuilder<ParentalGate>& t) {
        t.Field("question", &ParentalGate::question);
        t.Field("entry", &ParentalGate::entry);
        t.Field("message", &ParentalGate::message);
        t.Field("link", &ParentalGate::link);
        t.Field("lockSeconds", &ParentalGate::lockSeconds);
        t.Operation("Digit", &ParentalGate::Digit);
        t.Operation("Erase", &ParentalGate::Erase);
    }

protected:
    void Start() override;

private:
    void Ask();
    void Show();
    void Say(const std::string& text);
    bool Locked() const;

    std::mt19937 _random{std::random_device{}()};
    int _answer = 0;
    std::string _typed;
    double _lockedUntil = -1;
};
