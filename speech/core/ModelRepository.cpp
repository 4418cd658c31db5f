#include "speech/core/ModelRepository.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "speech/core/SerializableList.h"


#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace Sprekto::Core {

namespace {

namespace fs = std::filesystem;

std::string NewGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}() ^
                                                  (std::uint64_t(std::random_device{}()) << 32)};
    std::array<unsigned char, 16> bytes;
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t value = generator();
        for (int b = 0; b < 8; ++b)
            bytes[i + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

ModelRepository::ModelRepository(const std::string& libraryPath) {
    _libraryPath = fs::absolute(libraryPath).lexically_normal().string();
    fs::create_directories(_libraryPath);
    _configFilePath = (fs::path(_libraryPath) / ConfigFileName).string();
    Load();
}

bool ModelRepository::HoldsValidModel(const std::string& folder) {
    const fs::path root(folder);
    return (fs::exists(root / "final.mdl") && fs::exists(root / "mfcc.conf")) ||
           (fs::exists(root / "am" / "final.mdl") && fs::exists(root / "conf" / "mfcc.conf"));
}

void ModelRepository::Load() {
    if (!fs::exists(_configFilePath)) std::ofstream(_configFilePath, std::ios::binary).close();
    std::ifstream in(_configFilePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    _models.clear();
    if (!text.empty()) _models = nlohmann::ordered_json::parse(text).get<SerializableList<ModelInfo>>().list;
    std::erase_if(_models, [](const ModelInfo& model) {
        return model.path.empty() || !fs::is_directory(model.path) || !HoldsValidModel(model.path);
    });
    Rewrite();
}

void ModelRepository::Rewrite() const {
    nlohmann::ordered_json json = SerializableList<ModelInfo>{_models};
    Okavel::AtomicFile::Write(_configFilePath, json.dump());
}

ModelInfo& ModelRepository::Find(const std::string& id) {
    for (auto& model : _models)
        if (model.id == id) return model;
    throw Okavel::KeyNotFoundException("Bad ID " + id + " provided");
}

ModelInfo ModelRepository::InstallModel(IModelSource& modelSource) {
    const std::string name = modelSource.ModelName().empty() ? DefaultModelName : modelSource.ModelName();
    const std::string target = (fs::path(_libraryPath) / name).string();
    modelSource.SaveTo(target);
    return AddExistingModel(target, name);
}

ModelInfo ModelRepository::AddExistingModel(const std::string& modelPath, const std::string& modelName) {
    if (!fs::is_directory(modelPath))
        throw Okavel::DirectoryNotFoundException("Model folder " + modelPath + " not found");
    if (!HoldsValidModel(modelPath))
        throw Okavel::FileNotFoundException("Model folder " + modelPath + " lacks required files");
    ModelInfo info{modelName, NewGuid(), fs::absolute(modelPath).lexically_normal().string(), ""};
    _models.push_back(info);
    try {
        Rewrite();
    } catch (...) {
        _models.pop_back();
        throw;
    }
    return info;
}

void ModelRepository::SetTag(const std::string& id, const std::string& tag) {
    ModelInfo& model = Find(id);
    const std::string previous = model.tag;
    model.tag = tag;
    try {
        Rewrite();
    } catch (...) {
        model.tag = previous;
        throw;
    }
}

void ModelRepository::SetName(const std::string& id, const std::string& name) {
    ModelInfo& model = Find(id);
    const std::string previous = model.name;
    model.name = name;
    try {
        Rewrite();
    } catch (...) {
        model.name = previous;
        throw;
    }
}

void ModelRepository::Remove(const std::string& id) {
    Find(id);
    const auto previous = _models;
    std::erase_if(_models, [&](const ModelInfo& model) { return model.id == id; });
    try {
        Rewrite();
    } catch (...) {
        _models = previous;
        throw;
    }
}

} // namespace Sprekto::Core
