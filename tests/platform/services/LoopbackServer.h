#pragma once
// A real HTTP server on 127.0.0.1 with a free port, running on its own thread for
// the length of a test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace Okavel::Testing {

template <class ServerType = httplib::Server> class LoopbackServer {
  public:
    template <class... Args> explicit LoopbackServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    ~LoopbackServer() { Stop(); }

    void Start() {
        _port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // Stopping a server that has not begun listening yet would leave it listening for good.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server.stop();
        if (_thread.joinable()) _thread.join();
    }
    int Port() const { return _port; }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    ServerType server;

  private:
    int _port = -1;
    std::thread _thread;
};

} // namespace Okavel::Testing
