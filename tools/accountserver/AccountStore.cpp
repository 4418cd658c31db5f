#include "tools/accountserver/AccountStore.h"

#include "tools/accountserver/SecretHasher.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Okavel::Accounts {

namespace {

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int value) {
        sqlite3_bind_int(_statement, index, value);
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(_db));
    }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : "";
    }
    int Int(int column) const { return sqlite3_column_int(_statement, column); }

  private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

constexpr const char* kAccountColumns = "name, status, course_enabled, phone, expires, school, uname, bdate";

Account ReadAccount(const Statement& row) {
    Account account;
    account.name = row.Text(0);
    account.status = ParseAccountStatus(row.Text(1)).value_or(AccountStatus::Disabled);
    account.courseEnabled = row.Int(2) != 0;
    account.phone = row.Text(3);
    account.expires = row.Text(4);
    account.school = row.Text(5);
    account.uname = row.Text(6);
    account.bdate = row.Text(7);
    return account;
}

} // namespace

AccountStore::AccountStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &_db) != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open account database " + file.string() + ": " + message);
    }
    // The admin command may write while the server runs.
    sqlite3_busy_timeout(_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("CREATE TABLE IF NOT EXISTS accounts ("
            " name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER NOT NULL,"
            " status TEXT NOT NULL, course_enabled INTEGER NOT NULL, phone TEXT NOT NULL DEFAULT '',"
            " expires TEXT NOT NULL DEFAULT '', school TEXT NOT NULL DEFAULT '',"
            " uname TEXT NOT NULL DEFAULT '', bdate TEXT NOT NULL DEFAULT '')");
    Execute("CREATE TABLE IF NOT EXISTS sessions ("
            " device TEXT PRIMARY KEY, account TEXT NOT NULL, token_digest TEXT NOT NULL,"
            " state TEXT NOT NULL)");
    // The token a device held before its last check; databases made before the
    // column existed gain it here.
    if (!HasColumn("sessions", "previous_digest"))
        Execute("ALTER TABLE sessions ADD COLUMN previous_digest TEXT NOT NULL DEFAULT ''");
}

bool AccountStore::HasColumn(const char* table, const char* column) const {
    Statement info(_db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    while (info.Step())
        if (info.Text(1) == column) return true;
    return false;
}

AccountStore::~AccountStore() {
    sqlite3_close(_db);
}

void AccountStore::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + message);
    }
}

