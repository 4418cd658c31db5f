#include "platform/services/KeyValueStore.h"

#include "platform/services/PrivateFolder.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

namespace Okavel {

namespace {

using Value = std::variant<int, float, std::string>;

enum class ValueType { Int = 0, Float = 1, String = 2 };

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::chrono::milliseconds busyTimeout{0};
    std::function<void()> onBusy;
    std::chrono::steady_clock::time_point busySince;
    // SQLite's message for the last failed statement, taken before a rollback replaces it.
    std::string lastError;
    mutable std::mutex mutex;
    // The view every read sees: what is stored plus what is pending.
    std::map<std::string, Value> values;
    // Keys changed since the last save; a key missing from `values` is a pending delete.
    std::set<std::string> dirty;
    bool clearAllPending = false;

    ~Impl() { sqlite3_close(db); }

    bool Open() {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (sqlite3_open_v2(file.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            return false;
        }
        // SQLite gives its journal files the database's mode, so this covers them too.
        PrivateFolder::Restrict(file);
        // Set before anything touches the file: even switching to WAL needs the lock.
        sqlite3_busy_handler(db, &Impl::WaitForWriter, this);
        // WAL keeps the last committed state readable whatever moment a crash hits;
        // FULL makes a finished Save() durable across power loss, not only a crash.
        return Execute(db, "PRAGMA journal_mode=WAL") && Execute(db, "PRAGMA synchronous=FULL") &&
               Execute(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                           "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID") &&
               Load();
    }

    // Waits in short steps, so that a save blocked by another process's
    // transaction goes on as soon as that one commits, for at most busyTimeout.
    static int WaitForWriter(void* self, int attempt) {
        auto& impl = *static_cast<Impl*>(self);
        auto now = std::chrono::steady_clock::now();
        if (attempt == 0) impl.busySince = now;
        if (now - impl.busySince >= impl.busyTimeout) return 0;
        if (impl.onBusy) impl.onBusy();
        sqlite3_sleep(attempt < 10 ? 1 : 10);
        return 1;
    }

    bool Load() {
        Statement select(db, "SELECT key, type, value FROM prefs");
        if (!select.handle) return false;
        int rc;
        while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0)),
                            sqlite3_column_bytes(select.handle, 0));
            switch (static_cast<ValueType>(sqlite3_column_int(select.handle, 1))) {
            case ValueType::Int:
                values[key] = static_cast<int>(sqlite3_column_int64(select.handle, 2));
                break;
            case ValueType::Float:
                values[key] = static_cast<float>(sqlite3_column_double(select.handle, 2));
                break;
            case ValueType::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 2));
                values[key] = std::string(text ? text : "", sqlite3_column_bytes(select.handle, 2));
                break;
            }
            }
        }
        return rc == SQLITE_DONE;
    }

    // A file that is not a readable store is kept beside the new one for recovery
    // rather than overwritten, and the app starts with an empty store.
    void SetAsideDamagedFile() {
        sqlite3_close(db);
        db = nullptr;
        values.clear();
        std::error_code ec;
        auto aside = file;
        aside += ".damaged";
        std::filesystem::rename(file, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            auto side = file;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
    }

    bool Write(Statement& insert, const std::string& key, const Value& value) {
        if (!insert.handle) return false;
        sqlite3_reset(insert.handle);
        sqlite3_bind_text(insert.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.handle, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int64(insert.handle, 3, *i);
        if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(insert.handle, 3, *f);
        if (auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(insert.handle, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        return sqlite3_step(insert.handle) == SQLITE_DONE;
    }

    bool Erase(Statement& erase, const std::string& key) {
        if (!erase.handle) return false;
        sqlite3_reset(erase.handle);
        sqlite3_bind_text(erase.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sqlite3_step(erase.handle) == SQLITE_DONE;
    }

    bool Commit() {
        if (!db) return false;
        if (!Execute(db, "BEGIN IMMEDIATE")) {
            lastError = sqlite3_errmsg(db);
            return false;
        }
        bool written = !clearAllPending || Execute(db, "DELETE FROM prefs");
        // One statement of each kind serves every key: a whole progress list is
        // tens of thousands of keys, each of which would otherwise be compiled anew.
        std::optional<Statement> insert, erase;
        for (auto it = dirty.begin(); written && it != dirty.end(); ++it) {
            auto found = values.find(*it);
            if (found != values.end()) {
                if (!insert)
                    insert.emplace(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)");
                written = Write(*insert, *it, found->second);
            } else {
                if (!erase) erase.emplace(db, "DELETE FROM prefs WHERE key = ?");
                written = Erase(*erase, *it);
            }
        }
        // Finalized before the transaction ends, so that none holds it open.
        insert.reset();
        erase.reset();
        if (written && Execute(db, "COMMIT")) return true;
        lastError = sqlite3_errmsg(db);
        Execute(db, "ROLLBACK");
        return false;
    }

    void Set(const std::string& key, Value value) {
        std::lock_guard lock(mutex);
        values[key] = std::move(value);
        dirty.insert(key);
    }

    template <class T> T Get(const std::string& key, const T& defaultValue) const {
        std::lock_guard lock(mutex);
        auto found = values.find(key);
        if (found == values.end()) return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : defaultValue;
    }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout)
    : _impl(std::make_unique<Impl>()) {
    _impl->file = file;
    _impl->busyTimeout = busyTimeout;
    if (_impl->Open()) return;
    const int error = _impl->db ? sqlite3_errcode(_impl->db) : SQLITE_CANTOPEN;
    Log::Error(fmt::format("The key-value store {} could not be read ({}); starting with an empty store",
                           file.string(), sqlite3_errstr(error)));
    // Only a file that is not a store at all is set aside; a store that is merely
    // busy or unreadable right now is left alone so that nothing is lost.
    if (error == SQLITE_NOTADB || error == SQLITE_CORRUPT) {
        _impl->SetAsideDamagedFile();
        if (_impl->Open()) return;
    }
    Log::Error(fmt::format("The key-value store {} is not open; changes stay in memory", file.string()));
    _impl->values.clear();
    sqlite3_close(_impl->db);
    _impl->db = nullptr;
}

KeyValueStore::~KeyValueStore() = default;

namespace {
std::mutex defaultMutex;
std::unique_ptr<KeyValueStore> defaultStore;
} // namespace

KeyValueStore& KeyValueStore::Default() {
    std::lock_guard lock(defaultMutex);
    if (!defaultStore)
        defaultStore =
            std::make_unique<KeyValueStore>(Device::Current().PersistentDataPath() / "prefs.sqlite");
    return *defaultStore;
}

void KeyValueStore::SetDefault(std::unique_ptr<KeyValueStore> store) {
    std::lock_guard lock(defaultMutex);
    defaultStore = std::move(store);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    _impl->Set(key, value);
}
void KeyValueStore::SetInt(const std::string& key, int value) {
    _impl->Set(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    _impl->Set(key, value);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _impl->Get(key, defaultValue);
}
int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return _impl->Get(key, defaultValue);
}
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return _impl->Get(key, defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->values.contains(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_impl->mutex);
    _impl->values.erase(key);
    _impl->dirty.insert(key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    _impl->values.clear();
    _impl->dirty.clear();
    _impl->clearAllPending = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(_impl->mutex);
    if (_impl->dirty.empty() && !_impl->clearAllPending) return true;
    if (!_impl->Commit()) {
        Log::Error(
            fmt::format("Saving the key-value store {} failed: {}; the changes are kept for the next save",
                        _impl->file.string(), _impl->db ? _impl->lastError : "the store is not open"));
        return false;
    }
    _impl->dirty.clear();
    _impl->clearAllPending = false;
    return true;
}

const std::filesystem::path& KeyValueStore::File() const {
    return _impl->file;
}

void KeyValueStore::OnBusy(std::function<void()> listener) {
    std::lock_guard lock(_impl->mutex);
    _impl->onBusy = std::move(listener);
}

namespace {
[[maybe_unused]] const bool storeReset =
    ProcessState::AddReset(ProcessState::Stage::Users, "default store", [] { KeyValueStore::SetDefault(nullptr); });
} // namespace

} // namespace Okavel
