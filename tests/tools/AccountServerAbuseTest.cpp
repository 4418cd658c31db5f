// The account server as an attacker or a bad network meets it: clients that send
// their request a byte at a time, lengths that do not read, and the day an
// account runs out where the school is.
#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace Okavel::Accounts {
namespace {

const std::string kCourse = "5f3a9c0d2e71b";

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes, or what came within the limit.
std::string ReadUntilClosed(int fd, std::chrono::milliseconds limit, bool& closed) {
    std::string bytes;
    closed = false;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return bytes;
        pollfd polled{fd, POLLIN, 0};
        if (::poll(&polled, 1, static_cast<int>(left.count())) <= 0) return bytes;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed = true;
            return bytes;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

class GuardedServer : public ::testing::Test {
protected:
    GuardedServer() : store(folder.Path() / "accounts.sqlite3") {
        Account account;
        account.name = "learner";
        EXPECT_TRUE(store.AddAccount(account, SecretHasher::Md5Hex("pw")));
    }
    void Start(ServerOptions options) {
        options.courseCode = kCourse;
        server = std::make_unique<AccountServer>(store, options);
        ASSERT_GT(server->Start(), 0);
    }
    std::string SignInCode(std::chrono::seconds limit) {
        httplib::Client client(server->BaseAddress());
        client.set_read_timeout(limit.count(), 0);
        client.set_connection_timeout(limit.count(), 0);
        auto reply = client.Post("/api/login", httplib::Params{{"acc", "learner"},
                                                               {"time", "1"},
                                                               {"secret", SecretHasher::Md5Hex("pw")},
                                                               {"dudid", "device-1"},
                                                               {"ls", kCourse}});
        if (!reply) return "no reply";
        return nlohmann::json::parse(reply->body, nullptr, false).value("code", "not json");
    }

    std::string CheckTokenCode(std::chrono::seconds limit) {
        httplib::Client client(server->BaseAddress());
        client.set_read_timeout(limit.count(), 0);
        client.set_connection_timeout(limit.count(), 0);
        auto reply = client.Post("/api/chkToken", httplib::Params{{"dudid", "device-9"}, {"ls", kCourse}});
        if (!reply) return "no reply";
        return nlohmann::json::parse(reply->body, nullptr, false).value("code", "not json");
    }

    Testing::TemporaryFolder folder;
    AccountStore store;
    std::unique_ptr<AccountServer> server;
};

// An unguarded server gives each slow client a worker until its read times out
// (5 s): with more slow clients than workers nobody else is served meanwhile.
TEST_F(GuardedServer, SlowClientsAreCutOffAndOthersAreServedMeanwhile) {
    ServerOptions options;
    options.requestTimeout = std::chrono::milliseconds(500);
    Start(options);
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        int fd = Connect(server->Port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, "P", 1, MSG_NOSIGNAL), 1);
        slow.push_back(fd);
    }
    // A token check: cheap on the server, so only waiting for a worker can delay it.
    EXPECT_EQ(CheckTokenCode(std::chrono::seconds(4)), "422") << "slow clients held every worker";
    for (int fd : slow) {
        bool closed = false;
        ReadUntilClosed(fd, std::chrono::seconds(4), closed);
        EXPECT_TRUE(closed) << "a slow client was not cut off in time";
        ::close(fd);
    }
    EXPECT_EQ(CheckTokenCode(std::chrono::seconds(4)), "422");
}

// A thousand clients that send the start of a request and then a byte now and
// then: the guard holds them without giving any a worker, so a sign-in is still
// answered at once, and each is closed when its header deadline passes.
TEST_F(GuardedServer, AThousandSlowClientsHoldNoWorkerAndAreCutOffAtTheHeaderDeadline) {
    ServerOptions options;
    // Long enough that a sign-in waiting for a held worker would show: it would be
    // answered only once the slow clients are cut off.
    options.headerTimeout = std::chrono::milliseconds(5000);
    options.requestTimeout = std::chrono::seconds(10);
    Start(options);
    std::vector<int> slow;
    const std::string start = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 200\r\n";
    for (int i = 0; i < 1000; ++i) {
        int fd = Connect(server->Port());
        ASSERT_GE(fd, 0) << "connection " << i;
        ASSERT_EQ(::send(fd, start.data(), start.size(), MSG_NOSIGNAL), static_cast<ssize_t>(start.size()));
        slow.push_back(fd);
    }
    for (int round = 0; round < 3; ++round) {
        for (int fd : slow) ::send(fd, "X", 1, MSG_NOSIGNAL);
        EXPECT_EQ(SignInCode(std::chrono::seconds(2)), "100") << "round " << round << ": slow clients held every worker";
    }
    int cutOff = 0;
    for (int fd : slow) {
        bool closed = false;
        ReadUntilClosed(fd, std::chrono::seconds(8), closed);
        cutOff += closed;
        ::close(fd);
    }
    EXPECT_EQ(cutOff, 1000) << "slow clients outlived their header deadline";
    EXPECT_EQ(server->Hits("/api/login"), 3) << "an unfinished request reached the server";
}

