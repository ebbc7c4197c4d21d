#include "platform/io/EncryptedLocalStore.h"

#include <sys/random.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/codec/Evp.h"
#include "platform/codec/Hex.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"

namespace platform {

namespace {

constexpr char kMagic[] = {'Q', 'E', 'L', 'S', 1};
constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;
constexpr std::size_t kInstallKeyBytes = 32;
constexpr const char* kDefaultDevelopmentKeyText = "quarrix-development-key-not-secret";

struct KeySettings {
    std::string override;
    std::string developmentText = kDefaultDevelopmentKeyText;
    bool developerRun = false;
};

// Settings, like the key text before them, outlive a process reset.
KeySettings& settings() {
    static KeySettings k;
    return k;
}

bool developerRun() {
    if (settings().developerRun) return true;
    const char* e = std::getenv("QRX_ELS_DEVELOPMENT");
    return e && std::string_view(e) == "1";
}

Result<File> storeFile() { return File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/items.bin"); }
Result<File> installKeyFile() {
    return File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/install.key");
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

enum class KeySource { Setting, Development, Install };

// The error code of a store (or install key) whose content cannot be
// trusted, as opposed to one that cannot be read at this moment.
constexpr int kDamaged = 1;
constexpr const char* kDamagedKey = "the encrypted store's install key is damaged";

/// The install's own key text (64 hexadecimal digits in a file only its user
/// reads, beside the store); with `make`, one is made when there is none.
/// Empty without `make` when there is none yet.
Result<std::string> installKeyText(bool make) {
    auto f = installKeyFile();
    if (!f) return f.error();
    bool missing = false;
    auto held = f->readText(&missing);
    if (held) {
        if (held->size() != 2 * kInstallKeyBytes || !Hex::decode(*held))
            return Result<std::string>::fail(kDamagedKey, kDamaged);
        return std::move(held).value();
    }
    if (!missing) return held.error();
    if (!make) return std::string();
    Bytes fresh(kInstallKeyBytes);
    if (!randomBytes(fresh.data(), fresh.size())) return Result<std::string>::fail("no random bytes");
    std::string text = Hex::encode(fresh);
    OPENSSL_cleanse(fresh.data(), fresh.size());
    if (auto w = f->write(text); !w) return w.error();
    return text;
}

KeySource keySource() {
    if (!settings().override.empty()) return KeySource::Setting;
    if (const char* e = std::getenv("QRX_ELS_KEY"); e && *e) return KeySource::Setting;
    return developerRun() ? KeySource::Development : KeySource::Install;
}

/// The key text of the current source ("" for an install that has no key yet
/// and was not asked to make one).
Result<std::string> keyText(bool make) {
    switch (keySource()) {
        case KeySource::Setting:
            if (!settings().override.empty()) return settings().override;
            return std::string(std::getenv("QRX_ELS_KEY"));
        case KeySource::Development:
            return settings().developmentText;
        case KeySource::Install:
            return installKeyText(make);
    }
    return std::string();
}

Bytes keyOf(const std::string& text) {
    Bytes k(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), k.data(), &n, Evp::sha256(), nullptr) != 1) n = 0;
    k.resize(n);
    return k;
}

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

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
        return Result<Items>::fail(std::string("encrypted store is malformed: ") + e.what(), kDamaged);
    }
    return items;
}

// AES-256-GCM under SHA-256(key text): magic, 12-byte nonce, body, 16-byte
// tag, with the magic as the authenticated data.
Result<Bytes> seal(const Bytes& plain, const std::string& keyText_) {
    const Bytes k = keyOf(keyText_);
    Bytes out(kMagic, kMagic + sizeof kMagic);
    Bytes nonce(kNonce);
    if (!randomBytes(nonce.data(), nonce.size())) return Result<Bytes>::fail("no random bytes");
    out.insert(out.end(), nonce.begin(), nonce.end());
    Bytes cipher(plain.size() + kTag);
    Bytes tag(kTag);
    int len = 0, more = 0;
    const Cipher c(EVP_CIPHER_CTX_new());
    const bool ok =
        c && k.size() == 32 && Evp::aes256gcm() &&
        EVP_EncryptInit_ex2(c.get(), Evp::aes256gcm(), k.data(), nonce.data(), nullptr) == 1 &&
        EVP_EncryptUpdate(c.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) == 1 &&
        EVP_EncryptUpdate(c.get(), cipher.data(), &len, plain.data(), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(c.get(), cipher.data() + len, &more) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) == 1;
    if (!ok) return Result<Bytes>::fail("encryption failed");
    out.insert(out.end(), cipher.begin(), cipher.begin() + len + more);
    out.insert(out.end(), tag.begin(), tag.end());
    return out;
}

