#pragma once
// Reads a settings file whole without letting the file system decide whether
// the program starts: a folder, a file we may not read or an I/O error in the
// middle is a warning and the caller's defaults, never an exception.
#include <filesystem>
#include <string>

class SettingsText {
public:
    enum class Outcome { Read, Missing, Unreadable };

    // Fills text on Read; logs the warning itself on Unreadable.
    static Outcome Read(const std::filesystem::path& file, std::string& text);
};
