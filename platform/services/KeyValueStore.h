#pragma once
// The per-user persistent store of strings, ints and floats by key. Writes are
// held in memory until Save(), which commits them in one SQLite transaction, so
// a crash loses at most what was not yet saved and never leaves a torn store.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Okavel {

class KeyValueStore {
public:
    // Another process (a second copy of the app, a tool) may hold the file for a
    // moment; a save waits up to this long for it before it fails.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1000};

    explicit KeyValueStore(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store of the running app, in the persistent data folder; tests may
    // point it elsewhere with SetDefault.
    static KeyValueStore& Default();
    static void SetDefault(std::unique_ptr<KeyValueStore> store);

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // A key stored with another type reads as the default, as the engine's store does.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every change since the last save; returns false (and logs) when the
    // disk refused it, keeping the changes pending for the next try.
    bool Save();

    const std::filesystem::path& File() const;
    // Called on the saving thread each time a save starts waiting for another
    // writer to let go of the file.
    void OnBusy(std::function<void()> listener);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Okavel
