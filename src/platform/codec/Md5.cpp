#include "platform/codec/Md5.h"

#include <openssl/evp.h>

#include "platform/codec/Hex.h"

namespace platform {

Bytes Md5::digest(std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_md5(), nullptr);
    out.resize(len);
    return out;
}

std::string Md5::hex(std::string_view data) { return Hex::encode(digest(data)); }

}  // namespace platform
