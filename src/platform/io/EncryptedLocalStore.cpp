#include "platform/io/EncryptedLocalStore.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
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
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), k.data());
    return k;
}

Result<File> storeFile() { return File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/items.bin"); }

using Items = std::map<std::string, Bytes>;

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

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
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) return Result<Bytes>::fail("no random bytes");
    out.insert(out.end(), nonce.begin(), nonce.end());
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    Bytes cipher(plain.size() + 16);
    int total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) !=
            1 ||
        EVP_EncryptUpdate(ctx.get(), cipher.data(), &len, plain.data(), static_cast<int>(plain.size())) != 1) {
        return Result<Bytes>::fail("encryption failed");
    }
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher.data() + total, &len) != 1)
        return Result<Bytes>::fail("encryption failed");
    total += len;
    cipher.resize(static_cast<std::size_t>(total));
    Bytes tag(kTag);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1) {
        return Result<Bytes>::fail("encryption failed");
    }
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
    Bytes tag(body + bodyLen, body + bodyLen + kTag);
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes plain(bodyLen + 16);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) !=
            1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodyLen)) != 1) {
        return Result<Bytes>::fail("encrypted store cannot be decrypted");
    }
    int total = len;
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data());
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + total, &len) != 1) {
        return Result<Bytes>::fail("encrypted store failed authentication (tampered, or another key)");
    }
    total += len;
    plain.resize(static_cast<std::size_t>(total));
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
