#include "tools/accountserver/ConnectionGuard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <vector>

namespace Okavel::Accounts {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kBufferLimit = 64 * 1024;

void SetNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

// Without waiting: when the server's short listen queue is full the kernel
// retries the handshake a second later, and a blocking connect would stall every
// other connection for that long. Data written meanwhile waits in the pipe.
int ConnectToBackend(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One direction of a relayed connection.
struct Pipe {
    std::string pending;
    bool sourceClosed = false;
    bool sinkShut = false;
};

struct Link {
    int client = -1;
    int backend = -1;
    Clock::time_point deadline;
    Pipe up;   // client to backend
    Pipe down; // backend to client
    bool broken = false;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() {
        if (client >= 0) ::close(client);
        if (backend >= 0) ::close(backend);
    }
    bool Finished() const { return broken || (down.sourceClosed && down.pending.empty()); }
};

// Moves what is readable from one side into the pipe; false on a hard error.
bool Fill(int from, Pipe& pipe) {
    char buffer[16 * 1024];
    while (pipe.pending.size() < kBufferLimit && !pipe.sourceClosed) {
        ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
        if (n > 0) {
            pipe.pending.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            pipe.sourceClosed = true;
        } else {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            if (errno == EINTR) continue;
            return false;
        }
    }
    return true;
}

bool Drain(int to, Pipe& pipe) {
    while (!pipe.pending.empty()) {
        ssize_t n = ::send(to, pipe.pending.data(), pipe.pending.size(), MSG_NOSIGNAL);
        if (n > 0) {
            pipe.pending.erase(0, static_cast<std::size_t>(n));
        } else {
            // Also while a connection is still being set up.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
    }
    if (pipe.sourceClosed && !pipe.sinkShut) {
        ::shutdown(to, SHUT_WR);
        pipe.sinkShut = true;
    }
    return true;
}

} // namespace

ConnectionGuard::~ConnectionGuard() {
    Stop();
}

int ConnectionGuard::Start(const std::string& host, int port, int backendPort) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return 0;
    for (addrinfo* a = found; a && _listener < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 128) == 0)
            _listener = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (_listener < 0) return 0;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    if (::pipe2(_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(_listener);
        _listener = -1;
        return 0;
    }
    SetNonBlocking(_listener);
    _backendPort = backendPort;
    _thread = std::thread([this] { Run(); });
    return boundPort;
}

void ConnectionGuard::Stop() {
    if (!_thread.joinable()) return;
    char byte = 1;
    [[maybe_unused]] auto written = ::write(_wake[1], &byte, 1);
    _thread.join();
    ::close(_listener);
    ::close(_wake[0]);
    ::close(_wake[1]);
    _listener = _wake[0] = _wake[1] = -1;
}

void ConnectionGuard::Run() {
    std::list<Link> links;
    std::vector<pollfd> polled;
    for (;;) {
        polled.clear();
        polled.push_back({_wake[0], POLLIN, 0});
        // At the limit the listener is not polled, so new clients queue in the kernel.
        polled.push_back({links.size() < _options.maxConnections ? _listener : -1, POLLIN, 0});
        auto now = Clock::now();
        auto nearest = Clock::time_point::max();
        for (auto& link : links) {
            nearest = std::min(nearest, link.deadline);
            short toClient = link.down.pending.empty() ? 0 : POLLOUT;
            short toBackend = link.up.pending.empty() ? 0 : POLLOUT;
            short fromClient = link.up.sourceClosed || link.up.pending.size() >= kBufferLimit ? 0 : POLLIN;
            short fromBackend =
                link.down.sourceClosed || link.down.pending.size() >= kBufferLimit ? 0 : POLLIN;
            // A side that has nothing left to give or take is left out, or its
            // hang-up would wake the loop again and again.
            polled.push_back(
                {fromClient | toClient ? link.client : -1, static_cast<short>(fromClient | toClient), 0});
            polled.push_back({fromBackend | toBackend ? link.backend : -1,
                              static_cast<short>(fromBackend | toBackend), 0});
        }
        int timeout = -1;
        if (nearest != Clock::time_point::max()) {
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - now).count();
            timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
        }
        if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) return;
        if (polled[0].revents) return;

        std::size_t index = 2;
        for (auto& link : links) {
            const auto& client = polled[index++];
            const auto& backend = polled[index++];
            if (client.revents & (POLLIN | POLLHUP | POLLERR)) link.broken |= !Fill(link.client, link.up);
            if (backend.revents & (POLLIN | POLLHUP | POLLERR)) link.broken |= !Fill(link.backend, link.down);
            link.broken |= !Drain(link.backend, link.up);
            link.broken |= !Drain(link.client, link.down);
        }
        now = Clock::now();
        links.remove_if([now](const Link& link) { return link.Finished() || now >= link.deadline; });

        if (polled[1].revents & POLLIN) {
            while (links.size() < _options.maxConnections) {
                int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (client < 0) break;
                int backend = ConnectToBackend(_backendPort);
                if (backend < 0) {
                    ::close(client);
                    continue;
                }
                auto& link = links.emplace_back();
                link.client = client;
                link.backend = backend;
                link.deadline = Clock::now() + _options.connectionTimeout;
            }
        }
    }
}

} // namespace Okavel::Accounts
