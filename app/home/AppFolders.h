#pragma once
// Where the desktop program finds its content and settings, wherever it is run
// from: an installed program finds the content beside it (<prefix>/bin/okavel
// and <prefix>/share/okavel/content), a program in a build folder the source
// tree's. The content folder's "okavel.json" names the app's areas (the
// content folders whose scenes the screens open by name).
#include <filesystem>
#include <string>
#include <vector>

struct AppFolders {
    // OKAVEL_CONTENT when set, else the installed content beside the program,
    // else the source tree the program was built from, else "content".
    static std::filesystem::path FindContent(const std::filesystem::path& program);
    // The "areas" of <content>/okavel.json, as folders under content; those that
    // are missing or would leave the content folder are left out (and logged).
    static std::vector<std::filesystem::path> Areas(const std::filesystem::path& content);
    // The settings file in force: OKAVEL_SETTINGS when set, else the user's
    // $XDG_CONFIG_HOME/okavel/okavel.json (~/.config/...) when it exists, else
    // the content folder's.
    static std::filesystem::path SettingsFile(const std::filesystem::path& content);
    // The libvosk installed with the program (<prefix>/lib/okavel/libvosk.so beside
    // <prefix>/bin/okavel and its content), or empty when the program is not
    // installed: a build folder's program finds the build machine's copy itself.
    static std::filesystem::path InstalledVoskLibrary(const std::filesystem::path& program);
    // The area folders the app has when okavel.json names none.
    static const std::vector<std::string>& DefaultAreas();
};