// A header that never ends is not gathered without bound: past the guard's
// limit it goes to the server, which refuses it.
TEST_F(GuardedServer, AHeaderThatNeverEndsIsRefusedNotStored) {
    Start(ServerOptions{});
    int fd = Connect(server->Port());
    ASSERT_GE(fd, 0);
    std::string line = "POST /api/login HTTP/1.1\r\n" + std::string(200, 'a');
    std::string endless;
    while (endless.size() < 64 * 1024) endless += "X-Filler-" + std::to_string(endless.size()) + ": " + line + "\r\n";
    ::send(fd, endless.data(), endless.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    bool closed = false;
    std::string reply = ReadUntilClosed(fd, std::chrono::seconds(4), closed);
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_EQ(reply.rfind("HTTP/1.1 4", 0), 0u) << reply.substr(0, 80);
    EXPECT_EQ(SignInCode(std::chrono::seconds(2)), "100");
}

TEST_F(GuardedServer, ALengthThatDoesNotReadOrComesTwiceIsRefused) {
    Start({});
    const std::string form = "acc=learner&ls=" + kCourse;
    struct Case {
        std::string headers;
        const char* status;
    } cases[] = {
        {"Content-Length: abc\r\n", "HTTP/1.1 400"},
        {"Content-Length: " + std::to_string(form.size()) +
             "\r\nContent-Length: " + std::to_string(form.size()) + "\r\n",
         "HTTP/1.1 400"},
        {"Content-Length: -1\r\n", "HTTP/1.1 400"},
        {"Content-Length: " + std::to_string(form.size()) + "\r\n", "HTTP/1.1 200"},
    };
    for (const auto& c : cases) {
        int fd = Connect(server->Port());
        ASSERT_GE(fd, 0);
        std::string request = "POST /api/chkToken HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n" +
                              c.headers + "\r\n" + form;
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        bool closed = false;
        auto reply = ReadUntilClosed(fd, std::chrono::seconds(10), closed);
        ::close(fd);
        EXPECT_EQ(reply.substr(0, 12), c.status) << c.headers;
    }
}

// The zone where the local date differs from the UTC date right now, whatever
// the time of day the test runs at.
class LocalZone {
public:
    LocalZone() {
        const char* old = std::getenv("TZ");
        if (old) _old = old;
        _hadOld = old != nullptr;
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        // POSIX signs are reversed: "<-12>12" is twelve hours behind UTC.
        ::setenv("TZ", utc.tm_hour < 12 ? "<-12>12" : "<+14>-14", 1);
        ::tzset();
    }
    ~LocalZone() {
        if (_hadOld)
            ::setenv("TZ", _old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static std::string Date(int daysFromToday) {
        std::time_t when = std::time(nullptr) + daysFromToday * 86400;
        std::tm local{};
        localtime_r(&when, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }

private:
    std::string _old;
    bool _hadOld = false;
};

TEST_F(GuardedServer, AnAccountRunsOutAtTheEndOfItsLastLocalDay) {
    LocalZone zone; // before the server's threads start
    Start({});
    ASSERT_TRUE(store.SetExpires("learner", LocalZone::Date(0)));
    EXPECT_EQ(SignInCode(std::chrono::seconds(5)), "100") << "the last day is still a day of use";
    ASSERT_TRUE(store.SetExpires("learner", LocalZone::Date(-1)));
    EXPECT_EQ(SignInCode(std::chrono::seconds(5)), "414");
    server.reset(); // its threads are gone before the zone is set back
}

} // namespace
} // namespace Okavel::Accounts
