#pragma once
// Exclusive use of one model library across processes (and across repositories in
// one process): an advisory lock on a file beside the index, held for the life of
// the object. Waiting for it blocks; the holders only unpack and rewrite the index.
#include <string>

namespace Sprekto::Core {

class ModelLibraryLock {
public:
    static constexpr const char* LockFileName = ".models.json.lock";

    // Raises IOException when the lock file cannot be created or locked.
    explicit ModelLibraryLock(const std::string& libraryPath);
    ~ModelLibraryLock();
    ModelLibraryLock(const ModelLibraryLock&) = delete;
    ModelLibraryLock& operator=(const ModelLibraryLock&) = delete;

private:
    int _descriptor = -1;
};

} // namespace Sprekto::Core
