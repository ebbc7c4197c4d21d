#pragma once
#include <openssl/evp.h>

namespace platform {

/// The algorithms the program takes from OpenSSL's EVP interface, fetched
/// once per process. The first fetch builds OpenSSL's provider tables (a few
/// milliseconds): prefetch() starts it on a worker thread at start-up, so the
/// first digest or seal waits only for what is not done by then.
class Evp {
public:
    /// Starts the fetch in the background; later calls do nothing.
    static void prefetch();
    /// Waits for a prefetch under way: before the process returns from
    /// main, so the worker is not still in OpenSSL while it cleans up.
    static void settle();
    /// Never null once OpenSSL works at all; the pointers live as long as the process.
    static const EVP_MD* sha256();
    static const EVP_MD* md5();
    static const EVP_CIPHER* aes256gcm();
};

}  // namespace platform
