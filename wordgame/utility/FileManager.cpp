#include "wordgame/utility/FileManager.h"

#include "platform/core/AtomicFile.h"
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <exception>
#include <filesystem>

namespace Brightwell::Quorrel::Utility {

using Okavel::Log;

namespace {

void LogException(const std::exception& error) {
    Log::Error(std::string("Exception : ") + error.what());
}

template <typename Serialize>
bool Save(const MissionDataList* data, const std::string& filePath, const char* emptyPathMessage,
          const char* savingMessage, Serialize serialize) {
    if (filePath.empty()) {
        Log::Error(emptyPathMessage);
        return false;
    }
    if (!data) {
        Log::Error("Data is Null");
        return false;
    }
    try {
        Log::Info(savingMessage + filePath);
        Okavel::AtomicFile::Write(filePath, serialize(*data));
        return true;
    } catch (const std::exception& error) {
        LogException(error);
        return false;
    }
}

template <typename Deserialize>
std::optional<MissionDataList> Load(const std::string& filePath, const char* loadingMessage,
                                    Deserialize deserialize) {
    if (filePath.empty()) {
        Log::Error("Null or Empty file path");
        return std::nullopt;
    }
    try {
        if (!std::filesystem::exists(filePath)) {
            Log::Error(filePath + " is not exists");
            return std::nullopt;
        }
        Log::Info(loadingMessage + filePath);
        return deserialize(Okavel::AtomicFile::Read(filePath));
    } catch (const std::exception& error) {
        LogException(error);
        return std::nullopt;
    }
}

} // namespace

bool FileManager::SaveDataToBinaryFile(const MissionDataList* data, const std::string& filePath) {
    return Save(data, filePath, "Null or Empty file path", "Saving Data to Binary File ", NrbfWriter::Write);
}

std::optional<MissionDataList> FileManager::LoadDataFromBinaryFile(const std::string& filePath) {
    return Load(filePath, "Loading Data from Binary File ",
                [](const std::string& bytes) { return NrbfReader::Read(bytes); });
}

bool FileManager::SaveDataToXMLFile(const MissionDataList* data, const std::string& filePath) {
    return Save(data, filePath, "Null or Empty path", "Saving Data to XML File ", XmlMissionsWriter::Write);
}

std::optional<MissionDataList> FileManager::LoadDataFromXMLFile(const std::string& filePath) {
    return Load(filePath, "Loading Data from XML File ",
                [](const std::string& text) { return XmlMissionsReader::Read(text); });
}

std::string FileManager::GetAndroidFileFolder() {
    return Okavel::Device::Current().PersistentDataPath().string();
}
std::string FileManager::GetIPhoneFileFolder() {
    return GetAndroidFileFolder();
}
std::string FileManager::GetCurrentPlatformFileFolder() {
    return GetAndroidFileFolder();
}
std::string FileManager::GetOthersFileFolder() {
    return Okavel::Device::Current().ReadOnlyDataPath().string();
}
void FileManager::CleanFolderFiles(const std::string&) {}

} // namespace Brightwell::Quorrel::Utility
