#pragma once
#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// Triple DES (EDE). A 24-byte key is three keys; a 16-byte key is the
/// two-key form (the third key repeats the first).
class TripleDes {
public:
    enum class Mode { Ecb, Cbc };
    enum class Padding { None, Pkcs5 };

    struct Options {
        Mode mode = Mode::Ecb;
        Padding padding = Padding::Pkcs5;
        Bytes iv;  ///< 8 bytes, CBC only
    };

    static Result<Bytes> encrypt(const Bytes& key, const Bytes& data, const Options& options);
    static Result<Bytes> decrypt(const Bytes& key, const Bytes& data, const Options& options);
};

}  // namespace platform
