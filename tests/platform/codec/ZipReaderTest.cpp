/*
 * Checks the archive reader against real archives that makeZip writes to a temporary folder and
 * hands back as bytes. Names and limits are judged when an archive is opened, so one bad entry
 * refuses all of it, while a false size in the headers only shows when that entry is read. The
 * tests for damaged input start from a valid archive and change its bytes.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/codec/ZipReader.h"
#include "support/TempDir.h"

using platform::Bytes;
using platform::ZipReader;

namespace {

// Builds a real archive with minizip's writer and returns its bytes.
Bytes makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    qrxtest::TempDir dir;
    const auto path = (dir / "a.zip").string();
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(z);
    }
    // Closing writes the central directory at the end of the file, so the bytes can only be read
    // back after this.
    zipClose(z, nullptr);
    return platform::toBytes(qrxtest::TempDir::read(path));
}

}  // namespace

TEST(ZipReader, ListsAndReadsEntriesFromMemory) {
    // One repeated letter deflates well, which is what lets the test tell the compressed size from
    // the real one.
    const std::string big(100000, 'x');
    auto z = ZipReader::open(makeZip({{"textures/a.xml", "<a/>"}, {"p/big.bin", big}, {"dir/", ""}}));
    ASSERT_TRUE(z.ok()) << z.error().message;
    ASSERT_EQ(z->entries().size(), 3u);
    EXPECT_EQ(z->entries()[0].name, "textures/a.xml");
    EXPECT_EQ(z->entries()[1].size, big.size());
    EXPECT_LT(z->entries()[1].compressedSize, big.size());
    EXPECT_TRUE(z->entries()[2].isDirectory);
    EXPECT_EQ(platform::toString(*z->read("textures/a.xml")), "<a/>");
    EXPECT_EQ(platform::toString(*z->read("p/big.bin")), big);
    EXPECT_TRUE(z->contains("p/big.bin"));
    EXPECT_FALSE(z->read("missing").ok());
}

TEST(ZipReader, RefusesUnsafeNamesAndGarbage) {
    for (const char* name : {"../evil.txt", "a/../../b", "/etc/passwd", "C:/x", "a\\..\\b"}) {
        // A harmless entry comes first, so the refusal shows that a single bad name anywhere is
        // enough.
        auto z = ZipReader::open(makeZip({{"ok.txt", "1"}, {name, "2"}}));
        ASSERT_FALSE(z.ok()) << name;
        EXPECT_NE(z.error().message.find("unsafe"), std::string::npos) << z.error().message;
    }
    EXPECT_FALSE(ZipReader::open(Bytes{}).ok());
    EXPECT_FALSE(ZipReader::open(platform::toBytes("PK\x03\x04 not really a zip")).ok());
    Bytes truncated = makeZip({{"a.txt", "hello"}});
    // The end record takes up the last 22 bytes of an archive without a comment, so losing 10 cuts
    // into it.
    truncated.resize(truncated.size() - 10);
    EXPECT_FALSE(ZipReader::open(truncated).ok());
}

TEST(ZipReader, CapsSizesAgainstBombs) {
    const Bytes archive = makeZip({{"zeros", std::string(1 << 20, '\0')}, {"b", "x"}});
    EXPECT_LT(archive.size(), 5000u);
    ZipReader::Limits small;
    small.maxEntrySize = 1000;
    EXPECT_FALSE(ZipReader::open(archive, small).ok());
    ZipReader::Limits total;
    // Half of the 1 MiB that the first entry unpacks to.
    total.maxTotalSize = 1 << 19;
    EXPECT_FALSE(ZipReader::open(archive, total).ok());
    ZipReader::Limits count;
    count.maxEntries = 1;
    EXPECT_FALSE(ZipReader::open(archive, count).ok());

    // Headers that understate the size: reading stops at the stated size.
    Bytes lying = archive;
    auto patchSize = [&](const char* signature, std::size_t sizeOffset) {
        // The margin of 46 keeps the compare and the four writes, which reach i + 27 at most,
        // inside the buffer.
        for (std::size_t i = 0; i + 46 < lying.size(); ++i) {
            if (std::memcmp(&lying[i], signature, 4) == 0) {
                // The field is little-endian: 100 goes in the low byte and the other three are
                // cleared.
                lying[i + sizeOffset] = 100;  // uncompressed size of the first entry: 100 bytes
                lying[i + sizeOffset + 1] = lying[i + sizeOffset + 2] = lying[i + sizeOffset + 3] = 0;
                return;
            }
        }
    };
    // Both headers get the same false size, so they still agree with each other.
    patchSize("PK\x03\x04", 22);  // local header
    patchSize("PK\x01\x02", 24);  // central directory
    auto z = ZipReader::open(lying);
    ASSERT_TRUE(z.ok()) << z.error().message;
    EXPECT_EQ(z->entries()[0].size, 100u);
    EXPECT_FALSE(z->read("zeros").ok());  // stopped at 100 bytes, then the CRC does not match
}
