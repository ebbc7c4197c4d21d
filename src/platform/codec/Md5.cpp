#include "platform/codec/Md5.h"

// Straight to the digest: OpenSSL's EVP layer builds its tables of providers
// and algorithms on its first use in a process, which costs far more than
// the digests this program takes (file names, request signatures).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include "platform/codec/Hex.h"

namespace platform {

Bytes Md5::digest(std::string_view data) {
    Bytes out(MD5_DIGEST_LENGTH);
    MD5_CTX md5;
    MD5_Init(&md5);
    MD5_Update(&md5, data.data(), data.size());
    MD5_Final(out.data(), &md5);
    return out;
}

std::string Md5::hex(std::string_view data) { return Hex::encode(digest(data)); }

}  // namespace platform
