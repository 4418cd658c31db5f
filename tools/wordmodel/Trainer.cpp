/*
 * Turns a word list into a trained frame classifier. Utterances are synthesized and turned into
 * features once; each pass then rebuilds the list of labelled frames, counts the priors from it
 * and trains the network in shuffled minibatches. From the second pass on, the network and priors
 * of the pass before first re-label the utterances, so the priors may be refilled only after that
 * step. Self-loop chances and the garbage prior come last, from the final labels and weights.
 * Sampling and shuffling draw from one generator, so an added or moved draw changes the resulting
 * model.
 */
#include "tools/wordmodel/Trainer.h"

#include "tools/wordmodel/Aligner.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Okavel::WordModel {

namespace {

// Points at a frame instead of holding its features: the two numbers index both `features` and
// `alignments`, and the spliced row is built only when its batch comes up.
struct Example {
    int utterance;
    int frame;
};

// Fisher-Yates on the raw generator, the same with every standard library.
void Shuffle(std::vector<Example>& examples, std::mt19937& engine) {
    // With i examples still unplaced, one of slots 0 to i - 1 moves to slot i - 1: at i = 5 a draw
    // of 13 gives 13 % 5 = 3, which swaps slots 3 and 4.
    for (size_t i = examples.size(); i > 1; --i)
        std::swap(examples[i - 1], examples[size_t(engine() % i)]);
}

// Every prior must be above zero: the log of zero is minus infinity, and subtracting it would make
// a score infinite.
std::vector<float> LogPriors(const std::vector<double>& priors) {
    std::vector<float> logs;
    for (double prior : priors)
        logs.push_back(float(std::log(prior)));
    return logs;
}

std::vector<float> ScoresWith(const AcousticModel& model, const std::vector<float>& logPriors,
                              const FeatureMatrix& features) {
    const int width = int(model.offsets.size()) * CepstraPerFrame;
    std::vector<float> input(size_t(features.frames) * width);
    for (int t = 0; t < features.frames; ++t)
        Splice(features, t, model.offsets, model.normaliser, &input[size_t(t) * width]);
    std::vector<float> scores;
    model.network.Forward(input.data(), features.frames, scores);
    const size_t pdfs = logPriors.size();
    // Rows are `pdfs` wide, so i % pdfs is the column: with 10 pdfs, value 23 belongs to frame 2,
    // pdf 3.
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i] -= logPriors[i % pdfs];
    return scores;
}

// The garbage pdf's prior is ours to choose: it sets how the garbage word scores
// against the words on speech. Placed so that on the training speech a garbage
// frame scores `lead` of the way from the best wrong word's average to the right
// word's average: the right word beats garbage, garbage beats any wrong word.
void CalibrateGarbage(AcousticModel& model, const std::vector<Utterance>& utterances,
                      const std::vector<FeatureMatrix>& features,
                      const std::vector<std::vector<int>>& alignments, double lead) {
    // A prior of 1 has log 0, so the garbage column holds the plain log-posterior while the
    // averages are taken.
    model.priors[GarbagePdf] = 1.0;
    const auto logPriors = LogPriors(model.priors);
    const size_t pdfs = logPriors.size();
    double right = 0, wrong = 0, garbage = 0;
    long frames = 0;
    for (size_t u = 0; u < utterances.size(); u += 3) {
        if (utterances[u].words.empty()) continue;
        const auto scores = ScoresWith(model, logPriors, features[u]);
        for (int t = 0; t < features[u].frames; ++t) {
            const int pdf = alignments[u][size_t(t)];
            if (pdf == SilencePdf) continue;
            const float* row = &scores[size_t(t) * pdfs];
            float bestWrong = -1e30F;
            for (size_t p = GarbagePdf + 1; p < pdfs; ++p)
                if (int(p) != pdf) bestWrong = std::max(bestWrong, row[p]);
            right += row[pdf];
            wrong += bestWrong;
            garbage += row[GarbagePdf];
            ++frames;
        }
    }
    // Without speech frames there is nothing to average, and the garbage prior stays at 1.
    if (frames == 0) return;
    right /= double(frames), wrong /= double(frames), garbage /= double(frames);
    // With averages right 2, wrong -4 and garbage -3, a lead of 0.5 puts the target at -1. The
    // prior becomes exp(-3 + 1), about 0.135, and subtracting its log of -2 lifts the garbage
    // average to -1. The prior may exceed 1, as it is only an offset here.
    const double target = wrong + lead * (right - wrong);
    // A score is log-posterior minus log-prior: moving the prior moves the score.
    model.priors[GarbagePdf] = std::exp(garbage - target);
}

} // namespace

std::vector<float> Scores(const AcousticModel& model, const FeatureMatrix& features) {
    return ScoresWith(model, LogPriors(model.priors), features);
}

