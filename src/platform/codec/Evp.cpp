#include "platform/codec/Evp.h"

#include <future>
#include <mutex>

namespace platform {

namespace {

struct Fetched {
    const EVP_MD* sha256 = nullptr;
    const EVP_MD* md5 = nullptr;
    const EVP_CIPHER* aes256gcm = nullptr;
};

// Kept for the whole process: the fetched algorithms are shared, read-only
// objects, and freeing them at exit would race the statics that still hash.
// A plain static without a destructor: the algorithms stay reachable until
// the process ends, even when a prefetched future is destroyed at exit
// before anything used it.
Fetched& kept() {
    static Fetched k;
    return k;
}

Fetched fetchAll() {
    Fetched f;
    f.sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    f.md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    f.aes256gcm = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    kept() = f;
    return f;
}

std::once_flag& started() {
    static std::once_flag once;
    return once;
}

std::shared_future<Fetched>& pending() {
    static std::shared_future<Fetched> f;
    return f;
}

// Without a prefetch (tests, tools) the first use fetches on its own thread.
const Fetched& fetched() {
    static const Fetched f = [] {
        bool here = false;
        std::call_once(started(), [&] { here = true; });
        return here ? fetchAll() : pending().get();
    }();
    return f;
}

}  // namespace

void Evp::prefetch() {
    std::call_once(started(), [] { pending() = std::async(std::launch::async, fetchAll).share(); });
}

void Evp::settle() {
    if (pending().valid()) pending().wait();
}

const EVP_MD* Evp::sha256() { return fetched().sha256; }
const EVP_MD* Evp::md5() { return fetched().md5; }
const EVP_CIPHER* Evp::aes256gcm() { return fetched().aes256gcm; }

}  // namespace platform
