#include "tools/accountserver/AccountServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

namespace Okavel::Accounts {

namespace {

using Json = nlohmann::json;

std::string Reply(int code) {
    return Json{{"code", std::to_string(code)}}.dump();
}

std::string Field(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

std::optional<std::chrono::sys_days> ParseDate(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &extra) != 3) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(day)};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::string UtcToday() {
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace

AccountServer::AccountServer(AccountStore& store, ServerOptions options)
    : _store(store), _options(std::move(options)) {}

AccountServer::~AccountServer() {
    Stop();
}

int AccountServer::Start(const std::string& host, int port) {
    if (_server) return _port;
    if (!_options.certificateFile.empty() && !_options.privateKeyFile.empty())
        _server = std::make_unique<httplib::SSLServer>(_options.certificateFile.c_str(),
                                                       _options.privateKeyFile.c_str());
    else
        _server = std::make_unique<httplib::Server>();
    if (!_server->is_valid()) {
        Write("cannot load the certificate or key");
        _server.reset();
        return 0;
    }
    _server->set_payload_max_length(64 * 1024);
    Route("/api/login", &AccountServer::SignIn);
    Route("/api/chkToken", &AccountServer::CheckToken);
    Route("/api/logout", &AccountServer::SignOut);
    Route("/index.php/api/regAcc", &AccountServer::RegisterDetails);
    _server->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Write(std::string("request failed: ") + e.what());
            }
            response.status = 500;
            response.set_content(Reply(500), "application/json");
        });

    _host = host;
    _port = port == 0 ? _server->bind_to_any_port(host.c_str())
                      : (_server->bind_to_port(host.c_str(), port) ? port : -1);
    if (_port <= 0) {
        _server.reset();
        _port = 0;
        return 0;
    }
    _listenEnded = false;
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _listenEnded = true;
    });
    // Stop() only takes effect once the accept loop runs, so Start returns after it does.
    while (!_server->is_running() && !_listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

void AccountServer::Stop() {
    if (!_server) return;
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
}

bool AccountServer::IsRunning() const {
    return _server && _server->is_running();
}

std::string AccountServer::BaseAddress() const {
    bool secure = !_options.certificateFile.empty() && !_options.privateKeyFile.empty();
    return (secure ? "https://" : "http://") + _host + ":" + std::to_string(_port);
}

int AccountServer::Hits(const std::string& path) const {
    std::lock_guard lock(_hitsMutex);
    auto it = _hits.find(path);
    return it == _hits.end() ? 0 : it->second;
}

void AccountServer::Route(const std::string& path,
                          std::string (AccountServer::*handler)(const httplib::Request&)) {
    _server->Post(path, [this, path, handler](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(_hitsMutex);
            ++_hits[path];
        }
        response.set_content((this->*handler)(request), "application/json");
    });
}

std::string AccountServer::Today() const {
    return _options.today ? _options.today() : UtcToday();
}

void AccountServer::Write(const std::string& line) const {
    if (on_log) on_log(line);
}

int AccountServer::Refusal(const Account& account) const {
    switch (account.status) {
    case AccountStatus::NotYetActive:
        return 413;
    case AccountStatus::Expired:
        return 414;
    case AccountStatus::Disabled:
        return 415;
    case AccountStatus::Active:
        break;
    }
    auto expires = ParseDate(account.expires);
    auto today = ParseDate(Today());
    if (expires && today && *expires < *today) return 414;
    if (!account.courseEnabled) return 416;
    return 0;
}

bool AccountServer::ExpiresSoon(const Account& account) const {
    auto expires = ParseDate(account.expires);
    auto today = ParseDate(Today());
    return expires && today && (*expires - *today).count() <= _options.expiryNoticeDays;
}

std::string AccountServer::SignIn(const httplib::Request& request) {
    auto name = Field(request, "acc");
    auto device = Field(request, "dudid");
    auto reply = [&](int code) {
        Write("login acc=" + name + " code=" + std::to_string(code));
        return Reply(code);
    };
    auto account = _store.FindAccount(name);
    if (!account) return reply(411);
    if (!_store.CheckSecret(name, Field(request, "secret"))) return reply(412);
    if (int refusal = Refusal(*account)) return reply(refusal);
    if (Field(request, "ls") != _options.courseCode) return reply(416);
    // Without a device identifier the session could not be checked again.
    if (device.empty()) return reply(417);
    auto token = _store.OpenSession(name, device);
    Write("login acc=" + name + " code=100");
    return Json{{"code", "100"}, {"token", token}, {"data", {{"phone", account->phone}}}}.dump();
}

std::string AccountServer::CheckToken(const httplib::Request& request) {
    auto device = Field(request, "dudid");
    std::string name;
    auto reply = [&](int code) {
        Write("chkToken acc=" + name + " code=" + std::to_string(code));
        return Reply(code);
    };
    if (Field(request, "ls") != _options.courseCode) return reply(416);
    auto session = device.empty() ? DeviceSession{} : _store.FindSession(device);
    name = session.account;
    if (session.state == SessionState::None) return reply(422);
    if (session.state == SessionState::TakenOver) return reply(421);
    auto account = _store.FindAccount(name);
    if (!account) return reply(411);
    if (int refusal = Refusal(*account)) return reply(refusal);
    auto token = _store.RenewSession(device);
    if (token.empty()) return reply(422);
    int code = ExpiresSoon(*account) ? 101 : 100;
    Write("chkToken acc=" + name + " code=" + std::to_string(code));
    return Json{{"code", std::to_string(code)}, {"token", token}, {"acc", name}}.dump();
}

std::string AccountServer::SignOut(const httplib::Request& request) {
    auto name = Field(request, "acc");
    int code = _store.CloseSession(name, Field(request, "token")) ? 100 : 422;
    Write("logout acc=" + name + " code=" + std::to_string(code));
    return Reply(code);
}

std::string AccountServer::RegisterDetails(const httplib::Request& request) {
    auto name = Field(request, "acc");
    int code = 100;
    if (!_store.FindAccount(name))
        code = 411;
    else if (!_store.TokenMatches(name, Field(request, "token")))
        code = 422;
    else if (!_store.SetDetails(name, {Field(request, "school"), Field(request, "uname"),
                                       Field(request, "bdate"), Field(request, "phone")}))
        code = 411;
    Write("regAcc acc=" + name + " code=" + std::to_string(code));
    return Reply(code);
}

} // namespace Okavel::Accounts
