#include "tools/accountserver/AdminCommand.h"

#include "tools/accountserver/AccountStore.h"
#include "tools/accountserver/SecretHasher.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

namespace Okavel::Accounts {

namespace {

struct Parsed {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
    bool Has(const std::string& flag) const {
        for (const auto& f : flags)
            if (f == flag) return true;
        return false;
    }
    std::string Option(const std::string& name, const std::string& fallback = "") const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

const std::vector<std::string> kFlagsWithoutValue{"--password-stdin"};

std::optional<Parsed> Parse(const std::vector<std::string>& arguments, std::ostream& err) {
    Parsed parsed;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const auto& a = arguments[i];
        if (a.rfind("--", 0) != 0) {
            parsed.positional.push_back(a);
            continue;
        }
        bool bare = false;
        for (const auto& f : kFlagsWithoutValue)
            bare = bare || f == a;
        if (bare) {
            parsed.flags.push_back(a);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            err << a << " needs a value\n";
            return std::nullopt;
        }
        parsed.options[a] = arguments[++i];
    }
    return parsed;
}

bool ValidDate(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    char extra = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &extra) != 3)
        return false;
    return std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day)}
        .ok();
}

std::optional<bool> ParseOnOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

int Report(bool changed, const std::string& name, std::ostream& out, std::ostream& err) {
    if (!changed) {
        err << "no account named " << name << "\n";
        return 1;
    }
    out << "updated " << name << "\n";
    return 0;
}

} // namespace

std::filesystem::path AdminCommand::DatabaseIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "accounts.sqlite3";
}

std::string AdminCommand::Usage() {
    return "usage: okavel-accountserver <command> --data FOLDER [options]\n"
           "  serve [--host 127.0.0.1] [--port 8080] [--course CODE] [--cert FILE --key FILE] [--port-file "
           "FILE]\n"
           "        [--request-timeout-ms 10000]  (a connection slower than this is cut off)\n"
           "  add NAME (--password TEXT | --password-stdin) [--phone TEXT] [--status STATUS] [--course "
           "on|off]\n"
           "      [--expires YYYY-MM-DD]\n"
           "  list\n"
           "  disable NAME\n"
           "  set-status NAME active|not-yet-active|expired|disabled\n"
           "  set-course NAME on|off\n"
           "  set-expiry NAME YYYY-MM-DD|never\n"
           "The app sends the lowercase hex MD5 of the password as its secret; the server keeps\n"
           "only a salted PBKDF2 digest of that.\n"
           "  --help  this text\n";
}

int AdminCommand::Run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    if (arguments.empty()) {
        err << Usage();
        return 2;
    }
    auto parsed = Parse(arguments, err);
    if (!parsed) return 2;
    const auto& command = arguments[0];
    auto data = parsed->Option("--data");
    if (data.empty()) {
        err << "--data FOLDER is required\n" << Usage();
        return 2;
    }
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    AccountStore store(DatabaseIn(data));
    const auto& positional = parsed->positional;

    if (command == "list") {
        for (const auto& account : store.ListAccounts()) {
            out << account.name << "\t" << ToString(account.status)
                << "\tcourse=" << (account.courseEnabled ? "on" : "off")
                << "\texpires=" << (account.expires.empty() ? "never" : account.expires)
                << "\tphone=" << account.phone << "\n";
        }
        return 0;
    }
    if (positional.size() < 1) {
        err << command << " needs an account name\n" << Usage();
        return 2;
    }
    const auto& name = positional[0];

    if (command == "add") {
        Account account;
        account.name = name;
        account.phone = parsed->Option("--phone");
        auto status = ParseAccountStatus(parsed->Option("--status", "active"));
        auto course = ParseOnOff(parsed->Option("--course", "on"));
        account.expires = parsed->Option("--expires");
        if (!status || !course || (!account.expires.empty() && !ValidDate(account.expires))) {
            err << "bad --status, --course or --expires\n";
            return 2;
        }
        account.status = *status;
        account.courseEnabled = *course;
        std::string password = parsed->Option("--password");
        if (parsed->Has("--password-stdin")) std::getline(in, password);
        if (password.empty()) {
            err << "add needs --password or --password-stdin\n";
            return 2;
        }
        if (!store.AddAccount(account, SecretHasher::Md5Hex(password))) {
            err << "an account named " << name << " already exists\n";
            return 1;
        }
        out << "added " << name << "\n";
        return 0;
    }
    if (command == "disable") return Report(store.SetStatus(name, AccountStatus::Disabled), name, out, err);
    if (positional.size() < 2) {
        err << command << " needs a value\n" << Usage();
        return 2;
    }
    const auto& value = positional[1];
    if (command == "set-status") {
        auto status = ParseAccountStatus(value);
        if (!status) {
            err << "unknown status " << value << "\n";
            return 2;
        }
        return Report(store.SetStatus(name, *status), name, out, err);
    }
    if (command == "set-course") {
        auto enabled = ParseOnOff(value);
        if (!enabled) {
            err << "set-course takes on or off\n";
            return 2;
        }
        return Report(store.SetCourseEnabled(name, *enabled), name, out, err);
    }
    if (command == "set-expiry") {
        if (value != "never" && !ValidDate(value)) {
            err << "set-expiry takes YYYY-MM-DD or never\n";
            return 2;
        }
        return Report(store.SetExpires(name, value == "never" ? "" : value), name, out, err);
    }
    err << "unknown command " << command << "\n" << Usage();
    return 2;
}

} // namespace Okavel::Accounts
