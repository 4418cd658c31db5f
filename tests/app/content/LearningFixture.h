#pragma once
// The learning players on the real packaged content (content/learning, made by
// tools/content at build time): a headless engine with a 48 kHz mixer, and
// players placed on objects beside a state machine that records its events.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace LearningTesting {

inline std::filesystem::path LearningContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content" / "learning";
}

class LearningFixture : public ::testing::Test {
protected:
    LearningFixture() {
        Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Okavel::Resources::SetRoot(LearningContent());
        engine.SetContentRoot(LearningContent());
        machine = engine.CreateObject("Scene")->AddComponent<Okavel::StateMachine>();
    }
    void SetUp() override {
        if (!std::filesystem::exists(LearningContent() / ".generated"))
            GTEST_FAIL() << "the learning content was not made; build the okavel_learning_content target";
    }

    // A player of type T on a new object with an audio source, wired to the machine.
    template <class T> T* Place(const std::string& name, bool withSource = true) {
        auto* object = engine.CreateObject(name);
        if (withSource) object->AddComponent<Okavel::AudioSource>()->playOnAwake = false;
        auto* player = object->AddComponent<T>();
        if constexpr (requires { player->fsm; }) player->fsm = machine;
        return player;
    }

    std::vector<std::string> Events() const { return machine->ReceivedEvents(); }

    // Root mean square of what the mixer sent out over the last `seconds`.
    static float OutputLevel(float seconds = 0.1f) {
        std::vector<float> out(static_cast<size_t>(seconds * 48000));
        Okavel::AudioListener::GetOutputData(out, 0);
        double sum = 0;
        for (float v : out)
            sum += static_cast<double>(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
    }

    // Before the engine: resets before it is built and after it is gone.
    Okavel::ProcessState::Scope processState;
    Okavel::MemoryLogSink log;
    Okavel::Engine engine;
    Okavel::StateMachine* machine = nullptr;
};

} // namespace LearningTesting
