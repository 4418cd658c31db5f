#include "tools/accountserver/AccountServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>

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

// An account runs out at the end of its last day where the school is, which is
// where this server runs; the UTC date would end it hours early or late.
std::string LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Account names come from the outside: a newline in one must not forge a line.
std::string EscapeControls(const std::string& line) {
    std::string escaped;
    escaped.reserve(line.size());
    for (unsigned char c : line) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            escaped += code;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

// A body length must be one decimal number: a second Content-Length or one that
// does not read would let a proxy and this server disagree on where a request ends.
bool HasSoundLength(const httplib::Request& request) {
    auto count = request.get_header_value_count("Content-Length");
    if (count == 0) return true;
    if (count > 1) return false;
    auto value = request.get_header_value("Content-Length");
    return !value.empty() && value.size() <= 18 && value.find_first_not_of("0123456789") == std::string::npos;
}

// The HTTP library listens with a queue of five, and the guard may hand it dozens
// of connections at once: past five the kernel drops the handshakes and retries
// them a second later. Listening again on the same socket only lengthens the queue.
void LengthenListenQueue(int port, int length) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port)
            continue;
        ::listen(fd, length);
        return;
    }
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
    // One request per connection, so the guard's deadline bounds each request.
    _server->set_keep_alive_max_count(1);
    auto timeoutSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(_options.requestTimeout).count() + 1;
    _server->set_read_timeout(timeoutSeconds, 0);
    _server->set_write_timeout(timeoutSeconds, 0);
    const std::size_t workers = _options.maxConnections + 4;
    _server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    _server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (HasSoundLength(request)) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 400;
        response.set_content(Reply(400), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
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
    // The server itself listens on loopback only; the public address is the guard's.
    int backendPort = _server->bind_to_any_port("127.0.0.1");
    if (backendPort > 0) LengthenListenQueue(backendPort, static_cast<int>(_options.maxConnections) + 16);
    GuardOptions guard;
    guard.connectionTimeout = _options.requestTimeout;
    guard.maxConnections = _options.maxConnections;
    guard.headerTimeout = _options.headerTimeout;
    guard.maxHeld = _options.maxHeldConnections;
    guard.tls = !_options.certificateFile.empty() && !_options.privateKeyFile.empty();
    _guard = std::make_unique<ConnectionGuard>(guard);
    _port = backendPort > 0 ? _guard->Start(host, port, backendPort) : 0;
    if (_port <= 0) {
        _guard.reset();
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
    _guard.reset();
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
    return _options.today ? _options.today() : LocalToday();
}

void AccountServer::Write(const std::string& line) const {
    if (on_log) on_log(EscapeControls(line));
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
    // The details go with the sign-in, so a device the learner never used opens
    // the account-details form filled.
    Json data{{"phone", account->phone}, {"school", account->school}, {"uname", account->uname},
              {"bdate", account->bdate}};
    return Json{{"code", "100"}, {"token", token}, {"data", data}}.dump();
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

// The app may post an empty or stale "acc" (a fresh sign-in publishes no account
// name), so the token decides alone which session ends.
std::string AccountServer::SignOut(const httplib::Request& request) {
    auto token = Field(request, "token");
    auto name = _store.SessionAccount(token);
    int code = _store.CloseSession(token) ? 100 : 422;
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
