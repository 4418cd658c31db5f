#include "speech/components/SpeechRecognizer.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace Sprekto::Components {

OKAVEL_REGISTER(SpeechRecognizer)

std::optional<std::string> SpeechRecognizer::FindError() const {
    if (!modelProvider) return "Model provider not set";
    if (!modelProvider->Model()) return "Model of model provider is null";
    if (!speechSource) return "Speech source not set";
    if (speechSource->SampleRate() <= 0) return "Speech source sample rate value cannot be used";
    return std::nullopt;
}

bool SpeechRecognizer::ValidateInputs() const {
    const auto error = FindError();
    if (error) Okavel::Log::Error(*error);
    return !error;
}

std::string SpeechRecognizer::CreateVocabularyString() const {
    // libvosk ends the process on a grammar it cannot parse, so every phrase goes
    // in as a JSON string with its quotes and backslashes escaped.
    auto grammar = nlohmann::json::array();
    for (std::string phrase : vocabulary.wordList) {
        for (char& c : phrase)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        grammar.push_back(std::move(phrase));
    }
    if (grammar.empty()) return {};
    return grammar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SpeechRecognizer::StartRecognition() {
    if (_isRecognizing) StopRecognition();
    if (!ValidateInputs()) return;
    _recognizer = std::make_unique<Core::RecognizerWrapper>();
    _recognizer->EnableDetailedResultDescription = enableDetailedResultDescription;
    _recognizer->SpeechModel = modelProvider->Model();
    _recognizer->MaxAlternatives = alternatives;
    _recognizer->Vocabulary = CreateVocabularyString();
    _attachedSource = speechSource.Get();
    _driedListener = _attachedSource->Dried.Add([this](SpeechSource* s) { OnSourceDried(s); });
    _samplesListener = _attachedSource->SamplesReady.Add(
        [this](SpeechSource* s, const SamplesReadyEvent& e) { OnSamplesReady(s, e); });
    _recognizer->Start(_attachedSource->SampleRate());
    _sourceDried = false;
    _isRecognizing = true;
    _attachedSource->StartProduce();
}

void SpeechRecognizer::OnSamplesReady(SpeechSource*, const SamplesReadyEvent& e) {
    if (_recognizer && _recognizer->IsRecognizing() && !_sourceDried)
        _recognizer->EnqueueSamples(e.Samples, e.Length);
}

void SpeechRecognizer::OnSourceDried(SpeechSource*) {
    if (_sourceDried) return;
    _sourceDried = true;
    if (_recognizer) _recognizer->Stop();
}

void SpeechRecognizer::Detach() {
    if (!_attachedSource) return;
    _attachedSource->Dried.Remove(_driedListener);
    _attachedSource->SamplesReady.Remove(_samplesListener);
    _attachedSource = nullptr;
}

void SpeechRecognizer::StopRecognition() {
    if (!_recognizer) return;
    if (!_sourceDried && _attachedSource) _attachedSource->StopProduce();
    // Nothing more of this recognition is delivered, so its backlog and final
    // result are not worth decoding.
    if (_recognizer->IsRecognizing()) _recognizer->Cancel();
    _isRecognizing = false;
    Detach();
}

void SpeechRecognizer::Update() {
    if (!_isRecognizing || !_recognizer) return;
    // Every result in its turn: listeners such as the voice activity detector read
    // speech from the partials, even from those a final follows at once.
    auto result = _recognizer->GetNextResult();
    if (auto* partial = dynamic_cast<Core::PartialResult*>(result.get())) {
        if (!partial->partial.empty() || allowEmptyPartialResults) partialResultReady.Invoke(*partial);
        return;
    }
    if (auto* final = dynamic_cast<Core::Result*>(result.get())) {
        resultReady.Invoke(*final);
        return;
    }
    if (_recognizer->IsRecognizing()) return;
    // The worker may have published a last result just before it ended.
    if (auto late = _recognizer->GetNextResult()) {
        if (auto* final = dynamic_cast<Core::Result*>(late.get()))
            resultReady.Invoke(*final);
        else if (auto* partial = dynamic_cast<Core::PartialResult*>(late.get());
                 partial && (!partial->partial.empty() || allowEmptyPartialResults))
            partialResultReady.Invoke(*partial);
        return;
    }
    // A worker that failed after the source ran dry still failed: reporting that
    // as finished would pass a lost final result off as the end of the speech.
    const bool failed = !_recognizer->FailureMessage().empty() || !_sourceDried;
    if (failed)
        Okavel::Log::Error("SpeechRecognizer: the recognizer worker ended: " + _recognizer->FailureMessage());
    StopRecognition();
    if (failed)
        crashed.Invoke();
    else
        finished.Invoke();
}

void SpeechRecognizer::OnDestroy() {
    StopRecognition();
    _recognizer.reset();
}

} // namespace Sprekto::Components
