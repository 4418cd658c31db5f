// The okavel-accountserver program itself, as run-demo.sh starts it: serves on
// a port it picks, announces it in the port file, and stops on SIGTERM.
#include "tools/accountserver/SecretHasher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

class ServerProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* binary = std::getenv("OKAVEL_BINARY_DIR");
        if (!binary) GTEST_SKIP() << "run under CTest";
        program = std::filesystem::path(binary) / "tools" / "accountserver" / "okavel-accountserver";
        folder =
            std::filesystem::temp_directory_path() / ("okavel-serverprogram-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int Run(std::vector<std::string> arguments, pid_t* started = nullptr) {
        arguments.insert(arguments.begin(), program.string());
        std::vector<char*> argv;
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
        if (started) {
            *started = pid;
            return 0;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path program;
    std::filesystem::path folder;
};

TEST_F(ServerProgram, ServesTheAccountsItsAdminCommandAddedAndStopsOnRequest) {
    auto data = folder.string();
    ASSERT_EQ(Run({"add", "demo", "--data", data, "--password", "okavel-demo"}), 0);
    pid_t server = 0;
    auto portFile = (folder / "port").string();
    ASSERT_EQ(Run({"serve", "--data", data, "--port", "0", "--port-file", portFile}, &server), 0);

    int port = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (port == 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream(portFile) >> port;
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post(
        "/api/login", httplib::Params{{"acc", "demo"},
                                      {"time", "1"},
                                      {"secret", Okavel::Accounts::SecretHasher::Md5Hex("okavel-demo")},
                                      {"dudid", "device"},
                                      {"ls", "5f3a9c0d2e71b"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["code"], "100");

    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Run({"serve"}), 2) << "no data folder";
}

} // namespace
