#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// Reads a ZIP archive held in memory. Opening checks the whole central
/// directory: an archive with an entry whose name is absolute or climbs
/// with "..", an encrypted entry, or sizes beyond the limits is refused as
/// a whole. Reading an entry stops at its declared size, so a lying header
/// cannot inflate without bound.
class ZipReader {
public:
    struct Limits {
        std::size_t maxEntries = 10000;
        uint64_t maxEntrySize = 64ull * 1024 * 1024;
        uint64_t maxTotalSize = 256ull * 1024 * 1024;
    };
    struct Entry {
        std::string name;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        bool isDirectory = false;
    };

    static Result<ZipReader> open(Bytes archive);
    static Result<ZipReader> open(Bytes archive, const Limits& limits);

    /// In archive order.
    const std::vector<Entry>& entries() const { return m_entries; }
    bool contains(std::string_view name) const;
    /// The inflated bytes of the named entry; fails on a missing name, a
    /// CRC mismatch or data that runs past the declared size.
    Result<Bytes> read(std::string_view name) const;

private:
    ZipReader() = default;
    std::shared_ptr<const Bytes> m_archive;
    std::vector<Entry> m_entries;
    Limits m_limits;
};

}  // namespace platform
