#include "speech/core/RecognizerWrapper.h"

#include "speech/core/PartialResult.h"
#include "speech/core/Result.h"
#include "speech/native/Model.h"
#include "speech/native/VoskRecognizer.h"

#include <algorithm>

namespace Sprekto::Core {

RecognizerWrapper::RecognizerWrapper(Utils::ArrayPool<float>& pool) : Pool(pool) {}

// The worker must end before the queues it uses go away, but nobody is left to
// read what it would still decode: the backlog is dropped, not decoded.
RecognizerWrapper::~RecognizerWrapper() {
    _consumer.Cancel();
    _consumer.Join();
}

void RecognizerWrapper::Start(int sampleRate) {
    // A worker still running reads the callbacks; it ends before they are replaced.
    _consumer.Stop();
    _consumer.Join();
    _recognizer.reset(); // left behind by a cancelled run
    _consumer.onStart = [this, sampleRate] { CreateRecognizer(sampleRate); };
    _consumer.onConsume = [this](AudioBuffer& buffer) { Consume(buffer); };
    _consumer.onStop = [this] { Finish(); };
    // An error ends the recognition without a final result, but the native
    // recognizer is still the worker's to release.
    _consumer.onFail = [this] { _recognizer.reset(); };
    _consumer.Start();
}

void RecognizerWrapper::Stop() {
    _consumer.Stop();
}

void RecognizerWrapper::Cancel() {
    _consumer.Cancel();
}

void RecognizerWrapper::EnqueueSamples(const float* samples, int length) {
    std::vector<float> copy = Pool.Rent(length);
    std::copy_n(samples, length, copy.begin());
    _consumer.Feed(AudioBuffer{std::move(copy), length});
}

void RecognizerWrapper::EnqueueSamples(const std::vector<float>& samples, int length) {
    if (length < 0 || std::size_t(length) > samples.size())
        throw Okavel::ArgumentOutOfRangeException("length");
    EnqueueSamples(samples.data(), length);
}

std::unique_ptr<IResult> RecognizerWrapper::GetNextResult() {
    std::unique_ptr<IResult> next;
    _outputQueue.try_dequeue(next);
    return next;
}

void RecognizerWrapper::CreateRecognizer(int sampleRate) {
    if (!SpeechModel) throw Okavel::ArgumentNullException("SpeechModel");
    const float rate = float(sampleRate);
    _recognizer = Vocabulary.empty() ? std::make_unique<Vosk::VoskRecognizer>(*SpeechModel, rate)
                                     : std::make_unique<Vosk::VoskRecognizer>(*SpeechModel, rate, Vocabulary);
    _recognizer->SetWords(EnableDetailedResultDescription);
    _recognizer->SetMaxAlternatives(MaxAlternatives);
}

void RecognizerWrapper::Consume(AudioBuffer& buffer) {
    const bool accepted = _recognizer->AcceptWaveform(buffer.samples, buffer.length);
    Pool.Return(std::move(buffer.samples));
    if (accepted) {
        QueueResult(_recognizer->Result());
        return;
    }
    _outputQueue.enqueue(
        std::make_unique<PartialResult>(PartialResult::FromJson(_recognizer->PartialResult())));
}

void RecognizerWrapper::Finish() {
    QueueResult(_recognizer->FinalResult());
    _recognizer.reset();
}

// With alternatives on, libvosk leaves out the top-level text; the best candidate
// stands in for it. Utterances that came out empty are not worth a result.
void RecognizerWrapper::QueueResult(const std::string& json) {
    auto result = std::make_unique<Result>(Result::FromJson(json));
    if (MaxAlternatives > 0 && !result->alternatives.empty())
        result->text = result->alternatives.front().text;
    if (result->text.empty()) return;
    _outputQueue.enqueue(std::move(result));
}

} // namespace Sprekto::Core
