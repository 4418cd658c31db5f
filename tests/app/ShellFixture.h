#pragma once
// One learner's device for the shell's tests: a headless device and a key-value
// store in a fresh folder, an engine, and scripts placed on objects next to a
// state machine that records the events it is sent.
#include "app/shell/LocalClock.h"
#include "app/shell/ShellSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/StateMachine.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace ShellTesting {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        folder =
            std::filesystem::temp_directory_path() /
            ("okavel-shell-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        auto headless = std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", folder / "readonly");
        device = headless.get();
        Okavel::Device::SetCurrent(std::move(headless));
        ReopenStore();
    }
    ~ShellFixture() override {
        machine = nullptr;
        engine.reset();
        // Before the folder goes: the store's file lives in it.
        Okavel::ProcessState::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // As after a restart of the app: the store is read again from its file.
    void ReopenStore() {
        Okavel::KeyValueStore::SetDefault(nullptr);
        Okavel::KeyValueStore::SetDefault(std::make_unique<Okavel::KeyValueStore>(folder / "prefs.sqlite"));
    }
    Okavel::KeyValueStore& Store() { return Okavel::KeyValueStore::Default(); }

    // A script of type T on a new object, wired to the scene's state machine.
    template <class T> T* Place(const std::string& name) {
        EnsureMachine();
        auto* object = engine->CreateObject(name);
        auto* script = object->AddComponent<T>();
        if constexpr (requires { script->fsm; }) script->fsm = machine;
        return script;
    }

    // The events the scene's state machine was sent since the last ForgetEvents.
    std::vector<std::string> Events() const {
        if (!machine) return {};
        const auto& all = machine->ReceivedEvents();
        return {all.begin() + static_cast<std::ptrdiff_t>(_eventsForgotten), all.end()};
    }
    void ForgetEvents() { _eventsForgotten = machine ? machine->ReceivedEvents().size() : 0; }
    std::string LogString() const { return machine->Variables().GetString("LogString"); }

    // Runs frames until no routine is left, as the app would while a request is
    // out; between frames the test waits for the network in real time, never
    // inside a frame.
    void RunUntilIdle(std::chrono::seconds limit = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        engine->Step(1.0 / 60);
        while (engine->RunningRoutineCount() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a request never finished";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine->Step(1.0 / 60);
        }
    }

    // First, so that it resets before anything here is built and after the engine is gone.
    Okavel::ProcessState::Scope processState;
    std::filesystem::path folder;
    Okavel::HeadlessDevice* device = nullptr;
    std::unique_ptr<Okavel::Engine> engine = std::make_unique<Okavel::Engine>();
    Okavel::StateMachine* machine = nullptr;

private:
    size_t _eventsForgotten = 0;

    void EnsureMachine() {
        if (machine) return;
        machine = engine->CreateObject("Scene")->AddComponent<Okavel::StateMachine>();
    }
};

} // namespace ShellTesting
