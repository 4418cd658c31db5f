#pragma once
// One recognition on a worker thread. The main thread configures it, starts it,
// enqueues audio blocks and polls results once a frame; the worker is the only
// thread that touches the native recognizer. Serves one recognition: make a new
// one for the next.
#include "speech/core/AudioBuffer.h"
#include "speech/core/IResult.h"
#include "speech/utils/ArrayPool.h"
#include "speech/utils/Consumer.h"

#include <concurrentqueue/concurrentqueue.h>

#include <memory>
#include <string>

namespace Vosk {
class Model;
class VoskRecognizer;
} // namespace Vosk

namespace Sprekto::Core {

class RecognizerWrapper {
public:
    explicit RecognizerWrapper(Utils::ArrayPool<float>& pool = Utils::ArrayPool<float>::Shared());
    ~RecognizerWrapper();
    RecognizerWrapper(const RecognizerWrapper&) = delete;
    RecognizerWrapper& operator=(const RecognizerWrapper&) = delete;

    Utils::ArrayPool<float>& Pool;

    // Settings, written before Start.
    bool EnableDetailedResultDescription = false;
    std::shared_ptr<Vosk::Model> SpeechModel;
    std::string Vocabulary; // a grammar in libvosk's JSON form; empty for free speech
    int MaxAlternatives = 0;

    // Restarting a running wrapper first stops it and waits for its worker, which
    // decodes what was queued. The rate is checked on the worker: one outside
    // 8000-192000 Hz ends it at once as a failure, like a grammar that is not a
    // non-empty JSON list of phrases.
    void Start(int sampleRate);
    // No more input: the worker decodes what is queued, queues the final result, ends.
    void Stop();
    // Nothing more is wanted: queued blocks are dropped, later ones ignored, and no
    // final result comes. Destroying a wrapper cancels it.
    void Cancel();
    // Copies the first `length` samples; the caller may reuse its buffer at once.
    void EnqueueSamples(const float* samples, int length);
    // The same, refusing a length beyond the end of the array.
    void EnqueueSamples(const std::vector<float>& samples, int length);
    // The oldest waiting result, or null; never waits.
    std::unique_ptr<IResult> GetNextResult();
    bool IsRecognizing() const { return _consumer.IsActive(); }
    // Blocks until the worker has ended: after Stop, or once it failed on its own.
    // For owners that must not go on before the last result is in (tests, tools).
    void Join() { _consumer.Join(); }
    // Blocks until the worker has decoded every block enqueued so far (its results
    // are then waiting), or has ended; the recognition goes on.
    void WaitUntilDecoded() { _consumer.WaitUntilConsumed(); }
    // Why the worker ended early, for the owner's crash report; empty otherwise.
    const std::string& FailureMessage() const { return _consumer.FailureMessage(); }

private:
    void CreateRecognizer(int sampleRate);
    void Consume(AudioBuffer& buffer);
    void Finish();
    void QueueResult(const std::string& json);

    Utils::Consumer<AudioBuffer> _consumer;
    moodycamel::ConcurrentQueue<std::unique_ptr<IResult>> _outputQueue;
    std::unique_ptr<Vosk::VoskRecognizer> _recognizer; // the worker's alone
};

} // namespace Sprekto::Core
