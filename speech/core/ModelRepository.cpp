#include "speech/core/ModelRepository.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "speech/core/InstalledFiles.h"
#include "speech/core/ModelLibraryLock.h"
#include "speech/core/SerializableList.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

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

// The index as written: an object whose "list", when present, is a list of
// objects with string members. Anything else is damage, not an empty library.
bool HasIndexShape(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return false;
    const auto list = json.find("list");
    if (list == json.end()) return true;
    if (!list->is_array()) return false;
    for (const auto& entry : *list) {
        if (!entry.is_object()) return false;
        for (const char* member : {"name", "id", "path", "tag"})
            if (entry.contains(member) && !entry[member].is_string() && !entry[member].is_null())
                return false;
    }
    return true;
}

} // namespace

ModelRepository::ModelRepository(const std::string& libraryPath) {
    _libraryPath = fs::absolute(libraryPath).lexically_normal().string();
    fs::create_directories(_libraryPath);
    _configFilePath = (fs::path(_libraryPath) / ConfigFileName).string();
    ModelLibraryLock lock(_libraryPath);
    _models = ReadIndex();
    Rewrite(_models);
}

bool ModelRepository::HoldsValidModel(const std::string& folder) {
    const fs::path root(folder);
    return (fs::exists(root / "final.mdl") && fs::exists(root / "mfcc.conf")) ||
           (fs::exists(root / "am" / "final.mdl") && fs::exists(root / "conf" / "mfcc.conf"));
}

// Read under the library lock: another process may have changed the index since
// this repository last looked.
std::vector<ModelInfo> ModelRepository::ReadIndex() const {
    if (!fs::exists(_configFilePath)) std::ofstream(_configFilePath, std::ios::binary).close();
    const std::string text = Okavel::AtomicFile::Read(_configFilePath);
    std::vector<ModelInfo> models;
    if (!text.empty()) {
        const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
        if (json.is_discarded() || !HasIndexShape(json)) SetAsideDamagedIndex();
        models = json.get<SerializableList<ModelInfo>>().list;
    }
    std::erase_if(models, [](const ModelInfo& model) {
        return model.path.empty() || !fs::is_directory(model.path) || !HoldsValidModel(model.path) ||
               !InstalledFiles::IsIntact(model.path);
    });
    return models;
}

// Kept beside the library for whoever wants to recover it; the next start finds
// no index and begins an empty one, and models are installed again as needed.
void ModelRepository::SetAsideDamagedIndex() const {
    const std::string aside = _configFilePath + ".damaged";
    std::error_code ignored;
    fs::rename(_configFilePath, aside, ignored);
    throw Okavel::IOException("Model index " + _configFilePath + " is damaged; it was set aside as " + aside);
}

void ModelRepository::Rewrite(const std::vector<ModelInfo>& models) const {
    nlohmann::ordered_json json = SerializableList<ModelInfo>{models};
    Okavel::AtomicFile::Write(_configFilePath, json.dump());
}

ModelInfo& ModelRepository::Find(std::vector<ModelInfo>& models, const std::string& id) {
    for (auto& model : models)
        if (model.id == id) return model;
    throw Okavel::KeyNotFoundException("Bad ID " + id + " provided");
}

template <typename Change> void ModelRepository::Update(Change&& change) {
    ModelLibraryLock lock(_libraryPath);
    std::vector<ModelInfo> models = ReadIndex();
    change(models);
    Rewrite(models);
    _models = std::move(models);
}

ModelInfo ModelRepository::InstallModel(IModelSource& modelSource) {
    // One installation at a time per library: two would unpack over each other.
    ModelLibraryLock lock(_libraryPath);
    const std::string target = Unpack(modelSource);
    return Add(target, fs::path(target).filename().string());
}

ModelInfo ModelRepository::FindOrInstall(IModelSource& modelSource,
                                         const std::function<bool(const std::string&)>& matches,
                                         const std::string& tag) {
    ModelLibraryLock lock(_libraryPath);
    std::vector<ModelInfo> models = ReadIndex();
    for (const auto& model : models)
        if (matches(model.tag)) {
            _models = models;
            return model;
        }
    const std::string target = Unpack(modelSource);
    return Add(target, fs::path(target).filename().string(), tag);
}

// The caller holds the library lock. Returns the model's folder.
std::string ModelRepository::Unpack(IModelSource& modelSource) {
    const std::string name = modelSource.ModelName().empty() ? DefaultModelName : modelSource.ModelName();
    const std::string target = (fs::path(_libraryPath) / name).string();
    const auto written = modelSource.SaveForInstalling(target);
    if (fs::is_directory(target) && HoldsValidModel(target)) InstalledFiles::Seal(target, written);
    return target;
}

ModelInfo ModelRepository::AddExistingModel(const std::string& modelPath, const std::string& modelName) {
    ModelLibraryLock lock(_libraryPath);
    return Add(modelPath, modelName);
}

// The caller holds the library lock.
ModelInfo ModelRepository::Add(const std::string& modelPath, const std::string& modelName, const std::string& tag) {
    if (!fs::is_directory(modelPath))
        throw Okavel::DirectoryNotFoundException("Model folder " + modelPath + " not found");
    if (!HoldsValidModel(modelPath))
        throw Okavel::FileNotFoundException("Model folder " + modelPath + " lacks required files");
    ModelInfo info{modelName, NewGuid(), fs::absolute(modelPath).lexically_normal().string(), tag};
    std::vector<ModelInfo> models = ReadIndex();
    models.push_back(info);
    Rewrite(models);
    _models = std::move(models);
    return info;
}

void ModelRepository::SetTag(const std::string& id, const std::string& tag) {
    Update([&](std::vector<ModelInfo>& models) { Find(models, id).tag = tag; });
}

void ModelRepository::SetName(const std::string& id, const std::string& name) {
    Update([&](std::vector<ModelInfo>& models) { Find(models, id).name = name; });
}

void ModelRepository::Remove(const std::string& id) {
    Update([&](std::vector<ModelInfo>& models) {
        Find(models, id);
        std::erase_if(models, [&](const ModelInfo& model) { return model.id == id; });
    });
}

} // namespace Sprekto::Core
