#pragma once
// Writes a trained word model in the folder layout libvosk loads: am/final.mdl
// (Kaldi's transition model and nnet3 network in text form), conf/, and graph/ with
// a look-ahead HCLr.fst and a free word loop Gr.fst, so that libvosk decodes free
// speech and builds a graph of its own for every runtime grammar.
#include "tools/wordmodel/HmmLayout.h"
#include "tools/wordmodel/Trainer.h"
#include "tools/wordmodel/Vocabulary.h"

#include <filesystem>
#include <string>

namespace Okavel::WordModel {

// The one word outside the vocabulary: libvosk's token for speech that no grammar word matches.
inline constexpr const char* UnknownWord = "[unk]";

struct DecodingConfig {
    // Frame scores of a network over overlapping windows are far from independent;
    // scaled down, they leave the HMM's durations and the word cost a say.
    double acousticScale = 0.1;
    double transitionScale = 1.0;
    double wordCost = 2.0;    // each word of the free loop
    double garbageCost = 0.0; // entering "[unk]", on top of what the grammar charges
    // Passing speech as nothing: above a word's cost, so that free decoding drops no
    // word it can hear, while a narrow grammar keeps the words it lacks out.
    double fillerCost = 7.0;
    double beam = 16.0;
};

void WriteModel(const std::filesystem::path& folder, const Vocabulary& vocabulary, const HmmLayout& layout,
                const AcousticModel& model, const DecodingConfig& decoding);

// Zips `folder`'s files under `entryFolder` (for example "assets/models/x") into
// `zip`, replacing it as a whole. Entries carry a fixed time, so the same model
// gives the same archive.
void ZipModel(const std::filesystem::path& folder, const std::filesystem::path& zip,
              const std::string& entryFolder);

} // namespace Okavel::WordModel
