/*
 * Encrypts and decrypts whole buffers with Triple DES through OpenSSL's EVP cipher calls. Both
 * public methods lead to run(), which picks the cipher from key length and mode, checks the sizes,
 * and then sets up, updates and finishes one context per call.
 */
#include "platform/codec/TripleDes.h"

#include <memory>

#include <openssl/evp.h>

namespace platform {

namespace {

Result<Bytes> run(const Bytes& key, const Bytes& data, const TripleDes::Options& o, bool encrypt) {
    const EVP_CIPHER* cipher = nullptr;
    // The length alone chooses between the three-key and the two-key cipher.
    if (key.size() == 24) {
        cipher = o.mode == TripleDes::Mode::Ecb ? EVP_des_ede3_ecb() : EVP_des_ede3_cbc();
    } else if (key.size() == 16) {
        cipher = o.mode == TripleDes::Mode::Ecb ? EVP_des_ede_ecb() : EVP_des_ede_cbc();
    } else {
        return Result<Bytes>::fail("Triple DES key must be 16 or 24 bytes, not " + std::to_string(key.size()));
    }
    // OpenSSL takes the IV as a bare pointer with no length, so a shorter one would be read past
    // its end.
    if (o.mode == TripleDes::Mode::Cbc && o.iv.size() != 8) {
        return Result<Bytes>::fail("Triple DES CBC needs an 8-byte IV");
    }
    if (o.padding == TripleDes::Padding::None && data.size() % 8 != 0) {
        return Result<Bytes>::fail("Triple DES without padding needs whole 8-byte blocks");
    }
    // Holds for both paddings, since padded cipher text is whole blocks too. Encryption with Pkcs5
    // takes any length.
    if (!encrypt && data.size() % 8 != 0) {
        return Result<Bytes>::fail("Triple DES cipher text is not whole 8-byte blocks");
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return Result<Bytes>::fail("Triple DES: out of memory");
    const unsigned char* iv = o.mode == TripleDes::Mode::Cbc ? o.iv.data() : nullptr;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1) {
        return Result<Bytes>::fail("Triple DES: cipher set-up failed");
    }
    // Has to come after the set-up and before the first data. Pkcs5 always adds 1 to 8 bytes: 10
    // bytes become 16, and 16 become 24.
    EVP_CIPHER_CTX_set_padding(ctx.get(), o.padding == TripleDes::Padding::Pkcs5 ? 1 : 0);
    // Room for the input and the padding block; the excess is cut off below.
    Bytes out(data.size() + 16);
    int n1 = 0;
    int n2 = 0;
    // When unpadding, the update holds back the last block for the final call to strip. For 16
    // bytes of cipher text that hide 10, n1 is 8 and n2 is 2. A wrong key usually fails here but
    // can by chance leave valid padding, so success doesn't prove the key; without padding nothing
    // is checked.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        return Result<Bytes>::fail(encrypt ? "Triple DES: encryption failed" : "Triple DES: bad padding or key");
    }
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

}  // namespace

Result<Bytes> TripleDes::encrypt(const Bytes& key, const Bytes& data, const Options& options) {
    return run(key, data, options, true);
}

Result<Bytes> TripleDes::decrypt(const Bytes& key, const Bytes& data, const Options& options) {
    return run(key, data, options, false);
}

}  // namespace platform