constexpr const char* kNotAuthentic = "encrypted store failed authentication (tampered, or another key)";

Result<Bytes> unseal(const Bytes& sealed, const std::string& keyText_) {
    if (sealed.size() < sizeof kMagic + kNonce + kTag || !std::equal(kMagic, kMagic + sizeof kMagic, sealed.begin())) {
        return Result<Bytes>::fail("encrypted store has an unknown format", kDamaged);
    }
    const Bytes k = keyOf(keyText_);
    const uint8_t* nonce = sealed.data() + sizeof kMagic;
    const uint8_t* body = nonce + kNonce;
    const std::size_t bodyLen = sealed.size() - sizeof kMagic - kNonce - kTag;
    Bytes plain(bodyLen + kTag);
    int len = 0, more = 0;
    const Cipher c(EVP_CIPHER_CTX_new());
    const bool ready =
        c && k.size() == 32 && Evp::aes256gcm() &&
        EVP_DecryptInit_ex2(c.get(), Evp::aes256gcm(), k.data(), nonce, nullptr) == 1 &&
        EVP_DecryptUpdate(c.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) == 1 &&
        EVP_DecryptUpdate(c.get(), plain.data(), &len, body, static_cast<int>(bodyLen)) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, kTag, const_cast<uint8_t*>(body + bodyLen)) == 1;
    if (!ready) return Result<Bytes>::fail("encrypted store cannot be decrypted");
    if (EVP_DecryptFinal_ex(c.get(), plain.data() + len, &more) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return Result<Bytes>::fail(kNotAuthentic, kDamaged);
    }
    plain.resize(static_cast<std::size_t>(len + more));
    return plain;
}

Result<std::string> keepAside(const File& f);

Status save(const Items& items) {
    auto f = storeFile();
    if (!f) return f.error();
    auto k = keyText(true);
    if (!k && k.error().code == kDamaged) {
        // No store is sealed under it (a load would have kept both aside):
        // a damaged key protects nothing, and a new one is made.
        auto key = installKeyFile();
        if (!key) return key.error();
        auto kept = keepAside(*key);
        if (!kept) return kept.error();
        ErrorSink::report("EncryptedLocalStore",
                          std::string(kDamagedKey) + "; kept as " + *kept + ", a new key is made");
        k = keyText(true);
    }
    if (!k) return k.error();
    auto sealed = seal(serialise(items), *k);
    if (!sealed) return sealed.error();
    return f->write(*sealed);
}

// The current items: empty when there is no store yet, an error when the
// store exists but cannot be trusted. A store an install still holds from
// the built-in development key is read once under it and sealed again
// under the install's own key.
Result<Items> load() {
    auto f = storeFile();
    if (!f) return f.error();
    bool missing = false;
    auto sealed = f->read(&missing);
    if (!sealed) return missing ? Result<Items>(Items{}) : Result<Items>(sealed.error());
    auto k = keyText(false);
    if (!k) return k.error();
    auto plain = k->empty() ? Result<Bytes>::fail(kNotAuthentic, kDamaged) : unseal(*sealed, *k);
    if (!plain && keySource() == KeySource::Install) {
        auto old = unseal(*sealed, settings().developmentText);
        if (!old) return plain.error();
        auto items = deserialise(std::move(old).value());
        if (!items) return items.error();
        if (auto resealed = save(*items); !resealed) return resealed.error();
        return items;
    }
    if (!plain) return plain.error();
    return deserialise(std::move(plain).value());
}

