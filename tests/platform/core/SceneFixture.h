#pragma once
// Writes scene and template files into a fresh content folder on disk.
#include "Recorder.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace Okavel::Testing {

struct ContentFolder {
    std::filesystem::path root;
    ContentFolder() {
        root = std::filesystem::temp_directory_path() /
               ("okavel-content-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        Resources::SetRoot(root);
    }
    ~ContentFolder() {
        Resources::SetRoot("content");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Scene(const std::string& name, const std::string& json) const { Write("scenes/" + name + ".json", json); }
};

struct SceneTest : EngineTest {
    ContentFolder content;
    SceneTest() { engine.SetContentRoot(content.root); }
};

} // namespace Okavel::Testing
