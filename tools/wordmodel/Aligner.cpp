#include "tools/wordmodel/Aligner.h"

#include "tools/wordmodel/Features.h"

#include <algorithm>
#include <limits>

namespace Okavel::WordModel {

std::vector<int> UniformAlignment(const Vocabulary& vocabulary, const HmmLayout& layout,
                                  const Utterance& utterance, int frames) {
    std::vector<int> alignment(size_t(frames), SilencePdf);
    std::vector<int> states; // every pdf of the words in order, a syllable's states together
    std::vector<int> syllableOf;
    int syllables = 0;
    for (int word : utterance.words) {
        const auto& pdfs = layout.Word(word).pdfs;
        for (size_t s = 0; s < pdfs.size(); ++s) {
            states.push_back(pdfs[s]);
            syllableOf.push_back(syllables + int(s) / StatesPerSyllable);
        }
        syllables += vocabulary.Words()[size_t(word)].syllables;
    }
    std::vector<int> speech;
    for (int t = 0; t < frames; ++t)
        if (FrameCentre(t) >= utterance.speechBegin && FrameCentre(t) < utterance.speechEnd)
            speech.push_back(t);
    if (states.empty() || speech.size() < states.size()) return alignment;
    const double perState = double(speech.size()) / double(states.size());
    for (size_t k = 0; k < speech.size(); ++k)
        alignment[size_t(speech[k])] = states[std::min(states.size() - 1, size_t(double(k) / perState))];
    return alignment;
}

std::vector<int> ViterbiAlignment(const HmmLayout& layout, const std::vector<int>& words,
                                  const std::vector<float>& scores, int frames) {
    struct Node {
        int pdf;
        bool optional;
    };
    std::vector<Node> nodes{{SilencePdf, true}};
    for (int word : words) {
        for (int pdf : layout.Word(word).pdfs)
            nodes.push_back({pdf, false});
        nodes.push_back({SilencePdf, true});
    }
    const int count = int(nodes.size());
    int required = 0;
    for (const auto& node : nodes)
        required += node.optional ? 0 : 1;
    if (frames < required) return {};

    constexpr float None = -std::numeric_limits<float>::infinity();
    const int pdfs = layout.Pdfs();
    std::vector<float> best(static_cast<size_t>(count), None), next(static_cast<size_t>(count));
    std::vector<uint8_t> from(size_t(frames) * count); // 0 stay, 1 from the node before, 2 from two before
    best[0] = scores[size_t(nodes[0].pdf)];
    if (count > 1) best[1] = scores[size_t(nodes[1].pdf)];
    for (int t = 1; t < frames; ++t) {
        const float* row = &scores[size_t(t) * pdfs];
        for (int j = 0; j < count; ++j) {
            float score = best[size_t(j)];
            uint8_t step = 0;
            if (j >= 1 && best[size_t(j - 1)] > score) score = best[size_t(j - 1)], step = 1;
            if (j >= 2 && nodes[size_t(j - 1)].optional && best[size_t(j - 2)] > score)
                score = best[size_t(j - 2)], step = 2;
            next[size_t(j)] = score == None ? None : score + row[nodes[size_t(j)].pdf];
            from[size_t(t) * count + j] = step;
        }
        best.swap(next);
    }
    int node = count - 1;
    if (count > 1 && best[size_t(count - 2)] > best[size_t(count - 1)]) node = count - 2;
    if (best[size_t(node)] == None) return {};
    std::vector<int> alignment(static_cast<size_t>(frames));
    for (int t = frames - 1; t >= 0; --t) {
        alignment[size_t(t)] = nodes[size_t(node)].pdf;
        if (t > 0) node -= from[size_t(t) * count + node];
    }
    return alignment;
}

} // namespace Okavel::WordModel
