// okavel-accountserver: the local account server and its admin commands.
#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/AdminCommand.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <pthread.h>
#include <string>
#include <vector>

using namespace Okavel::Accounts;

namespace {

std::map<std::string, std::string> Options(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> options;
    for (size_t i = 1; i + 1 < arguments.size(); i += 2)
        options[arguments[i]] = arguments[i + 1];
    return options;
}

bool WritePortFile(const std::filesystem::path& file, int port) {
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

int Serve(const std::vector<std::string>& arguments) {
    if (arguments.size() % 2 == 0) {
        std::cerr << AdminCommand::Usage();
        return 2;
    }
    auto options = Options(arguments);
    auto get = [&](const std::string& name, const std::string& fallback) {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    };
    auto data = get("--data", "");
    if (data.empty()) {
        std::cerr << "--data FOLDER is required\n";
        return 2;
    }
    std::filesystem::create_directories(data);

    // Signals are taken by this thread alone, so block them before the server's threads start.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    AccountStore store(AdminCommand::DatabaseIn(data));
    ServerOptions serverOptions;
    serverOptions.courseCode = get("--course", serverOptions.courseCode);
    serverOptions.certificateFile = get("--cert", "");
    serverOptions.privateKeyFile = get("--key", "");
    try {
        auto timeout = std::stol(get("--request-timeout-ms", "10000"));
        if (timeout < 1) throw std::out_of_range("--request-timeout-ms");
        serverOptions.requestTimeout = std::chrono::milliseconds(timeout);
    } catch (const std::exception&) {
        std::cerr << "bad --request-timeout-ms\n";
        return 2;
    }
    AccountServer server(store, serverOptions);
    server.on_log = [](const std::string& line) { std::cout << line << std::endl; };
    int port = 0;
    try {
        port = std::stoi(get("--port", "8080"));
    } catch (const std::exception&) {
        std::cerr << "bad --port\n";
        return 2;
    }
    if (server.Start(get("--host", "127.0.0.1"), port) == 0) {
        std::cerr << "cannot listen on " << get("--host", "127.0.0.1") << ":" << port << "\n";
        return 1;
    }
    auto portFile = get("--port-file", "");
    if (!portFile.empty() && !WritePortFile(portFile, server.Port())) {
        std::cerr << "cannot write " << portFile << "\n";
        return 1;
    }
    std::cout << "Account server listening on " << server.BaseAddress() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "Account server stopping" << std::endl;
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments)
        if (argument == "--help" || argument == "-h") {
            std::cout << AdminCommand::Usage();
            return 0;
        }
    try {
        if (!arguments.empty() && arguments[0] == "serve") return Serve(arguments);
        return AdminCommand::Run(arguments, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "okavel-accountserver: " << e.what() << "\n";
        return 1;
    }
}
