#include "app/shell/Md5Algorithm.h"

#include "platform/core/Errors.h"

#include <openssl/evp.h>

Md5Algorithm::Md5Algorithm() : _context(EVP_MD_CTX_new()) {
    if (!_context) throw Okavel::InvalidOperationException("cannot create an MD5 context");
}

Md5Algorithm::~Md5Algorithm() {
    EVP_MD_CTX_free(_context);
}

std::array<uint8_t, 16> Md5Algorithm::ComputeHash(std::string_view bytes) {
    std::array<uint8_t, 16> digest{};
    unsigned int size = 0;
    if (EVP_DigestInit_ex(_context, EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(_context, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(_context, digest.data(), &size) != 1 || size != digest.size())
        throw Okavel::InvalidOperationException("MD5 digest failed");
    return digest;
}
