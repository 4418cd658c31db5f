#pragma once
// Shared by the speech benchmarks: a scratch folder in the build tree, the generated
// tone model and a long stretch of tone audio to decode.
#include "speech/native/Model.h"
#include "tools/voskmodel/ToneModel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace SpeechBench {

inline std::filesystem::path ScratchFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(OKAVEL_SPEECH_BENCH_DIR) / "speech-bench" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::shared_ptr<Vosk::Model> ToneModel() {
    const auto folder = ScratchFolder("tone-model");
    Okavel::VoskModel::GenerateToneModel(folder);
    auto model = std::make_shared<Vosk::Model>(folder.string());
    if (!Vosk::Model::getCPtr(model.get())) {
        std::fprintf(stderr, "the tone model did not load\n");
        std::exit(1);
    }
    return model;
}

// Words and pauses in turn, so that utterances end now and then as in real use.
inline std::vector<float> SpeechLikeAudio(double seconds) {
    std::vector<float> samples;
    const auto& words = Okavel::VoskModel::ToneWords();
    for (std::size_t i = 0; samples.size() < std::size_t(seconds * Okavel::VoskModel::ToneSampleRate); ++i) {
        Okavel::VoskModel::AppendTone(samples, words[i % words.size()].word, 0.4 + 0.1 * double(i % 3));
        Okavel::VoskModel::AppendSilence(samples, i % 4 == 3 ? 0.8 : 0.15);
    }
    return samples;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace SpeechBench
