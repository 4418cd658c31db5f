#include "platform/audio/AudioSystem.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Okavel {

namespace {
constexpr int scratchFrames = 1024;
constexpr int slotBits = 8;
static_assert(AudioSystem::maxVoices <= (1 << slotBits));
} // namespace

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: a sound device thread may still call in while the process exits.
    static AudioSystem* system = [] {
        auto* s = new AudioSystem();
        Engine::AddClockListener([s](Engine&, double dt) { s->Tick(dt); });
        return s;
    }();
    return *system;
}

AudioSystem::AudioSystem() : _mutex(AudioClip::SampleMutex()) {
    Reset(headlessSampleRate, headlessChannels);
}

void AudioSystem::Reset(int sampleRate, int channels) {
    std::vector<std::shared_ptr<const AudioClip>> released;
    {
        std::lock_guard lock(_mutex);
        for (int i = 0; i < maxVoices; ++i) {
            _voices[i].state = Voice::State::Free;
            _voices[i].ring.clear();
            released.push_back(std::move(_keepAlive[i]));
        }
        _rate = sampleRate;
        _channels = channels;
        _history.assign(static_cast<size_t>(historyFrames) * channels, 0.0f);
        _scratch.assign(static_cast<size_t>(scratchFrames) * channels, 0.0f);
        _rendered = 0;
        _silentRun = historyFrames;
        _clock = 0;
        _clockBase = 0;
    }
}

void AudioSystem::ConfigureHeadless(int sampleRate, int channels) {
    _device = false;
    Reset(sampleRate, channels);
}

void AudioSystem::AttachDevice(int sampleRate, int channels) {
    Reset(sampleRate, channels);
    _device = true;
}

void AudioSystem::DetachDevice() {
    std::lock_guard lock(_mutex);
    _device = false;
    _clock = 0;
    _clockBase = _rendered;
}

double AudioSystem::dspTime() const {
    std::lock_guard lock(_mutex);
    return static_cast<double>(_rendered) / _rate;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (id <= 0) return nullptr;
    auto slot = static_cast<int>(id & ((1 << slotBits) - 1));
    auto generation = static_cast<std::uint32_t>(id >> slotBits);
    if (slot >= maxVoices) return nullptr;
    Voice& v = _voices[slot];
    if (v.state == Voice::State::Free || v.generation != generation) return nullptr;
    return &v;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->Find(id);
}

AudioSystem::VoiceId AudioSystem::Allocate(int& slot) {
    for (int i = 0; i < maxVoices; ++i) {
        if (_voices[i].state != Voice::State::Free) continue;
        slot = i;
        Voice& v = _voices[i];
        v = Voice{};
        v.generation = _nextGeneration++;
        return (static_cast<VoiceId>(v.generation) << slotBits) | i;
    }
    Log::Warning(fmt::format("All {} voices are playing; a sound was dropped", maxVoices));
    return noVoice;
}

AudioSystem::VoiceId AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip, double startFrame,
                                             bool loop, float gain, bool paused) {
    if (!clip) return noVoice;
    if (clip->streamed()) {
        Log::Error("'" + clip->name + "' is streamed: its samples are not in memory");
        return noVoice;
    }
    std::shared_ptr<const AudioClip> previous;
    VoiceId id;
    {
        std::lock_guard lock(_mutex);
        int slot = 0;
        id = Allocate(slot);
        if (id == noVoice) return noVoice;
        Voice& v = _voices[slot];
        v.data = clip->Samples().data();
        v.frames = clip->samples();
        v.channels = clip->channels();
        v.step = static_cast<double>(clip->frequency()) / _rate;
        v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.frames));
        v.loop = loop;
        v.gain = gain;
        v.paused = paused;
        v.state = Voice::State::Playing;
        previous = std::exchange(_keepAlive[slot], std::move(clip));
    }
    return id;
}

void AudioSystem::StopVoice(VoiceId id) {
    std::shared_ptr<const AudioClip> released;
    std::vector<float> ring;
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v) return;
    v->state = Voice::State::Free;
    ring.swap(v->ring);
    released = std::move(_keepAlive[v - _voices.data()]);
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioSystem::SetVoiceGain(VoiceId id, float gain) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->gain = gain;
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioSystem::SeekVoice(VoiceId id, double frame) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v || v->stream) return;
    v->position = std::clamp(frame, 0.0, static_cast<double>(v->frames));
    // A seek brings a voice back from its end until the frame clock reclaims it.
    if (v->state == Voice::State::Finished && v->position < v->frames) v->state = Voice::State::Playing;
}

