#pragma once
// An MD5 digest engine (RFC 1321) from OpenSSL, reusable for many inputs.
#include <array>
#include <cstdint>
#include <string_view>

struct evp_md_ctx_st;

class Md5Algorithm {
public:
    Md5Algorithm();
    ~Md5Algorithm();
    Md5Algorithm(const Md5Algorithm&) = delete;
    Md5Algorithm& operator=(const Md5Algorithm&) = delete;

    std::array<uint8_t, 16> ComputeHash(std::string_view bytes);

private:
    evp_md_ctx_st* _context;
};
