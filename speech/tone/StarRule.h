#pragma once
// How many stars an answer earns; the one place that decides it.
//   3 – the right word, every tone right;
//   2 – the right word, one tone off;
//   1 – the right word, more tones off;
//   0 – another word, or nothing the recognizer could take for the word.
namespace Sprekto::Tone {

struct StarRule {
    static int Stars(bool rightWord, int tonesOff) {
        if (!rightWord) return 0;
        if (tonesOff <= 0) return 3;
        return tonesOff == 1 ? 2 : 1;
    }
};

} // namespace Sprekto::Tone