AudioSystem::VoiceState AudioSystem::GetVoiceState(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    if (!v || v->state != Voice::State::Playing) return {};
    return VoiceState{true, v->paused, v->position};
}

int AudioSystem::ActiveVoiceCount() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& v : _voices)
        n += v.state == Voice::State::Playing && !v.paused;
    return n;
}

AudioSystem::VoiceId AudioSystem::StartStreamVoice(int capacityFrames, float gain) {
    std::vector<float> ring(static_cast<size_t>(std::max(capacityFrames, 1)) * _channels, 0.0f);
    std::lock_guard lock(_mutex);
    int slot = 0;
    VoiceId id = Allocate(slot);
    if (id == noVoice) return noVoice;
    Voice& v = _voices[slot];
    v.stream = true;
    v.ring.swap(ring);
    v.ringFrames = static_cast<size_t>(std::max(capacityFrames, 1));
    v.gain = gain;
    v.state = Voice::State::Playing;
    return id;
}

int AudioSystem::QueueStream(VoiceId id, const float* interleaved, int frames) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v || !v->stream) return 0;
    int accepted = static_cast<int>(
        std::min<size_t>(static_cast<size_t>(std::max(frames, 0)), v->ringFrames - v->ringCount));
    size_t write = (v->ringRead + v->ringCount) % v->ringFrames;
    for (int f = 0; f < accepted; ++f) {
        std::copy_n(interleaved + static_cast<size_t>(f) * _channels, _channels,
                    v->ring.begin() + static_cast<std::ptrdiff_t>(write * _channels));
        write = (write + 1) % v->ringFrames;
    }
    v->ringCount += static_cast<size_t>(accepted);
    return accepted;
}

int AudioSystem::QueuedStreamFrames(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    return v && v->stream ? static_cast<int>(v->ringCount) : 0;
}

void AudioSystem::ClearStream(VoiceId id) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (v && v->stream) v->ringCount = 0;
}

void AudioSystem::MixClip(Voice& v, float* out, int frames) {
    const int outChannels = _channels;
    const int clipChannels = v.channels;
    const double end = static_cast<double>(v.frames);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= end) {
            if (!v.loop) {
                v.position = 0;
                v.state = Voice::State::Finished;
                return;
            }
            v.position = std::fmod(v.position, end);
        }
        auto i = static_cast<int>(v.position);
        auto frac = static_cast<float>(v.position - i);
        int j = i + 1 < v.frames ? i + 1 : (v.loop ? 0 : i);
        const float* a = v.data + static_cast<size_t>(i) * clipChannels;
        const float* b = v.data + static_cast<size_t>(j) * clipChannels;
        float* o = out + static_cast<size_t>(f) * outChannels;
        if (outChannels == 1 && clipChannels > 1) {
            float sum = 0;
            for (int c = 0; c < clipChannels; ++c)
                sum += a[c] + (b[c] - a[c]) * frac;
            o[0] += v.gain * sum / static_cast<float>(clipChannels);
        } else {
            for (int c = 0; c < outChannels; ++c) {
                int sc = clipChannels == 1 ? 0 : (c < clipChannels ? c : -1);
                if (sc < 0) continue;
                o[c] += v.gain * (a[sc] + (b[sc] - a[sc]) * frac);
            }
        }
        v.position += v.step;
    }
    if (!v.loop && v.position >= end) {
        v.position = 0;
        v.state = Voice::State::Finished;
    }
}

void AudioSystem::MixStream(Voice& v, float* out, int frames) {
    int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), v.ringCount));
    for (int f = 0; f < n; ++f) {
        const float* s = v.ring.data() + v.ringRead * _channels;
        float* o = out + static_cast<size_t>(f) * _channels;
        for (int c = 0; c < _channels; ++c)
            o[c] += v.gain * s[c];
        v.ringRead = (v.ringRead + 1) % v.ringFrames;
    }
    v.ringCount -= static_cast<size_t>(n);
}

