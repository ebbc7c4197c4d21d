/*
 * Signs data with a PEM private key and checks signatures against a Base64 public key, both
 * through OpenSSL's one-shot digest-sign calls with SHA-256. Failures aren't told apart: sign()
 * gives an empty string and verify() gives false. Keys and contexts sit in unique_ptrs, so the
 * early returns release them.
 */
#include "platform/codec/RsaSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/codec/Evp.h"

namespace platform {

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;
}  // namespace

std::string RsaSignature::sign(std::string_view privateKeyPem, std::string_view data) {
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    if (!bio) return {};
    // The BIO only borrows the PEM text; the parsed key stands on its own, so the BIO can go
    // before the key is tested.
    Key key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    Ctx ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, Evp::sha256(), nullptr, key.get()) != 1) return {};
    size_t len = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    // With no output buffer, this call only reports the largest size the signature can have.
    if (EVP_DigestSign(ctx.get(), nullptr, &len, in, data.size()) != 1) return {};
    std::vector<unsigned char> sig(len);
    // The second call signs and sets len to the bytes written, which is why the encoding below
    // uses len and not sig.size().
    if (EVP_DigestSign(ctx.get(), sig.data(), &len, in, data.size()) != 1) return {};
    return Base64::encode(std::string_view(reinterpret_cast<const char*>(sig.data()), len));
}

bool RsaSignature::verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signatureBase64) {
    auto der = Base64::decode(publicKeyBase64);
    auto sig = Base64::decode(signatureBase64);
    if (!der || !sig || der.value().empty() || sig.value().empty()) return false;
    // d2i_PUBKEY moves the pointer it is given past what it has read, so it gets a copy.
    const unsigned char* p = der.value().data();
    Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.value().size())));
    Ctx ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, Evp::sha256(), nullptr, key.get()) != 1) return false;
    // Only 1 means a match; a mismatch and an error give other values, some of them negative, so
    // the result must not be used as a plain truth value.
    return EVP_DigestVerify(ctx.get(), sig.value().data(), sig.value().size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace platform
