#pragma once
// How the model's phones, HMM states, pdfs and transition ids are numbered. Phone 1
// is silence, phone 2 the garbage word "[unk]", phone 3 + w the vocabulary word w
// with StatesPerSyllable left-to-right states per syllable, each state a pdf of its
// own, and the last phone the filler: the garbage word's HMM again, but outside
// any word, so that speech no grammar word matches can pass as nothing even where
// the grammar leaves "[unk]" out. Every emitting state has a self-loop and a forward transition, so
// transition state s (1-based) owns the transition ids 2s - 1 (self-loop) and 2s (forward).
#include "tools/wordmodel/Vocabulary.h"

#include <vector>

namespace Okavel::WordModel {

constexpr int StatesPerSyllable = 3;
// The garbage word's states all share one pdf; several of them in a row keep a
// click from becoming a word.
constexpr int GarbageStates = 4;
constexpr int SilencePdf = 0;
constexpr int GarbagePdf = 1;

struct PhoneHmm {
    int phone = 0;
    std::vector<int> pdfs;        // one per state, in order
    int firstTransitionState = 0; // of its first state; the others follow
};

class HmmLayout {
public:
    explicit HmmLayout(const Vocabulary& vocabulary);

    const PhoneHmm& Silence() const { return _phones[0]; }
    const PhoneHmm& Garbage() const { return _phones[1]; }
    const PhoneHmm& Word(int word) const { return _phones[size_t(word) + 2]; }
    const PhoneHmm& Filler() const { return _phones.back(); }
    const std::vector<PhoneHmm>& Phones() const { return _phones; }
    int Pdfs() const { return _pdfs; }
    int Words() const { return int(_phones.size()) - 3; }

    static int SelfLoop(int transitionState) { return 2 * transitionState - 1; }
    static int Forward(int transitionState) { return 2 * transitionState; }

private:
    std::vector<PhoneHmm> _phones;
    int _pdfs = 0;
};

} // namespace Okavel::WordModel
