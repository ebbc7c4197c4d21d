#pragma once
#include <functional>
#include <optional>
#include <string>

#include "norvo2/loaders/MediaLoader.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Hook.h"

namespace norvo2 {

/// Loads dialog art packages through the media loader with the package
/// rewrite: a compressed body is inflated, the address of each shared-asset
/// import record becomes what `sharedAssetUrlConverter` gives for it, and
/// the length field is fixed.
class UILoader {
public:
    /// Record types the rewrite reads.
    static constexpr uint16_t RECORD_END = 0;
    static constexpr uint16_t RECORD_IMPORT = 71;
    /// Largest inflated package taken.
    static constexpr size_t MAX_INFLATED = MediaLoader::MAX_BYTES;

    /// Import file name -> the URL it loads from. An empty answer refuses the
    /// name, and with it the package. On the stand-in: imports unchanged.
    static platform::Hook<std::string(const std::string&)>& sharedAssetUrlConverter();

    static void load(const std::string& url, MediaLoader::Answer answer, bool byteCache = true,
                     bool bypassUrlFunction = false);

    /// The rewritten package, or none when the bytes are not a well-formed
    /// package (unknown signature, a length or text running past the end, a
    /// missing end record, a body inflating past MAX_INFLATED, a refused
    /// import). `bytes` themselves when the rewrite changes nothing.
    static std::optional<platform::SharedBytes> rewrite(const platform::SharedBytes& bytes);
    /// The long-form header of an import record with a body of `length` bytes.
    static platform::Bytes getImportAssets2Header(uint32_t length);
};

}  // namespace norvo2
