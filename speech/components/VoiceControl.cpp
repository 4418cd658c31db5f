#include "speech/components/VoiceControl.h"

#include "speech/components/CommandWords.h"

#include <chrono>

namespace Sprekto::Components {

OKAVEL_REGISTER(VoiceControl)

void VoiceControl::Start() {
    if (!autoStart) return;
    Setup();
    StartControl();
}

void VoiceControl::Setup() {
    if (commands.empty() || !recognizer) return;
    _decoder.Setup(&commands);
    if (_listenedRecognizer) _listenedRecognizer->resultReady.RemoveListener(_processListener);
    _listenedRecognizer = recognizer.Get();
    _processListener = _listenedRecognizer->resultReady.AddListener([this](const Core::Result& r) { Process(r); });
    recognizer->enableDetailedResultDescription = false;
    std::vector<std::string> phrases;
    for (const auto& command : commands)
        phrases.insert(phrases.end(), command.phrases.begin(), command.phrases.end());
    recognizer->vocabulary.wordList = {CommandWords::Vocabulary(phrases), "[unk]"};
}

Okavel::Task<Okavel::Unit> VoiceControl::SetupAsync() {
    // Setup touches the recognizer's fields, which the main thread reads only when
    // a recognition starts; the caller awaits this before StartControl.
    return Okavel::TaskPool::Shared().Run([this] { Setup(); });
}

void VoiceControl::StartControl() {
    if (!recognizer) return;
    recognizer->StartRecognition();
    _isActive = true;
}

void VoiceControl::StopControl() {
    if (!recognizer) return;
    recognizer->StopRecognition();
    _isActive = false;
    _decoder.Stop();
    int ignored = 0;
    while (_decoder.TryDequeue(ignored)) {
    }
}

void VoiceControl::Process(const Core::Result& result) {
    _decoder.Enqueue(result.text);
}

void VoiceControl::Update() {
    if (!_isActive) return;
    // Decoding a result text takes microseconds; waiting for it here is what lets
    // a command fire in the frame right after its result.
    _decoder.WaitForDecoding(std::chrono::milliseconds(50));
    int command = 0;
    while (_isActive && _decoder.TryDequeue(command))
        if (command >= 0 && command < static_cast<int>(commands.size())) commands[static_cast<size_t>(command)].onSpoken.Invoke();
}

void VoiceControl::OnDestroy() {
    if (_listenedRecognizer) _listenedRecognizer->resultReady.RemoveListener(_processListener);
    _listenedRecognizer = nullptr;
    _decoder.Stop();
}

} // namespace Sprekto::Components