void AudioSystem::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    const size_t values = static_cast<size_t>(frames) * _channels;
    std::fill_n(out, values, 0.0f);
    bool any = false;
    for (auto& v : _voices) {
        if (v.state != Voice::State::Playing || v.paused) continue;
        any = true;
        if (v.stream)
            MixStream(v, out, frames);
        else
            MixClip(v, out, frames);
    }
    if (any) _silentRun = 0;
    // Silence into a history that is already silent changes nothing.
    if (any || _silentRun < historyFrames) {
        // The history is a ring: a block lands in one run up to its end, the rest from its start.
        auto at = static_cast<size_t>(_rendered % historyFrames);
        const float* from = out;
        for (auto left = static_cast<size_t>(frames); left > 0;) {
            const size_t run = std::min(left, static_cast<size_t>(historyFrames) - at);
            std::copy_n(from, run * _channels,
                        _history.begin() + static_cast<std::ptrdiff_t>(at * _channels));
            from += run * _channels;
            left -= run;
            at = 0;
        }
        if (!any) _silentRun += frames;
    }
    _rendered += frames;
}

void AudioSystem::GetOutputData(float* samples, int count, int channel) const {
    if (channel < 0 || channel >= _channels) {
        Log::Error(fmt::format("GetOutputData: channel {} is out of range 0..{}", channel, _channels - 1));
        std::fill_n(samples, std::max(count, 0), 0.0f);
        return;
    }
    std::lock_guard lock(_mutex);
    for (int k = 0; k < count; ++k) {
        long long frame = _rendered - count + k;
        bool kept = frame >= 0 && frame >= _rendered - historyFrames;
        samples[k] = kept ? _history[static_cast<size_t>(frame % historyFrames) * _channels + channel] : 0.0f;
    }
}

int AudioSystem::TakeOutputSince(long long& cursor, std::vector<float>& interleaved) const {
    std::lock_guard lock(_mutex);
    if (cursor < 0 || cursor > _rendered) cursor = _rendered;
    long long from = std::max(cursor, _rendered - historyFrames);
    for (long long frame = from; frame < _rendered; ++frame) {
        auto at = static_cast<size_t>(frame % historyFrames) * _channels;
        interleaved.insert(interleaved.end(), _history.begin() + static_cast<std::ptrdiff_t>(at),
                           _history.begin() + static_cast<std::ptrdiff_t>(at + _channels));
    }
    int taken = static_cast<int>(_rendered - from);
    cursor = _rendered;
    return taken;
}

void AudioSystem::AddClient(AudioClient* client) {
    if (std::find(_clients.begin(), _clients.end(), client) == _clients.end()) _clients.push_back(client);
}

void AudioSystem::RemoveClient(AudioClient* client) {
    std::erase(_clients, client);
}

void AudioSystem::Reclaim() {
    std::vector<std::shared_ptr<const AudioClip>> released;
    std::lock_guard lock(_mutex);
    for (int i = 0; i < maxVoices; ++i) {
        if (_voices[i].state != Voice::State::Finished) continue;
        _voices[i].state = Voice::State::Free;
        released.push_back(std::move(_keepAlive[i]));
    }
}

void AudioSystem::Tick(double dt) {
    // A client may remove others while the list runs; only those still listed are called.
    auto clients = _clients;
    for (auto* c : clients)
        if (std::find(_clients.begin(), _clients.end(), c) != _clients.end()) c->BeforeMix(dt);
    if (!_device && dt > 0) {
        _clock += dt;
        long long target = _clockBase + std::llround(_clock * _rate);
        long long rendered;
        {
            std::lock_guard lock(_mutex);
            rendered = _rendered;
            bool idle = _silentRun >= historyFrames &&
                        std::none_of(_voices.begin(), _voices.end(), [](const Voice& v) {
                            return v.state == Voice::State::Playing && !v.paused;
                        });
            if (idle) {
                _rendered = std::max(_rendered, target);
                rendered = _rendered;
            }
        }
        while (rendered < target) {
            int n = static_cast<int>(std::min<long long>(scratchFrames, target - rendered));
            Render(_scratch.data(), n);
            rendered += n;
        }
    }
    Reclaim();
}

namespace {
[[maybe_unused]] const bool audioReset = ProcessState::AddReset(ProcessState::Stage::Services, "audio system", [] {
    AudioSystem::Instance().ConfigureHeadless(AudioSystem::headlessSampleRate, AudioSystem::headlessChannels);
});
} // namespace

} // namespace Okavel
