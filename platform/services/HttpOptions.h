#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>

namespace Okavel {

struct HttpOptions {
    // Limit on the whole request; zero means none.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    // Turning this off is for local test servers only.
    bool verifyPeer = true;
    // A PEM bundle of trusted authorities; empty uses the system's.
    std::filesystem::path caFile;
    long maxRedirects = 5;
    // The largest body accepted; a longer reply is cut off and reported as a
    // connection error. Zero means no limit.
    std::size_t maxReplyBytes = 0;
};

} // namespace Okavel
