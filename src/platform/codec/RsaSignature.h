#pragma once
#include <string>
#include <string_view>

namespace platform {

/// RSA signatures with SHA-256 (PKCS #1 v1.5), as an app store signs its
/// purchase data: the private key as PEM text, the public key as Base64 of
/// its DER SubjectPublicKeyInfo, the signature as Base64.
class RsaSignature {
public:
    /// The Base64 signature of `data`; "" when the key cannot be read.
    static std::string sign(std::string_view privateKeyPem, std::string_view data);
    /// Whether `signatureBase64` is a valid signature of `data` under the key.
    static bool verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signatureBase64);
};

}  // namespace platform
