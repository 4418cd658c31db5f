#pragma once
// Stands in front of the HTTP server, on one thread that waits on every
// connection at once. A connection reaches the server (and one of its workers)
// only when its request is all there: for plain HTTP the header and the body
// its length names, for TLS the client's first record. Until then it costs a
// small buffer here, so a thousand clients that send a byte at a time hold no
// worker, and each is cut off when its header deadline passes.
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace Okavel::Accounts {

struct GuardOptions {
    // From accepting a connection to its last byte relayed, request and reply.
    std::chrono::milliseconds connectionTimeout = std::chrono::seconds(10);
    // Connections relayed to the server at once; complete requests beyond it wait here.
    std::size_t maxConnections = 64;
    // From accepting a connection to the end of its request (plain HTTP) or of
    // its first TLS record.
    std::chrono::milliseconds headerTimeout = std::chrono::seconds(5);
    // Connections held at once, most of them still sending; more wait in the
    // listen queue. Each holds at most maxGatheredBytes here.
    std::size_t maxHeld = 4096;
    std::size_t maxGatheredBytes = 16 * 1024;
    // The connections speak TLS, which the guard cannot read into.
    bool tls = false;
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
