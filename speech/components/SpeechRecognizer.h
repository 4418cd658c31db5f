#pragma once
// Joins a model provider and a speech source to a recognizer worker. Every frame
// it hands at most one result to its listeners on the main thread, and ends a
// recognition with `finished` (the source ran dry) or `crashed` (the worker died).
#include "speech/components/ModelProvider.h"
#include "speech/components/SpeechSource.h"
#include "speech/components/Vocabulary.h"
#include "speech/core/PartialResult.h"
#include "speech/core/RecognizerWrapper.h"
#include "speech/core/Result.h"

#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <optional>
#include <string>

namespace Sprekto::Components {

class SpeechRecognizer : public Okavel::Component {
    OKAVEL_COMPONENT(SpeechRecognizer, Okavel::Component)
public:
    Okavel::Ref<ModelProvider> modelProvider;
    Okavel::Ref<SpeechSource> speechSource;
    Vocabulary vocabulary;
    bool enableDetailedResultDescription = false;
    bool allowEmptyPartialResults = false;
    int alternatives = 0;

    Okavel::EventList<const Core::PartialResult&> partialResultReady;
    Okavel::EventList<const Core::Result&> resultReady;
    Okavel::EventList<> finished;
    Okavel::EventList<> crashed;

    bool IsRecognizing() const { return _isRecognizing; }

    void StartRecognition();
    void StopRecognition();
    std::optional<std::string> FindError() const;
    bool ValidateInputs() const;
    // A JSON array of the lower-cased phrases, each escaped as JSON; empty when the
    // list holds no phrase, which means free speech.
    std::string CreateVocabularyString() const;
    // Once the source has dried: blocks until the worker has decoded the rest and
    // ended, so the closing results are waiting. For tests and tools that must
    // not go on before the last result is in; the frame loop never calls it.
    void WaitForDrainedWorker() {
        if (_recognizer && _sourceDried) _recognizer->Join();
    }
    // While the source still gives: blocks until the worker has decoded what it was
    // given, so that results come in the frames that a worker keeping up with the
    // speech would give them. For tests and tools that step time faster than
    // real time; the frame loop never calls it.
    void WaitForDecodedSamples() {
        if (_recognizer) _recognizer->WaitUntilDecoded();
    }
    // Why the last recognition's worker died; empty otherwise.
    std::string FailureMessage() const { return _recognizer ? _recognizer->FailureMessage() : std::string(); }

    static void Describe(Okavel::TypeBuilder<SpeechRecognizer>& t) {
        t.Field("modelProvider", &SpeechRecognizer::modelProvider);
        t.Field("speechSource", &SpeechRecognizer::speechSource);
        t.Field("vocabulary", &SpeechRecognizer::vocabulary);
        t.Field("enableDetailedResultDescription", &SpeechRecognizer::enableDetailedResultDescription);
        t.Field("allowEmptyPartialResults", &SpeechRecognizer::allowEmptyPartialResults);
        t.Field("alternatives", &SpeechRecognizer::alternatives);
        t.Event("partialResultReady", &SpeechRecognizer::partialResultReady);
        t.Event("resultReady", &SpeechRecognizer::resultReady);
        t.Event("finished", &SpeechRecognizer::finished);
        t.Event("crashed", &SpeechRecognizer::crashed);
        t.Operation("StartRecognition", &SpeechRecognizer::StartRecognition);
        t.Operation("StopRecognition", &SpeechRecognizer::StopRecognition);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnSamplesReady(SpeechSource* sender, const SamplesReadyEvent& e);
    void OnSourceDried(SpeechSource* sender);
    void Detach();

    std::unique_ptr<Core::RecognizerWrapper> _recognizer;
    bool _isRecognizing = false;
    bool _sourceDried = false;
    SpeechSource* _attachedSource = nullptr;
    int _samplesListener = 0;
    int _driedListener = 0;
};

} // namespace Sprekto::Components
