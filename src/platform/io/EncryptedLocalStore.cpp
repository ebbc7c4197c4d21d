#include "platform/io/EncryptedLocalStore.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

// OpenSSL's EVP layer builds its tables of providers and algorithms on its
// first use in a process (about 2.7 ms of processor time, many times the
// store's own work): the store calls SHA-256, AES and GCM directly, whose
// results are the same bytes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/modes.h>
#include <openssl/sha.h>

#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"

namespace platform {

namespace {

constexpr char kMagic[] = {'Q', 'E', 'L', 'S', 1};
constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;
// Development only: not a secret. Deployments set QRX_ELS_KEY.
constexpr const char* kDevelopmentKeyText = "quarrix-development-key-not-secret";

std::string& keyOverride() {
    static std::string k;
    return k;
}

std::string keyText() {
    if (!keyOverride().empty()) return keyOverride();
    if (const char* e = std::getenv("QRX_ELS_KEY"); e && *e) return e;
    return kDevelopmentKeyText;
}

Bytes key() {
    const std::string text = keyText();
    Bytes k(SHA256_DIGEST_LENGTH);
    SHA256_CTX sha;
    SHA256_Init(&sha);
    SHA256_Update(&sha, text.data(), text.size());
    SHA256_Final(k.data(), &sha);
    return k;
}

bool randomBytes(uint8_t* to, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(to, n, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

void aesBlock(const unsigned char in[16], unsigned char out[16], const void* key) {
    AES_encrypt(in, out, static_cast<const AES_KEY*>(key));
}

/// AES-256-GCM under `k` with the nonce given and the store's magic as the
/// authenticated data, ready for the body.
class Gcm {
public:
    Gcm(const Bytes& k, const uint8_t* nonce) {
        if (AES_set_encrypt_key(k.data(), 256, &m_key) != 0) return;
        m_ctx.reset(CRYPTO_gcm128_new(&m_key, aesBlock));
        if (!m_ctx) return;
        CRYPTO_gcm128_setiv(m_ctx.get(), nonce, kNonce);
        if (CRYPTO_gcm128_aad(m_ctx.get(), reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) != 0)
            m_ctx.reset();
    }
    ~Gcm() { OPENSSL_cleanse(&m_key, sizeof m_key); }
    Gcm(const Gcm&) = delete;
    Gcm& operator=(const Gcm&) = delete;
    GCM128_CONTEXT* get() const { return m_ctx.get(); }

private:
    struct Release {
        void operator()(GCM128_CONTEXT* c) const { CRYPTO_gcm128_release(c); }
    };
    AES_KEY m_key{};
    std::unique_ptr<GCM128_CONTEXT, Release> m_ctx;
};

Result<File> storeFile() { return File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/items.bin"); }

using Items = std::map<std::string, Bytes>;

Bytes serialise(const Items& items) {
    ByteArray b;
    b.writeUnsignedInt(static_cast<uint32_t>(items.size()));
    for (const auto& [name, value] : items) {
        b.writeUnsignedInt(static_cast<uint32_t>(name.size()));
        b.writeUTFBytes(name);
        b.writeUnsignedInt(static_cast<uint32_t>(value.size()));
        b.writeRaw(value);
    }
    return b.bytes();
}

Result<Items> deserialise(Bytes plain) {
    ByteArray b(std::move(plain));
    Items items;
    try {
        const uint32_t n = b.readUnsignedInt();
        for (uint32_t i = 0; i < n; ++i) {
            std::string name = b.readUTFBytes(b.readUnsignedInt());
            items[std::move(name)] = b.readRaw(b.readUnsignedInt());
        }
    } catch (const IOError& e) {
        return Result<Items>::fail(std::string("encrypted store is malformed: ") + e.what());
    }
    return items;
}

Result<Bytes> seal(const Bytes& plain) {
    const Bytes k = key();
    Bytes out(kMagic, kMagic + sizeof kMagic);
    Bytes nonce(kNonce);
    if (!randomBytes(nonce.data(), nonce.size())) return Result<Bytes>::fail("no random bytes");
    out.insert(out.end(), nonce.begin(), nonce.end());
    const Gcm gcm(k, nonce.data());
    Bytes cipher(plain.size());
    Bytes tag(kTag);
    if (!gcm.get() || CRYPTO_gcm128_encrypt(gcm.get(), plain.data(), cipher.data(), plain.size()) != 0)
        return Result<Bytes>::fail("encryption failed");
    CRYPTO_gcm128_tag(gcm.get(), tag.data(), kTag);
    out.insert(out.end(), cipher.begin(), cipher.end());
    out.insert(out.end(), tag.begin(), tag.end());
    return out;
}

Result<Bytes> unseal(const Bytes& sealed) {
    if (sealed.size() < sizeof kMagic + kNonce + kTag || !std::equal(kMagic, kMagic + sizeof kMagic, sealed.begin())) {
        return Result<Bytes>::fail("encrypted store has an unknown format");
    }
    const Bytes k = key();
    const uint8_t* nonce = sealed.data() + sizeof kMagic;
    const uint8_t* body = nonce + kNonce;
    const std::size_t bodyLen = sealed.size() - sizeof kMagic - kNonce - kTag;
    const Gcm gcm(k, nonce);
    Bytes plain(bodyLen);
    if (!gcm.get() || CRYPTO_gcm128_decrypt(gcm.get(), body, plain.data(), bodyLen) != 0)
        return Result<Bytes>::fail("encrypted store cannot be decrypted");
    if (CRYPTO_gcm128_finish(gcm.get(), body + bodyLen, kTag) != 0)
        return Result<Bytes>::fail("encrypted store failed authentication (tampered, or another key)");
    return plain;
}

// The current items: empty when there is no store yet, an error when the
// store exists but cannot be trusted.
Result<Items> load() {
    auto f = storeFile();
    if (!f) return f.error();
    bool missing = false;
    auto sealed = f->read(&missing);
    if (!sealed) return missing ? Result<Items>(Items{}) : Result<Items>(sealed.error());
    auto plain = unseal(*sealed);
    if (!plain) return plain.error();
    return deserialise(std::move(plain).value());
}

Status save(const Items& items) {
    auto f = storeFile();
    if (!f) return f.error();
    auto sealed = seal(serialise(items));
    if (!sealed) return sealed.error();
    return f->write(*sealed);
}

}  // namespace

Status EncryptedLocalStore::setItem(std::string_view name, const ByteArray& data) {
    return setItems({{std::string(name), data}});
}

Status EncryptedLocalStore::setItems(const std::vector<std::pair<std::string, ByteArray>>& named) {
    auto items = load();
    if (!items) {
        ErrorSink::report("EncryptedLocalStore", items.error().message);
        return items.error();
    }
    bool changed = false;
    for (const auto& [name, data] : named) {
        const auto held = items->find(name);
        if (held != items->end() && held->second == data.bytes()) continue;
        (*items)[name] = data.bytes();
        changed = true;
    }
    // Values the store already holds are not written again.
    return changed ? save(*items) : Status{};
}

std::optional<ByteArray> EncryptedLocalStore::getItem(std::string_view name) {
    auto items = load();
    if (!items) {
        ErrorSink::report("EncryptedLocalStore", items.error().message);
        return std::nullopt;
    }
    auto it = items->find(std::string(name));
    if (it == items->end()) return std::nullopt;
    return ByteArray(it->second);
}

Status EncryptedLocalStore::removeItem(std::string_view name) {
    auto items = load();
    if (!items) {
        ErrorSink::report("EncryptedLocalStore", items.error().message);
        return items.error();
    }
    if (items->erase(std::string(name)) == 0) return {};
    return save(*items);
}

Status EncryptedLocalStore::reset() {
    auto f = storeFile();
    if (!f) return f.error();
    if (!f->exists()) return {};
    return f->deleteFile();
}

void EncryptedLocalStore::setKey(std::string_view keyText_) { keyOverride() = std::string(keyText_); }

bool EncryptedLocalStore::usingDevelopmentKey() { return keyText() == kDevelopmentKeyText; }

bool EncryptedLocalStore::warnIfDevelopmentKey() {
    static bool warned = false;
    static const ProcessResetHook resetHook([] { warned = false; });  // tests start afresh
    if (warned || !usingDevelopmentKey()) return false;
    warned = true;
    std::fputs(
        "quarrix: warning: no QRX_ELS_KEY set; the encrypted local store uses the built-in "
        "development key, which protects nothing\n",
        stderr);
    return true;
}

}  // namespace platform
