#include "platform/audio/Microphone.h"
#include "platform/core/ProcessState.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Okavel {

namespace {

struct Recording {
    std::string device;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    int position = 0;
};

// Moves captured samples into the recording clips once a frame, before the mix.
class MicrophoneHub : public AudioClient {
public:
    std::shared_ptr<MicrophoneBackend> backend = std::make_shared<HeadlessMicrophone>();
    std::vector<Recording> recordings;
    std::vector<float> scratch = std::vector<float>(8192);
    bool registered = false;

    void EnsureClient() {
        if (registered) return;
        AudioSystem::Instance().AddClient(this);
        registered = true;
    }

    Recording* Find(const std::string& device) {
        for (auto& r : recordings)
            if (r.device == device) return &r;
        return nullptr;
    }

    void BeforeMix(double deltaSeconds) override {
        backend->Advance(deltaSeconds);
        for (size_t i = 0; i < recordings.size();) {
            if (Pull(recordings[i])) {
                ++i;
                continue;
            }
            // A clip that is full ends a recording that does not loop.
            backend->Close(recordings[i].device);
            recordings.erase(recordings.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // False when a recording without loop has filled its clip.
    bool Pull(Recording& r) {
        const int length = r.clip->samples();
        // More than a whole ring waiting: only the latest ring's worth can stay,
        // but the position still counts everything captured.
        if (size_t waiting = backend->Available(r.device); r.loop && waiting > static_cast<size_t>(length)) {
            size_t skipped = waiting - static_cast<size_t>(length);
            backend->Skip(r.device, skipped);
            r.position = static_cast<int>((r.position + skipped) % static_cast<size_t>(length));
        }
        while (true) {
            size_t room = scratch.size();
            if (!r.loop) room = std::min(room, static_cast<size_t>(length - r.position));
            if (room == 0) return false;
            size_t n = backend->Read(r.device, scratch.data(), room);
            if (n == 0) return true;
            r.clip->SetData(std::span<const float>(scratch.data(), n), r.position);
            r.position = static_cast<int>((r.position + static_cast<long long>(n)) % length);
            if (!r.loop && r.position == 0) return false;
        }
    }
};

MicrophoneHub& Hub() {
    static MicrophoneHub* hub = new MicrophoneHub();
    return *hub;
}

// The named device, or the default one for an empty name; empty when there is none.
std::string Resolve(const std::string& deviceName) {
    auto names = Hub().backend->Devices();
    if (deviceName.empty()) return names.empty() ? std::string() : names.front();
    return std::find(names.begin(), names.end(), deviceName) != names.end() ? deviceName : std::string();
}

} // namespace

std::vector<std::string> Microphone::devices() {
    return Hub().backend->Devices();
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec,
                                             int frequency) {
    auto& hub = Hub();
    std::string device = Resolve(deviceName);
    if (device.empty()) {
        if (hub.backend->Devices().empty())
            Log::Error("Microphone.Start: no microphone is connected");
        else
            Log::Error(fmt::format("Microphone.Start: there is no microphone named '{}'", deviceName));
        return nullptr;
    }
    if (lengthSec <= 0 || lengthSec > maxLengthSeconds) {
        Log::Error(fmt::format("Microphone.Start: length of {} seconds is outside 1..{}", lengthSec,
                               maxLengthSeconds));
        return nullptr;
    }
    if (frequency <= 0 || frequency > 384000) {
        Log::Error(fmt::format("Microphone.Start: frequency {} Hz is not a sample rate", frequency));
        return nullptr;
    }
    End(device);
    if (!hub.backend->Open(device, frequency)) {
        Log::Error(fmt::format("Microphone.Start: the microphone '{}' cannot be opened", device));
        return nullptr;
    }
    hub.EnsureClient();
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    hub.recordings.push_back(Recording{device, clip, loop, 0});
    return clip;
}

void Microphone::End(const std::string& deviceName) {
    auto& hub = Hub();
    std::string device = Resolve(deviceName);
    auto it = std::find_if(hub.recordings.begin(), hub.recordings.end(),
                           [&](const Recording& r) { return r.device == device; });
    if (it == hub.recordings.end()) return;
    hub.backend->Close(it->device);
    hub.recordings.erase(it);
}

bool Microphone::IsRecording(const std::string& deviceName) {
    std::string device = Resolve(deviceName);
    return !device.empty() && Hub().Find(device) != nullptr;
}

int Microphone::GetPosition(const std::string& deviceName) {
    std::string device = Resolve(deviceName);
    auto* r = device.empty() ? nullptr : Hub().Find(device);
    return r ? r->position : 0;
}

void Microphone::GetDeviceCaps(const std::string& deviceName, int& minFreq, int& maxFreq) {
    minFreq = maxFreq = 0;
    std::string device = Resolve(deviceName);
    if (device.empty()) return;
    Hub().backend->Caps(device, minFreq, maxFreq);
}

void Microphone::SetBackend(std::shared_ptr<MicrophoneBackend> backend) {
    auto& hub = Hub();
    for (auto& r : hub.recordings)
        hub.backend->Close(r.device);
    hub.recordings.clear();
    hub.backend = backend ? std::move(backend) : std::make_shared<HeadlessMicrophone>();
}

MicrophoneBackend& Microphone::Backend() {
    return *Hub().backend;
}

namespace {
[[maybe_unused]] const bool microphoneReset =
    ProcessState::AddReset(ProcessState::Stage::Services, "microphone backend", [] { Microphone::SetBackend(nullptr); });
} // namespace

} // namespace Okavel