/// Moves `f` to the first free name of "<name>.damaged", "<name>.damaged.1", ...
Result<std::string> keepAside(const File& f) {
    std::string name = f.name() + ".damaged";
    for (int n = 1;; ++n) {
        auto dest = f.parent().resolvePath(name);
        if (!dest) return dest.error();
        if (!dest->exists()) {
            if (auto moved = f.moveTo(*dest); !moved) return moved.error();
            return name;
        }
        if (n == 100) return Result<std::string>::fail("no free name beside " + f.name());
        name = f.name() + ".damaged." + std::to_string(n);
    }
}

// A store whose content cannot be trusted (damaged, tampered with, or sealed
// under a key this install does not have) would refuse every later read and
// write: it is kept aside, with a damaged install key, reported once, and
// a fresh store begins. A store that cannot be read at this moment (the
// disk) is refused as it stands.
Result<Items> loadOrRenew() {
    auto items = load();
    if (items || items.error().code != kDamaged) return items;
    std::string report = items.error().message;
    auto store = storeFile();
    if (!store) return store.error();
    auto kept = keepAside(*store);
    if (kept && items.error().message == kDamagedKey) {
        if (auto key = installKeyFile()) {
            if (auto keyKept = keepAside(*key); !keyKept) kept = keyKept.error();
        }
    }
    if (!kept) {
        ErrorSink::report("EncryptedLocalStore", report + "; it could not be kept aside: " + kept.error().message);
        return items.error();
    }
    ErrorSink::report("EncryptedLocalStore", report + "; kept as " + *kept + ", a fresh store begins");
    return Items{};
}

}  // namespace

Status EncryptedLocalStore::setItem(std::string_view name, const ByteArray& data) {
    return setItems({{std::string(name), data}});
}

Status EncryptedLocalStore::setItems(const std::vector<std::pair<std::string, ByteArray>>& named) {
    auto items = loadOrRenew();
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
    auto items = loadOrRenew();
    if (!items) {
        ErrorSink::report("EncryptedLocalStore", items.error().message);
        return std::nullopt;
    }
    auto it = items->find(std::string(name));
    if (it == items->end()) return std::nullopt;
    return ByteArray(it->second);
}

Status EncryptedLocalStore::removeItem(std::string_view name) {
    auto items = loadOrRenew();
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
    if (auto listed = f->parent().getDirectoryListing())
        for (const auto& name : *listed)
            if (name.rfind(f->name() + ".damaged", 0) == 0)
                if (auto kept = f->parent().resolvePath(name)) (void)kept->deleteFile();
    if (!f->exists()) return {};
    return f->deleteFile();
}

bool EncryptedLocalStore::renewed() {
    auto f = storeFile();
    if (!f) return false;
    auto kept = f->parent().resolvePath(f->name() + ".damaged");
    return kept && kept->exists();
}

void EncryptedLocalStore::setKey(std::string_view keyText_) { settings().override = std::string(keyText_); }

void EncryptedLocalStore::setDeveloperRun(bool on) { settings().developerRun = on; }

bool EncryptedLocalStore::isDeveloperRun() { return developerRun(); }

void EncryptedLocalStore::setDevelopmentKeyText(std::string_view text) {
    settings().developmentText = text.empty() ? std::string(kDefaultDevelopmentKeyText) : std::string(text);
}

bool EncryptedLocalStore::usingDevelopmentKey() { return keySource() == KeySource::Development; }

bool EncryptedLocalStore::warnIfDevelopmentKey() {
    static bool warned = false;
    static const ProcessResetHook resetHook([] { warned = false; });  // tests start afresh
    if (warned || !usingDevelopmentKey()) return false;
    warned = true;
    std::fputs(
        "quarrix: warning: developer run (QRX_ELS_DEVELOPMENT=1): the encrypted local store uses the built-in "
        "development key, which protects nothing\n",
        stderr);
    return true;
}

}  // namespace platform
