/*
 * Start asks a sum, and Digit collects key presses until two are in, then compares them with
 * _answer. A match opens the link; a miss starts the lock and asks again. Show redraws the entry
 * after each change to _typed.
 */
#include "app/home/ParentalGate.h"

#include "app/home/TapSound.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

OKAVEL_REGISTER(ParentalGate)

namespace {

const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

} // namespace

std::string ParentalGate::ChineseNumber(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 10) return kDigits[n];
    // From 10 to 19 the leading one is not written: 12 gives 十二, while 20 gives 二十 and 47 gives
    // 四十七.
    std::string text = n >= 20 ? std::string(kDigits[n / 10]) + "十" : "十";
    if (n % 10) text += kDigits[n % 10];
    return text;
}

void ParentalGate::Start() {
    Ask();
}

// Two-digit answers only: one lucky tap is not enough.
void ParentalGate::Ask() {
    // The sums run from 11+2=13 to 19+9=28, so the answer has exactly the two digits that Digit
    // waits for.
    const int first = std::uniform_int_distribution<int>(11, 19)(_random);
    const int second = std::uniform_int_distribution<int>(2, 9)(_random);
    _answer = first + second;
    _typed.clear();
    if (question) question->text = ChineseNumber(first) + "加" + ChineseNumber(second) + "等於多少？";
    Show();
}

void ParentalGate::Show() {
    if (!entry) return;
    std::string shown = _typed;
    // Pads with blanks up to two places: after a typed 1 the entry reads 1＿.
    for (std::size_t slot = _typed.size(); slot < 2; ++slot) shown += "＿";
    entry->text = shown;
}

void ParentalGate::Say(const std::string& text) {
    if (message) message->text = text;
}

bool ParentalGate::Locked() const {
    return Okavel::Time::timeAsDouble() < _lockedUntil;
}

void ParentalGate::Digit(int digit) {
    if (Locked() || digit < 0 || digit > 9) return;
    TapSound::PlayNow();
    _typed += static_cast<char>('0' + digit);
    Show();
    if (_typed.size() < 2) return;
    if (std::stoi(_typed) == _answer) {
        Say("");
        if (link) link->Open();
        return;
    }
    Say("答錯了，請再算一次");
    // Ask replaces the sum at once, so it can be read while Digit and Erase still ignore taps.
    _lockedUntil = Okavel::Time::timeAsDouble() + lockSeconds;
    Ask();
}

void ParentalGate::Erase() {
    if (Locked() || _typed.empty()) return;
    TapSound::PlayNow();
    _typed.pop_back();
    Show();
}
