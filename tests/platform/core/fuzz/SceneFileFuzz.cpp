// Whatever a scene file holds (objects, templates, state machines) loads and
// runs a few frames without a fault, a hang or unbounded growth. The input is a
// scene, optionally followed by a line "----" and a template that the scene may
// include as "templates/T" (and that may include itself).
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RegisterTypes.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("okavel-scene-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f / "templates");
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Okavel::Core::RegisterTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string scene = input, templ = R"({"object":{"name":"T"}})";
    if (auto cut = input.find("\n----\n"); cut != std::string::npos) {
        scene = input.substr(0, cut);
        templ = input.substr(cut + 6);
    }
    Okavel::ProcessState::Reset();
    std::ofstream(Folder() / "templates" / "T.json", std::ios::binary | std::ios::trunc) << templ;
    Okavel::Resources::SetRoot(Folder());
    {
        Okavel::Engine engine;
        engine.SetContentRoot(Folder());
        if (auto document = Okavel::SceneFile::Parse(scene, "fuzz.json")) {
            Okavel::SceneFile::Instantiate(engine, *document, "fuzz.json");
            engine.StepFrames(4, 0.5);
        }
    }
    return 0;
}
