#pragma once
// The account server's HTTP face: the four form-post endpoints the app speaks
// to, each answering a JSON object whose "code" is a decimal integer as text.
// Serves on its own thread until stopped; a port of 0 picks a free one.
#include "tools/accountserver/AccountStore.h"
#include "tools/accountserver/ConnectionGuard.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Okavel::Accounts {

struct ServerOptions {
    // The 13-digit course code the app sends as "ls"; other codes are refused.
    std::string courseCode = "5f3a9c0d2e71b";
    // Today's date as "YYYY-MM-DD", for account expiry; the server's local date by default.
    std::function<std::string()> today;
    // Days before expiry in which a token check answers 101 instead of 100.
    int expiryNoticeDays = 14;
    // How long a connection may take from its first byte to its last; a client
    // that sends its request slowly is cut off, never holding a worker longer.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(10);
    // How long a connection may take to send its whole request (plain HTTP) or
    // its first TLS record; until then it holds no worker.
    std::chrono::milliseconds headerTimeout = std::chrono::seconds(5);
    // Connections held at once while they send, each with a small buffer.
    std::size_t maxHeldConnections = 4096;
    // Requests served at once; each has a worker, and reaches it only when the
    // whole request has arrived.
    std::size_t maxConnections = 64;
    // With both set the server speaks HTTPS.
    std::string certificateFile;
    std::string privateKeyFile;
};

class AccountServer {
  public:
    AccountServer(AccountStore& store, ServerOptions options);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Binds and starts serving; returns the bound port, or 0 when binding failed.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    bool IsRunning() const;
    int Port() const { return _port; }
    // "http://host:port" (or https) with no trailing slash.
    std::string BaseAddress() const;
    int Hits(const std::string& path) const;

    // One line per request, never with a secret or a token in it.
    std::function<void(const std::string&)> on_log;

  private:
    using Form = std::multimap<std::string, std::string>;
    void Route(const std::string& path, std::string (AccountServer::*handler)(const httplib::Request&));
    std::string SignIn(const httplib::Request& request);
    std::string CheckToken(const httplib::Request& request);
    std::string SignOut(const httplib::Request& request);
    std::string RegisterDetails(const httplib::Request& request);
    // 0 when the account may use the course, otherwise the refusal code.
    int Refusal(const Account& account) const;
    bool ExpiresSoon(const Account& account) const;
    std::string Today() const;
    void Write(const std::string& line) const;

    AccountStore& _store;
    ServerOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::unique_ptr<ConnectionGuard> _guard;
    std::thread _thread;
    std::atomic<bool> _listenEnded{false};
    std::string _host;
    int _port = 0;
    mutable std::mutex _hitsMutex;
    std::map<std::string, int> _hits;
};

} // namespace Okavel::Accounts
