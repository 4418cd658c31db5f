#pragma once
// A headless engine with a fresh 48 kHz stereo mixer, a content folder on disk
// and helpers to make clips and fixtures.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace Okavel::Testing {

inline std::shared_ptr<AudioClip> ConstantClip(const std::string& name, float seconds, float value,
                                               int frequency = 48000, int channels = 1) {
    auto clip = AudioClip::Create(name, static_cast<int>(seconds * frequency), channels, frequency);
    std::vector<float> data(static_cast<size_t>(clip->samples()) * channels, value);
    clip->SetData(data, 0);
    return clip;
}

inline std::vector<float> LatestOutput(int count, int channel = 0);

struct TempFolder {
    std::filesystem::path root;
    TempFolder() {
        root = std::filesystem::temp_directory_path() /
               ("okavel-audio-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Runs the ffmpeg command line; false when it is missing or fails.
inline bool RunFfmpeg(const std::string& arguments) {
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct AudioTest : ::testing::Test {
    ProcessState::Scope processState;
    TempFolder content;
    Engine engine;
    MemoryLogSink log;
    AudioTest() {
        Resources::SetRoot(content.root);
        engine.SetContentRoot(content.root);
    }
};

inline std::vector<float> LatestOutput(int count, int channel) {
    std::vector<float> out(static_cast<size_t>(count));
    AudioSystem::Instance().GetOutputData(out.data(), count, channel);
    return out;
}

} // namespace Okavel::Testing
