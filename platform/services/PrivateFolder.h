#pragma once
// The app's persistent data folder holds the child's recordings, photo and
// progress: only this account may open it. A new folder is made 0700; one left
// by an older version (or a copy) is tightened on start, together with the
// files directly in it. Folders inside it need no walk: nobody else can reach
// them through the top one.
#include <filesystem>

namespace Okavel {

class PrivateFolder {
public:
    // Creates or tightens the folder; logs a warning when it cannot.
    static void Prepare(const std::filesystem::path& folder);
    // Makes one file this account's alone (new files the app writes into the folder).
    static void Restrict(const std::filesystem::path& file);
};

} // namespace Okavel
