#pragma once
// Spoken commands as events: the recognizer is narrowed to the commands' words,
// its final results are decoded on the command decoder's worker, and the decoded
// commands are called on the main thread in the frame after their result.
#include "speech/components/CommandDecoder.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/components/VoiceCommand.h"

#include "platform/core/Reflection.h"
#include "platform/core/Task.h"

#include <vector>

namespace Sprekto::Components {

class VoiceControl : public Okavel::Component {
    OKAVEL_COMPONENT(VoiceControl, Okavel::Component)
public:
    std::vector<VoiceCommand> commands;
    Okavel::Ref<SpeechRecognizer> recognizer;
    bool autoStart = false;

    void Setup();
    Okavel::Task<Okavel::Unit> SetupAsync();
    void StartControl();
    void StopControl();
    void Process(const Core::Result& result);
    bool IsActive() const { return _isActive; }
    // Blocks until the decoder's worker has decoded every text it was given. For
    // tests and tools that step time faster than real time; the frame loop never
    // calls it.
    void WaitForDecodedCommands();
    CommandDecoder& Decoder() { return _decoder; }

    static void Describe(Okavel::TypeBuilder<VoiceControl>& t) {
        t.Field("commands", &VoiceControl::commands);
        t.Field("recognizer", &VoiceControl::recognizer);
        t.Field("autoStart", &VoiceControl::autoStart);
        t.Operation("Setup", &VoiceControl::Setup);
        t.Operation("StartControl", &VoiceControl::StartControl);
        t.Operation("StopControl", &VoiceControl::StopControl);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    CommandDecoder _decoder;
    bool _isActive = false;
    // Commands wait for the frame after their result: the last text sent, the frame
    // it was sent in, and the last text sent before that frame.
    long long _lastText = 0;
    long long _lastTextFrame = -1;
    long long _textBeforeLastFrame = 0;
    std::vector<CommandDecoder::Decoded> _waiting;
    int _processListener = 0;
    SpeechRecognizer* _listenedRecognizer = nullptr;
};

} // namespace Sprekto::Components
