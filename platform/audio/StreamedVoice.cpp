#include "platform/audio/StreamedVoice.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Okavel {

namespace {
constexpr double aheadSeconds = 1.0;
constexpr int blockFrames = 2048;
} // namespace

bool StreamedVoice::Start(std::shared_ptr<const AudioClip> clip, double startFrame, bool loop, float gain,
                          bool paused) {
    Stop();
    if (!clip || !clip->streamed()) return false;
    auto& system = AudioSystem::Instance();
    std::string error;
    _stream =
        AudioStream::Open(clip->streamFile(), system.outputSampleRate(), system.outputChannels(), error);
    if (!_stream) {
        Log::Error(fmt::format("Cannot stream sound file '{}': {}", clip->streamFile().string(), error));
        return false;
    }
    auto capacity = static_cast<int>(aheadSeconds * system.outputSampleRate());
    _voice = system.StartStreamVoice(capacity, gain);
    if (_voice == AudioSystem::noVoice) {
        _stream.reset();
        return false;
    }
    if (paused) system.SetVoicePaused(_voice, true);
    _clip = std::move(clip);
    _loop = loop;
    _scratch.resize(static_cast<size_t>(blockFrames) * system.outputChannels());
    Seek(startFrame);
    return true;
}

void StreamedVoice::Stop() {
    if (_voice != AudioSystem::noVoice) AudioSystem::Instance().StopVoice(_voice);
    _voice = AudioSystem::noVoice;
    _stream.reset();
    _clip.reset();
}

bool StreamedVoice::Seek(double frame) {
    if (!_stream) return false;
    frame = std::clamp(frame, 0.0, static_cast<double>(_clip->samples()));
    AudioSystem::Instance().ClearStream(_voice);
    _baseFrame = frame;
    _queued = 0;
    _decodedAll = false;
    bool ok = frame <= 0 ? _stream->Seek(0) : _stream->Seek(frame / _clip->frequency());
    Fill();
    return ok;
}

void StreamedVoice::Fill() {
    if (!_stream || _decodedAll) return;
    auto& system = AudioSystem::Instance();
    int room = static_cast<int>(aheadSeconds * system.outputSampleRate()) - system.QueuedStreamFrames(_voice);
    while (room > 0) {
        int got = _stream->Read(_scratch.data(), std::min(room, blockFrames));
        if (got > 0) {
            int accepted = system.QueueStream(_voice, _scratch.data(), got);
            _queued += accepted;
            room -= accepted;
            if (accepted < got) break;
            continue;
        }
        if (!_stream->error().empty())
            Log::Error(fmt::format("Sound file '{}' is damaged: {}", _clip->streamFile().string(),
                                   _stream->error()));
        if (!_loop || !_stream->error().empty() || !_stream->Seek(0)) {
            _decodedAll = true;
            return;
        }
    }
}

bool StreamedVoice::finished() const {
    return _voice != AudioSystem::noVoice && _decodedAll &&
           AudioSystem::Instance().QueuedStreamFrames(_voice) == 0;
}

double StreamedVoice::position() const {
    if (!_clip) return 0;
    auto& system = AudioSystem::Instance();
    long long heard = _queued - system.QueuedStreamFrames(_voice);
    double frame = _baseFrame + static_cast<double>(heard) * _clip->frequency() / system.outputSampleRate();
    double length = _clip->samples();
    if (_loop) return std::fmod(frame, length);
    return std::min(frame, length);
}

} // namespace Okavel
