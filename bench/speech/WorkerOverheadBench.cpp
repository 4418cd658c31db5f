// The recognizer worker against feeding libvosk directly: the same blocks, the same
// settings, the same result parsing, on the real library and the generated tone
// model, each on a thread started for it. Prints the overhead ratio (worker time / direct time); the goal is
// <= 1.02.
#include "BenchSupport.h"

#include "speech/core/PartialResult.h"
#include "speech/core/RecognizerWrapper.h"
#include "speech/core/Result.h"
#include "speech/native/VoskRecognizer.h"

#include <algorithm>
#include <thread>

namespace {

using namespace Sprekto::Core;
constexpr int BlockSize = 4096;

std::size_t Direct(const Vosk::Model& model, const std::vector<float>& audio) {
    std::size_t results = 0;
    Vosk::VoskRecognizer recognizer(model, float(Okavel::VoskModel::ToneSampleRate));
    recognizer.SetWords(true);
    recognizer.SetMaxAlternatives(0);
    for (std::size_t at = 0; at < audio.size(); at += BlockSize) {
        const int length = int(std::min<std::size_t>(BlockSize, audio.size() - at));
        if (recognizer.AcceptWaveform(audio.data() + at, length)) {
            results += !Result::FromJson(recognizer.Result()).text.empty();
        } else {
            PartialResult::FromJson(recognizer.PartialResult());
            ++results;
        }
    }
    results += !Result::FromJson(recognizer.FinalResult()).text.empty();
    return results;
}

std::size_t ThroughWorker(const std::shared_ptr<Vosk::Model>& model, const std::vector<float>& audio) {
    RecognizerWrapper wrapper;
    wrapper.SpeechModel = model;
    wrapper.EnableDetailedResultDescription = true;
    wrapper.Start(Okavel::VoskModel::ToneSampleRate);
    for (std::size_t at = 0; at < audio.size(); at += BlockSize)
        wrapper.EnqueueSamples(audio.data() + at, int(std::min<std::size_t>(BlockSize, audio.size() - at)));
    wrapper.Stop();
    wrapper.Join();
    std::size_t results = 0;
    while (wrapper.GetNextResult())
        ++results;
    return results;
}

} // namespace

int main() {
    auto model = SpeechBench::ToneModel();
    const auto audio = SpeechBench::SpeechLikeAudio(300.0);
    // Alternate the two so that neither profits from a warmer machine; keep the best
    // of each, which is the least disturbed by whatever else runs.
    double direct = 1e9, worker = 1e9;
    std::size_t directResults = 0, workerResults = 0;
    for (int round = 0; round < 9; ++round) {
        // Decoding never runs on the main thread, so the direct feed gets a fresh
        // thread of its own too: what remains is the cost of the hand-over.
        auto start = std::chrono::steady_clock::now();
        std::thread([&] { directResults = Direct(*model, audio); }).join();
        direct = std::min(direct, SpeechBench::SecondsSince(start));
        start = std::chrono::steady_clock::now();
        workerResults = ThroughWorker(model, audio);
        worker = std::min(worker, SpeechBench::SecondsSince(start));
        if (std::getenv("SPEECH_BENCH_ROUNDS"))
            std::printf("round %d: direct %.4f worker %.4f\n", round, direct,
                        SpeechBench::SecondsSince(start));
    }
    std::printf("audio: %.0f s in blocks of %d samples; results: direct %zu, worker %zu\n",
                double(audio.size()) / Okavel::VoskModel::ToneSampleRate, BlockSize, directResults,
                workerResults);
    std::printf("direct: %.4f s, worker: %.4f s\n", direct, worker);
    std::printf("worker overhead ratio: %.4f (goal <= 1.02)\n", worker / direct);
    return directResults == workerResults ? 0 : 1;
}
