/*
 * Opens the input as a zip, limited to 1 MiB an entry and 4 MiB in total, and reads each entry by
 * name.
 */
#include <cstddef>
#include <cstdint>

#include "platform/codec/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ZipReader::Limits limits;
    limits.maxEntrySize = 1u << 20;
    limits.maxTotalSize = 1u << 22;
    auto z = platform::ZipReader::open(platform::Bytes(data, data + size), limits);
    if (z.ok()) {
        for (const auto& e : z->entries()) (void)z->read(e.name);
    }
    return 0;
}