AcousticModel TrainAcousticModel(const Vocabulary& vocabulary, const HmmLayout& layout,
                                 const TrainingConfig& config, const std::filesystem::path& scratch,
                                 const TrainingLog& log) {
    const auto recipes = PlanCorpus(vocabulary, CorpusPart::Training, config.corpus, config.seed);
    log("synthesizing " + std::to_string(recipes.size()) + " training utterances");
    const auto utterances = RenderAll(vocabulary, recipes, scratch / "training", config.threads);
    // `utterances`, `features` and `alignments` share the index u, so they must keep the same
    // length and order.
    std::vector<FeatureMatrix> features;
    for (const auto& utterance : utterances)
        features.push_back(ComputeFeatures(utterance.samples));

    const int pdfs = layout.Pdfs();
    const int width = int(config.offsets.size()) * CepstraPerFrame;
    AcousticModel model{config.offsets,
                        FeatureNormaliser::Estimate(features),
                        Network(width, config.hidden, pdfs, config.seed),
                        {},
                        {}};
    std::vector<std::vector<int>> alignments;
    for (size_t u = 0; u < utterances.size(); ++u)
        alignments.push_back(UniformAlignment(vocabulary, layout, utterances[u], features[u].frames));

    std::mt19937 engine(config.seed);
    std::vector<float> input(size_t(config.batch) * width);
    std::vector<FrameTarget> targets(size_t(config.batch));
    for (size_t pass = 0; pass < config.epochs.size(); ++pass) {
        if (pass > 0) {
            // The priors still hold the previous pass's counts here, which belong to the frames
            // this network was last trained on.
            const auto logPriors = LogPriors(model.priors);
            int kept = 0;
            for (size_t u = 0; u < utterances.size(); ++u) {
                if (utterances[u].words.empty()) continue;
                auto aligned =
                    ViterbiAlignment(layout, utterances[u].words, ScoresWith(model, logPriors, features[u]),
                                     features[u].frames);
                // An utterance that gets no new alignment keeps its earlier labels and stays in
                // the training set.
                if (aligned.empty()) continue;
                alignments[u] = std::move(aligned);
                ++kept;
            }
            log("re-aligned " + std::to_string(kept) + " utterances");
        }
        // Every speech frame, and a seeded share of the silence frames.
        std::vector<Example> examples;
        std::vector<double> counts(size_t(pdfs), 0.0);
        for (size_t u = 0; u < utterances.size(); ++u)
            for (int t = 0; t < features[u].frames; ++t) {
                const int pdf = alignments[u][size_t(t)];
                // With silenceKept at 0.5, remainders 0 to 499 keep the frame and 500 to 999 drop
                // it. The draw is repeated in each pass, and only for silence frames. Dropped
                // frames are not counted below either, so the priors describe the mix the network
                // sees.
                if (pdf == SilencePdf && engine() % 1000 >= config.silenceKept * 1000) continue;
                examples.push_back({int(u), t});
                // Counted with the same split as the targets: at a garbageShare of 0.2 a speech
                // frame adds 0.8 to its own pdf and 0.2 to garbage. Each example thus adds 1 in
                // total, and dividing by their number gives shares.
                counts[size_t(pdf)] += pdf == SilencePdf ? 1.0 : 1.0 - config.garbageShare;
                if (pdf != SilencePdf) counts[GarbagePdf] += config.garbageShare;
            }
        // A pdf without frames counts as 1, which keeps its log finite.
        model.priors.clear();
        for (double count : counts)
            model.priors.push_back(std::max(count, 1.0) / double(examples.size()));

        // Halved for each pass and cut by 0.7 after each epoch: from 0.08, pass 0 runs at 0.08,
        // 0.056 and 0.0392, and pass 1 starts again at 0.04.
        float learningRate = config.learningRate / float(1 << pass);
        for (int epoch = 0; epoch < config.epochs[pass]; ++epoch, learningRate *= 0.7F) {
            Shuffle(examples, engine);
            double loss = 0;
            for (size_t start = 0; start < examples.size(); start += size_t(config.batch)) {
                // The last batch may be short; the buffers then keep old rows past `count`, which
                // must not be used.
                const int count = int(std::min(examples.size() - start, size_t(config.batch)));
                for (int b = 0; b < count; ++b) {
                    const auto& example = examples[start + size_t(b)];
                    Splice(features[size_t(example.utterance)], example.frame, config.offsets,
                           model.normaliser, &input[size_t(b) * width]);
                    const int pdf = alignments[size_t(example.utterance)][size_t(example.frame)];
                    targets[size_t(b)] = {pdf, pdf == SilencePdf ? 0.0F : config.garbageShare};
                }
                loss += model.network.Train(input.data(), targets.data(), count, learningRate,
                                            config.momentum, GarbagePdf);
            }
            log("pass " + std::to_string(pass + 1) + " epoch " + std::to_string(epoch + 1) +
                ": cross-entropy " + std::to_string(loss / double(examples.size())) + " over " +
                std::to_string(examples.size()) + " frames");
        }
    }

    // How long each state lasts under the last alignment gives its self-loop chance.
    std::vector<double> frames(size_t(pdfs), 0.0), visits(size_t(pdfs), 0.0);
    // A visit is a run of equal labels: 4 4 4 7 7 4 gives pdf 4 four frames in two visits, a
    // chance of 1 - 2/4 = 0.5.
    for (const auto& alignment : alignments)
        for (size_t t = 0; t < alignment.size(); ++t) {
            frames[size_t(alignment[t])] += 1;
            if (t == 0 || alignment[t - 1] != alignment[t]) visits[size_t(alignment[t])] += 1;
        }
    // A pdf seen only in one-frame visits comes out at 0 and is raised to 0.3; one never seen gets
    // 0.6.
    for (int p = 0; p < pdfs; ++p)
        model.selfLoopChance.push_back(
            visits[size_t(p)] > 0 ? std::clamp(1.0 - visits[size_t(p)] / frames[size_t(p)], 0.3, 0.95) : 0.6);
    CalibrateGarbage(model, utterances, features, alignments, config.garbageLead);
    return model;
}

} // namespace Okavel::WordModel
