#pragma once
// A peer that answers every form post with one fixed reply, for the replies a
// real account server should never give: not JSON, no integer code, empty, an
// error page. Keeps what it was sent.
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ShellTesting {

class CannedPeer {
public:
    struct Request {
        std::string path;
        std::string body;
    };

    CannedPeer() {
        _server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            _requests.push_back({request.path, request.body});
            response.status = _status;
            response.set_content(_body, _contentType);
            if (!_location.empty()) response.set_header("Location", _location);
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
    }
    ~CannedPeer() {
        _server.stop();
        _thread.join();
    }

    void Answer(int status, std::string body, std::string contentType = "application/json",
                std::string location = "") {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
        _contentType = std::move(contentType);
        _location = std::move(location);
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    int _status = 200;
    std::string _body = "{}";
    std::string _contentType = "application/json";
    std::string _location;
};

} // namespace ShellTesting
