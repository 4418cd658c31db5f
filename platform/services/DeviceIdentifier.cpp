#include "platform/services/DeviceIdentifier.h"

#include "platform/core/Log.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Okavel {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += fmt::format("{:02x}", bytes[i]);
    return text;
}

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Temporary file, flush to disk, then rename: a crash leaves the old file or the new one.
bool WriteDurably(const std::filesystem::path& file, const std::string& text) {
    auto temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& folder) {
    const auto file = folder / FileName;
    {
        std::ifstream in(file);
        std::string kept;
        if (in && std::getline(in, kept) && IsIdentifier(kept)) return kept;
    }
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    }
    std::string made = Hex(bytes, sizeof bytes);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WriteDurably(file, made))
        Log::Warning(fmt::format(
            "The device identifier cannot be kept in {}; it will change at the next start", file.string()));
    return made;
}

std::string DeviceIdentifier::FromMachineId(const std::string& machineId) {
    const std::string salted = "Okavel device identifier:" + machineId;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
    return Hex(digest, 16);
}

} // namespace Okavel
