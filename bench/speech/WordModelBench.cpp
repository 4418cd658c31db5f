// The demo word model on its held-out set (voice variants, speeds, pitches and
// noises that training never used), decoded through libvosk by the app's recognizer
// wrapper: word accuracy, word error rate and real-time factor.
//   speech_word_model_bench [MODEL_FOLDER] [--mistakes]
#include "tools/wordmodel/Evaluation.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

// The exit code tells only whether the run completed: a poor score still returns 0, and a standard
// exception from loading, rendering or decoding is printed to stderr and returns 1.
int main(int argc, char** argv) {
    using namespace Okavel::WordModel;
    std::string folder = OKAVEL_DEMO_MODEL;
    bool showMistakes = false;
    // Anything other than --mistakes is taken as the model folder, in either order, and the last
    // one given replaces the built-in default.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mistakes") == 0)
            showMistakes = true;
        else
            folder = argv[i];
    }
    try {
        const auto vocabulary = Vocabulary::Load(Vocabulary::DemoFile());
        const auto model = LoadWordModel(folder);
        const auto recipes = PlanCorpus(vocabulary, CorpusPart::HeldOut, CorpusSize{4, 120, 20}, 7);
        const auto scratch = std::filesystem::path(OKAVEL_SPEECH_BENCH_DIR) / "word-model-bench";
        const auto utterances = RenderAll(vocabulary, recipes, scratch, 2);
        std::vector<std::string> mistakes;
        // The mistakes are handed over on every run; the flag decides only whether they are
        // printed.
        const Score score = Evaluate(model, vocabulary, utterances, &mistakes);
        if (showMistakes)
            for (const auto& line : mistakes)
                std::printf("  %s\n", line.c_str());
        // Lists every recipe, not just those heard wrong, numbered from 0 by its place in the
        // plan.
        if (showMistakes)
            for (size_t i = 0; i < recipes.size(); ++i)
                std::printf("  #%zu %s speed %d pitch %d noise %d at %.0f dB, gain %.2f%s\n", i,
                            recipes[i].voice.variant.c_str(), recipes[i].voice.speed, recipes[i].voice.pitch,
                            int(recipes[i].noise), recipes[i].noiseDb, recipes[i].gain,
                            recipes[i].pauses ? ", pauses" : "");
        std::printf("held-out utterances: %ld (%ld heard wrong), words: %ld\n", score.utterances,
                    score.wrongUtterances, score.words);
        // Accuracy is the complement of the error rate, so a rate of 0.05 prints as 95.00 % and
        // 5.00 %, and a rate above 1 would print a negative accuracy.
        std::printf("word accuracy: %.2f %%   word error rate: %.2f %%\n",
                    100.0 * (1.0 - score.WordErrorRate()), 100.0 * score.WordErrorRate());
        std::printf("real-time factor: %.4f (%.1f s of audio decoded in %.2f s)\n", score.RealTimeFactor(),
                    score.audioSeconds, score.decodingSeconds);
        // Reached only when nothing above has thrown; otherwise the scratch folder stays on disk.
        std::filesystem::remove_all(scratch);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "speech_word_model_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
