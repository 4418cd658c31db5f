#pragma once
// Stands in front of the HTTP server and gives every connection a deadline: a
// client that sends its request a byte at a time is cut off when the deadline
// passes, instead of holding one of the server's workers for as long as it
// likes. Bytes are relayed unread, so it guards plain HTTP and TLS alike.
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace Okavel::Accounts {

struct GuardOptions {
    // From accepting a connection to its last byte relayed, request and reply.
    std::chrono::milliseconds connectionTimeout = std::chrono::seconds(10);
    // Connections relayed at once; more wait in the listen queue.
    std::size_t maxConnections = 64;
};

class ConnectionGuard {
public:
    explicit ConnectionGuard(GuardOptions options) : _options(options) {}
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Listens on host:port (0 picks a free one) and relays to the backend port
    // on loopback. Returns the bound port, or 0 when binding failed.
    int Start(const std::string& host, int port, int backendPort);
    void Stop();

private:
    void Run();

    GuardOptions _options;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    int _backendPort = 0;
    std::thread _thread;
};

} // namespace Okavel::Accounts
