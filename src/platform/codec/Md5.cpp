/*
 * Hashes a byte range in one EVP call and returns the digest raw or as hex.
 */
#include "platform/codec/Md5.h"

#include "platform/codec/Evp.h"
#include "platform/codec/Hex.h"

namespace platform {

Bytes Md5::digest(std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    // A failed hash leaves digest() empty and hex() "".
    if (EVP_Digest(data.data(), data.size(), out.data(), &n, Evp::md5(), nullptr) != 1) n = 0;
    out.resize(n);
    return out;
}

std::string Md5::hex(std::string_view data) { return Hex::encode(digest(data)); }

}  // namespace platform
