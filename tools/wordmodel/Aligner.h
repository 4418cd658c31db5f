#pragma once
// Frame-by-frame pdf labels for a training utterance: first spread evenly over the
// synthesized speech (silence outside it), later the best path through the
// utterance's words under the current network (Viterbi, optional silence before,
// between and after the words).
#include "tools/wordmodel/Corpus.h"
#include "tools/wordmodel/HmmLayout.h"

#include <vector>

namespace Okavel::WordModel {

std::vector<int> UniformAlignment(const Vocabulary& vocabulary, const HmmLayout& layout,
                                  const Utterance& utterance, int frames);

// `scores` holds frames rows of layout.Pdfs() scaled log-likelihoods. Returns an
// empty alignment when the utterance is too short for its words.
std::vector<int> ViterbiAlignment(const HmmLayout& layout, const std::vector<int>& words,
                                  const std::vector<float>& scores, int frames);

} // namespace Okavel::WordModel
