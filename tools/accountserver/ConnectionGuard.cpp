#include "tools/accountserver/ConnectionGuard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// True once `bytes` hold a whole request, or all the guard will wait for: an
// HTTP header and the body its Content-Length names (a length that does not read
// goes on at once, for the server to refuse), or a TLS client's first record.
bool RequestGathered(const std::string& bytes, bool tls) {
    if (tls) {
        if (bytes.size() < 5) return false;
        std::size_t record = (static_cast<unsigned char>(bytes[3]) << 8) | static_cast<unsigned char>(bytes[4]);
        return bytes.size() >= 5 + record;
    }
    std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::string header = bytes.substr(0, end + 2);
    std::transform(header.begin(), header.end(), header.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t at = header.find("\r\ncontent-length:");
    if (at == std::string::npos) return true;
    at += std::strlen("\r\ncontent-length:");
    while (at < header.size() && (header[at] == ' ' || header[at] == '\t')) ++at;
    std::size_t length = 0, digits = 0;
    for (; at < header.size() && std::isdigit(static_cast<unsigned char>(header[at])) && digits < 9; ++at, ++digits)
        length = length * 10 + static_cast<std::size_t>(header[at] - '0');
    if (digits == 0) return true;
    return bytes.size() >= end + 4 + length;
}

struct Link {
    int client = -1;
    int backend = -1;
    Clock::time_point deadline;
    // Until the request is gathered the server is not connected.
    Clock::time_point headerDeadline;
    bool gathered = false;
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
    bool Finished() const {
        if (broken) return true;
        if (backend < 0) return up.sourceClosed && !gathered; // left before asking anything
        return down.sourceClosed && down.pending.empty();
    }
    bool Expired(Clock::time_point now) const { return now >= deadline || (backend < 0 && now >= headerDeadline); }
};

// Moves what is readable from one side into the pipe; false on a hard error.
bool Fill(int from, Pipe& pipe, std::size_t limit = kBufferLimit) {
    char buffer[16 * 1024];
    while (pipe.pending.size() < limit && !pipe.sourceClosed) {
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

// Every held connection is a descriptor, two once relayed; the usual soft limit
// of 1 024 would refuse clients long before maxHeld.
void AllowDescriptorsFor(std::size_t connections) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(connections * 2 + 256);
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

ConnectionGuard::~ConnectionGuard() {
    Stop();
}

int ConnectionGuard::Start(const std::string& host, int port, int backendPort) {
    AllowDescriptorsFor(_options.maxHeld + _options.maxConnections);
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
    std::size_t relayed = 0;
    // Out of descriptors, the listener stays readable and accept() keeps failing:
    // it is left out of the wait until a connection ends.
    bool outOfDescriptors = false;
    for (;;) {
        auto now = Clock::now();
        polled.clear();
        polled.push_back({_wake[0], POLLIN, 0});
        // At the limit the listener is not polled, so new clients queue in the kernel.
        polled.push_back({links.size() < _options.maxHeld && !outOfDescriptors ? _listener : -1, POLLIN, 0});
        auto nearest = Clock::time_point::max();
        for (auto& link : links) {
            nearest = std::min(nearest, link.backend < 0 ? std::min(link.deadline, link.headerDeadline) : link.deadline);
            const bool connected = link.backend >= 0;
            const std::size_t limit = connected ? kBufferLimit : _options.maxGatheredBytes;
            short toClient = link.down.pending.empty() ? 0 : POLLOUT;
            short toBackend = connected && !link.up.pending.empty() ? POLLOUT : 0;
            short fromClient =
                link.up.sourceClosed || link.up.pending.size() >= limit || (link.gathered && !connected) ? 0 : POLLIN;
            short fromBackend =
                !connected || link.down.sourceClosed || link.down.pending.size() >= kBufferLimit ? 0 : POLLIN;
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
            const bool connected = link.backend >= 0;
            const bool arrived = client.revents & (POLLIN | POLLHUP | POLLERR);
            if (arrived)
                link.broken |= !Fill(link.client, link.up, connected ? kBufferLimit : _options.maxGatheredBytes);
            if (arrived && !link.gathered)
                link.gathered = RequestGathered(link.up.pending, _options.tls) ||
                                link.up.pending.size() >= _options.maxGatheredBytes ||
                                (link.up.sourceClosed && !link.up.pending.empty());
            if (!connected) continue;
            if (backend.revents & (POLLIN | POLLHUP | POLLERR)) link.broken |= !Fill(link.backend, link.down);
            link.broken |= !Drain(link.backend, link.up);
            link.broken |= !Drain(link.client, link.down);
        }
        now = Clock::now();
        const std::size_t before = links.size();
        links.remove_if([now, &relayed](const Link& link) {
            bool done = link.Finished() || link.Expired(now);
            if (done && link.backend >= 0) --relayed;
            return done;
        });
        if (links.size() < before) outOfDescriptors = false;

        if (polled[1].revents & POLLIN) {
            while (links.size() < _options.maxHeld) {
                int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (client < 0) {
                    outOfDescriptors = errno == EMFILE || errno == ENFILE;
                    break;
                }
                auto& link = links.emplace_back();
                link.client = client;
                link.deadline = Clock::now() + _options.connectionTimeout;
                link.headerDeadline = Clock::now() + std::min(_options.headerTimeout, _options.connectionTimeout);
            }
        }
        // Gathered requests take the server's free places, oldest first.
        for (auto& link : links) {
            if (relayed >= _options.maxConnections) break;
            if (!link.gathered || link.backend >= 0 || link.broken) continue;
            link.backend = ConnectToBackend(_backendPort);
            if (link.backend < 0) {
                link.broken = true;
                continue;
            }
            ++relayed;
        }
    }
}

} // namespace Okavel::Accounts
