#pragma once
// Reads and writes the progress file in the binary or XML format. Every
// failure is caught here and logged as "Exception : " + reason; loads then give
// nothing, which sends the caller down its first-run path. Saves replace the
// file atomically, so a failed or interrupted save keeps the previous file.
#include "wordgame/utility/MissionData.h"

#include <optional>
#include <string>

namespace Brightwell::Quorrel::Utility {

class FileManager {
public:
    // Saves tell whether the file now holds the data; the reason of a failure is
    // already logged.
    static bool SaveDataToBinaryFile(const MissionDataList* data, const std::string& filePath);
    static std::optional<MissionDataList> LoadDataFromBinaryFile(const std::string& filePath);
    static bool SaveDataToXMLFile(const MissionDataList* data, const std::string& filePath);
    static std::optional<MissionDataList> LoadDataFromXMLFile(const std::string& filePath);

    static std::string GetAndroidFileFolder();
    static std::string GetIPhoneFileFolder();
    static std::string GetCurrentPlatformFileFolder();
    static std::string GetOthersFileFolder();
    // Nothing to clean on this platform.
    static void CleanFolderFiles(const std::string& path);
};

} // namespace Brightwell::Quorrel::Utility
