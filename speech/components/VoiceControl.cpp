#include "speech/components/VoiceControl.h"

#include "speech/components/CommandWords.h"

#include "platform/core/Engine.h"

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
    _lastText = _textBeforeLastFrame = 0;
    _lastTextFrame = -1;
    _waiting.clear();
    if (_listenedRecognizer) _listenedRecognizer->resultReady.RemoveListener(_processListener);
    _listenedRecognizer = recognizer.Get();
    _processListener =
        _listenedRecognizer->resultReady.AddListener([this](const Core::Result& r) { Process(r); });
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
    _waiting.clear();
}

void VoiceControl::Process(const Core::Result& result) {
    const long long frame = Okavel::Engine::HasCurrent() ? Okavel::Engine::Current().frameCount() : 0;
    if (frame != _lastTextFrame) _textBeforeLastFrame = _lastText;
    if (const long long text = _decoder.Enqueue(result.text); text > 0) {
        _lastText = text;
        _lastTextFrame = frame;
    }
}

void VoiceControl::Update() {
    if (!_isActive) return;
    // Texts of earlier frames are due now; the decoder's worker takes microseconds
    // for one, so their commands are nearly always decoded by the next frame. The
    // main thread never waits for it: a command decoded later fires a frame later.
    const long long frame = Okavel::Engine::HasCurrent() ? Okavel::Engine::Current().frameCount() : 0;
    const long long due = _lastTextFrame == frame ? _textBeforeLastFrame : _lastText;
    CommandDecoder::Decoded decoded;
    while (_decoder.TryDequeue(decoded))
        _waiting.push_back(decoded);
    std::size_t fired = 0;
    // What the worker of an earlier period decoded after its stop is due at once: its
    // numbers count another period's texts.
    while (_isActive && fired < _waiting.size() &&
           (_waiting[fired].period != _decoder.Period() || _waiting[fired].text <= due)) {
        const int command = _waiting[fired++].command;
        if (command >= 0 && command < static_cast<int>(commands.size()))
            commands[static_cast<size_t>(command)].onSpoken.Invoke();
    }
    _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<std::ptrdiff_t>(fired));
}

void VoiceControl::WaitForDecodedCommands() {
    _decoder.WaitForDecoding(std::chrono::seconds(30));
}

void VoiceControl::OnDestroy() {
    if (_listenedRecognizer) _listenedRecognizer->resultReady.RemoveListener(_processListener);
    _listenedRecognizer = nullptr;
    _decoder.Stop();
}

} // namespace Sprekto::Components
