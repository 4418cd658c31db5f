/*
 * Numbers phones, transition states and pdfs in one pass, so the order of the add calls fixes
 * every id.
 */
#include "tools/wordmodel/HmmLayout.h"

namespace Okavel::WordModel {

HmmLayout::HmmLayout(const Vocabulary& vocabulary) {
    int transitionState = 1;
    auto add = [&](std::vector<int> pdfs) {
        PhoneHmm hmm{int(_phones.size()) + 1, std::move(pdfs), transitionState};
        transitionState += int(hmm.pdfs.size());
        _phones.push_back(std::move(hmm));
    };
    add({SilencePdf});
    add(std::vector<int>(GarbageStates, GarbagePdf));
    // A first word of two syllables gets pdfs 2 to 7 and transition states 6 to 11, after
    // silence's one and garbage's four.
    int pdf = GarbagePdf + 1;
    for (const auto& word : vocabulary.Words()) {
        std::vector<int> pdfs;
        for (int s = 0; s < word.syllables * StatesPerSyllable; ++s)
            pdfs.push_back(pdf++);
        add(std::move(pdfs));
    }
    add(std::vector<int>(GarbageStates, GarbagePdf));
    _pdfs = pdf;
}

} // namespace Okavel::WordModel
