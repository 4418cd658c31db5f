#pragma once
// The account server's SQLite database: accounts with their hashed secret,
// status and course flag, and one session per account bound to a device. Every
// statement is parameterised; one connection is shared behind a mutex because
// the HTTP server answers on several threads.
#include "tools/accountserver/AccountStatus.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Okavel::Accounts {

struct Account {
    std::string name;
    AccountStatus status = AccountStatus::Active;
    bool courseEnabled = true;
    std::string phone;
    std::string expires; // "YYYY-MM-DD", empty when the account never runs out
    std::string school;
    std::string uname;
    std::string bdate;
};

struct AccountDetails {
    std::string school;
    std::string uname;
    std::string bdate;
    std::string phone;
};

enum class SessionState { None, Active, TakenOver };

struct DeviceSession {
    SessionState state = SessionState::None;
    std::string account;
};

class AccountStore {
  public:
    explicit AccountStore(const std::filesystem::path& file);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // False when the name is taken.
    bool AddAccount(const Account& account, const std::string& secret);
    std::vector<Account> ListAccounts() const;
    std::optional<Account> FindAccount(const std::string& name) const;
    bool SetStatus(const std::string& name, AccountStatus status);
    bool SetCourseEnabled(const std::string& name, bool enabled);
    bool SetExpires(const std::string& name, const std::string& date);
    bool SetDetails(const std::string& name, const AccountDetails& details);
    bool CheckSecret(const std::string& name, const std::string& secret) const;

    // Binds the account to this device with a fresh token; the account's session
    // on any other device is marked as taken over, and whatever this device was
    // signed in to before is replaced.
    std::string OpenSession(const std::string& name, const std::string& device);
    DeviceSession FindSession(const std::string& device) const;
    // A fresh token for the device's active session.
    std::string RenewSession(const std::string& device);
    bool TokenMatches(const std::string& name, const std::string& token) const;
    // Ends the session that holds this token, or held it before the device's last
    // token check (a sign-out may carry the token of an earlier screen); the token
    // alone says whose session it is. False when there was none.
    bool CloseSession(const std::string& token);
    // The account whose session holds the token in the same sense; empty when none.
    std::string SessionAccount(const std::string& token) const;

  private:
    void Execute(const char* sql) const;
    bool HasColumn(const char* table, const char* column) const;

    sqlite3* _db = nullptr;
    mutable std::mutex _mutex;
};

} // namespace Okavel::Accounts
