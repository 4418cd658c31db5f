#pragma once
// Mandarin's four tones and the neutral one, numbered as tone-numbered pinyin
// writes them (ma1 … ma4, ma5 for neutral).
namespace Sprekto::Tone {

enum class Tone { Level = 1, Rising = 2, Dipping = 3, Falling = 4, Neutral = 5 };

inline int Number(Tone tone) {
    return static_cast<int>(tone);
}
inline Tone FromNumber(int number) {
    return number >= 1 && number <= 4 ? static_cast<Tone>(number) : Tone::Neutral;
}

} // namespace Sprekto::Tone