bool AccountStore::AddAccount(const Account& account, const std::string& secret) {
    auto hashed = SecretHasher::Hash(secret);
    std::lock_guard lock(_mutex);
    Statement insert(_db,
                     "INSERT OR IGNORE INTO accounts (name, salt, hash, iterations, status, course_enabled,"
                     " phone, expires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, account.name).Bind(2, hashed.salt).Bind(3, hashed.hash).Bind(4, hashed.iterations);
    insert.Bind(5, std::string(ToString(account.status))).Bind(6, account.courseEnabled ? 1 : 0);
    insert.Bind(7, account.phone).Bind(8, account.expires);
    insert.Step();
    return sqlite3_changes(_db) > 0;
}

std::vector<Account> AccountStore::ListAccounts() const {
    std::lock_guard lock(_mutex);
    Statement select(_db,
                     (std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY name").c_str());
    std::vector<Account> accounts;
    while (select.Step())
        accounts.push_back(ReadAccount(select));
    return accounts;
}

std::optional<Account> AccountStore::FindAccount(const std::string& name) const {
    std::lock_guard lock(_mutex);
    Statement select(_db,
                     (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name = ?").c_str());
    select.Bind(1, name);
    if (!select.Step()) return std::nullopt;
    return ReadAccount(select);
}

bool AccountStore::SetStatus(const std::string& name, AccountStatus status) {
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE accounts SET status = ? WHERE name = ?");
    update.Bind(1, std::string(ToString(status))).Bind(2, name).Step();
    return sqlite3_changes(_db) > 0;
}

bool AccountStore::SetCourseEnabled(const std::string& name, bool enabled) {
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE accounts SET course_enabled = ? WHERE name = ?");
    update.Bind(1, enabled ? 1 : 0).Bind(2, name).Step();
    return sqlite3_changes(_db) > 0;
}

bool AccountStore::SetExpires(const std::string& name, const std::string& date) {
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE accounts SET expires = ? WHERE name = ?");
    update.Bind(1, date).Bind(2, name).Step();
    return sqlite3_changes(_db) > 0;
}

bool AccountStore::SetDetails(const std::string& name, const AccountDetails& details) {
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE accounts SET school = ?, uname = ?, bdate = ?, phone = ? WHERE name = ?");
    update.Bind(1, details.school).Bind(2, details.uname).Bind(3, details.bdate).Bind(4, details.phone);
    update.Bind(5, name).Step();
    return sqlite3_changes(_db) > 0;
}

bool AccountStore::CheckSecret(const std::string& name, const std::string& secret) const {
    HashedSecret stored;
    {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT salt, hash, iterations FROM accounts WHERE name = ?");
        select.Bind(1, name);
        if (!select.Step()) return false;
        stored = {select.Text(0), select.Text(1), select.Int(2)};
    }
    // The slow hash runs outside the lock so that one sign-in does not hold up the others.
    return SecretHasher::Verify(secret, stored);
}

std::string AccountStore::OpenSession(const std::string& name, const std::string& device) {
    auto token = SecretHasher::NewToken();
    std::lock_guard lock(_mutex);
    Execute("BEGIN IMMEDIATE");
    try {
        Statement takeOver(_db, "UPDATE sessions SET state = 'taken-over', token_digest = '', previous_digest = ''"
                                " WHERE account = ? AND device <> ? AND state = 'active'");
        takeOver.Bind(1, name).Bind(2, device).Step();
        Statement bind(_db, "INSERT OR REPLACE INTO sessions (device, account, token_digest, state, previous_digest)"
                            " VALUES (?, ?, ?, 'active', '')");
        bind.Bind(1, device).Bind(2, name).Bind(3, SecretHasher::TokenDigest(token)).Step();
        Execute("COMMIT");
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    return token;
}

DeviceSession AccountStore::FindSession(const std::string& device) const {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT state, account FROM sessions WHERE device = ?");
    select.Bind(1, device);
    if (!select.Step()) return {};
    auto state = select.Text(0) == "active" ? SessionState::Active : SessionState::TakenOver;
    return {state, select.Text(1)};
}

std::string AccountStore::RenewSession(const std::string& device) {
    auto token = SecretHasher::NewToken();
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE sessions SET previous_digest = token_digest, token_digest = ?"
                          " WHERE device = ? AND state = 'active'");
    update.Bind(1, SecretHasher::TokenDigest(token)).Bind(2, device).Step();
    return sqlite3_changes(_db) > 0 ? token : std::string();
}

bool AccountStore::TokenMatches(const std::string& name, const std::string& token) const {
    if (token.empty()) return false;
    std::lock_guard lock(_mutex);
    Statement select(_db,
                     "SELECT 1 FROM sessions WHERE account = ? AND token_digest = ? AND state = 'active'");
    select.Bind(1, name).Bind(2, SecretHasher::TokenDigest(token));
    return select.Step();
}

bool AccountStore::CloseSession(const std::string& token) {
    if (token.empty()) return false;
    auto digest = SecretHasher::TokenDigest(token);
    std::lock_guard lock(_mutex);
    Statement remove(_db, "DELETE FROM sessions WHERE state = 'active' AND (token_digest = ? OR previous_digest = ?)");
    remove.Bind(1, digest).Bind(2, digest).Step();
    return sqlite3_changes(_db) > 0;
}

std::string AccountStore::SessionAccount(const std::string& token) const {
    if (token.empty()) return {};
    auto digest = SecretHasher::TokenDigest(token);
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT account FROM sessions WHERE state = 'active'"
                          " AND (token_digest = ? OR previous_digest = ?)");
    select.Bind(1, digest).Bind(2, digest);
    return select.Step() ? select.Text(0) : std::string();
}

} // namespace Okavel::Accounts
