/*
 * Reads entries of a ZIP archive held in memory, with minizip working on the buffer through
 * callbacks. open() takes over the bytes, walks the directory once and fails at the first entry
 * that breaks a rule, so the list in the reader it returns is within the limits. read() finds the
 * name in that list, opens a new handle on the same bytes and inflates the entry, holding it to
 * the size listed by open().
 */
#include "platform/codec/ZipReader.h"

#include <cstring>

#include <unzip.h>

#include "platform/core/ConfinedPath.h"

namespace platform {

namespace {

// minizip reads through these callbacks from our buffer instead of a file.
struct MemStream {
    // Borrowed: the archive must outlive the stream.
    const Bytes* data;
    uint64_t pos;
};

voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int) {
    // The file name is ignored; `opaque` carries the archive. memClose() deletes the stream.
    return new MemStream{static_cast<const Bytes*>(opaque), 0};
}
uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<MemStream*>(stream);
    // A read at the end gives 0 bytes, and one that crosses it gives just what is left.
    const uint64_t avail = s->pos < s->data->size() ? s->data->size() - s->pos : 0;
    const uint64_t n = size < avail ? size : avail;
    if (n > 0) std::memcpy(buf, s->data->data() + s->pos, n);
    s->pos += n;
    return static_cast<uLong>(n);
}
// The archive is read-only, so writes report nothing written.
uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream) { return static_cast<MemStream*>(stream)->pos; }
long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemStream*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = s->pos;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = s->data->size();
            break;
        default:
            return -1;
    }
    // Compares by subtraction, so that base + offset can't wrap around. With 100 bytes, base 90
    // and offset 20, 90 is more than 80 and the seek fails. Landing exactly on the end is allowed.
    if (offset > s->data->size() || base > s->data->size() - offset) return -1;
    s->pos = base + offset;
    return 0;
}
int ZCALLBACK memClose(voidpf, voidpf stream) {
    delete static_cast<MemStream*>(stream);
    return 0;
}
int ZCALLBACK memError(voidpf, voidpf) { return 0; }

struct Unz {
    unzFile f = nullptr;
    explicit Unz(const Bytes* data) {
        zlib_filefunc64_def def{};
        def.zopen64_file = memOpen;
        def.zread_file = memRead;
        def.zwrite_file = memWrite;
        def.ztell64_file = memTell;
        def.zseek64_file = memSeek;
        def.zclose_file = memClose;
        def.zerror_file = memError;
        // The callback table wants a non-const pointer; the callbacks only read through it.
        def.opaque = const_cast<Bytes*>(data);
        // f stays null when no ZIP directory is found, so users of Unz test it first.
        f = unzOpen2_64("memory", &def);
    }
    ~Unz() {
        if (f) unzClose(f);
    }
    Unz(const Unz&) = delete;
    Unz& operator=(const Unz&) = delete;
};

/// Entry names stay inside the folder they are unpacked to; directory
/// entries ("a/") count as names.
bool safeName(const std::string& name) { return platform::isConfinedFile(name); }

}  // namespace

Result<ZipReader> ZipReader::open(Bytes archive) { return open(std::move(archive), Limits{}); }

Result<ZipReader> ZipReader::open(Bytes archive, const Limits& limits) {
    ZipReader z;
    // Moved into shared storage before minizip sees it, so the bytes keep their address when the
    // reader itself is moved or copied.
    z.m_archive = std::make_shared<const Bytes>(std::move(archive));
    z.m_limits = limits;
    Unz u(z.m_archive.get());
    if (!u.f) return Result<ZipReader>::fail("ZIP: not an archive or its directory is damaged");
    unz_global_info64 gi{};
    if (unzGetGlobalInfo64(u.f, &gi) != UNZ_OK) return Result<ZipReader>::fail("ZIP: unreadable directory");
    // Refuses by the declared count before any entry is read; the loop counts again, so the limit
    // doesn't rest on that number alone.
    if (gi.number_entry > limits.maxEntries) {
        return Result<ZipReader>::fail("ZIP: too many entries (" + std::to_string(gi.number_entry) + ")");
    }
    uint64_t total = 0;
    int rc = unzGoToFirstFile(u.f);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(u.f, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return Result<ZipReader>::fail("ZIP: unreadable entry header");
        }
        // Must precede the assign() below, which would read past the buffer for a longer name. The
        // longest name accepted is 1023 bytes.
        if (info.size_filename >= sizeof name) return Result<ZipReader>::fail("ZIP: entry name too long");
        Entry e;
        e.name.assign(name, info.size_filename);
        e.size = info.uncompressed_size;
        e.compressedSize = info.compressed_size;
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        if (!safeName(e.name)) return Result<ZipReader>::fail("ZIP: refused unsafe entry name \"" + e.name + "\"");
        // Bit 0 of the entry's flags marks encryption.
        if (info.flag & 1u) return Result<ZipReader>::fail("ZIP: encrypted entry \"" + e.name + "\"");
        if (e.size > limits.maxEntrySize) return Result<ZipReader>::fail("ZIP: entry \"" + e.name + "\" too large");
        // Adds up declared sizes; nothing is inflated here. With a limit of 100, entries of 60 and
        // 50 fail at the second. read() later holds the data to these sizes.
        total += e.size;
        if (total > limits.maxTotalSize) return Result<ZipReader>::fail("ZIP: archive inflates beyond the limit");
        if (z.m_entries.size() >= limits.maxEntries) return Result<ZipReader>::fail("ZIP: too many entries");
        z.m_entries.push_back(std::move(e));
        rc = unzGoToNextFile(u.f);
    }
    // The walk must end by reaching the end of the list; another code means it broke off early.
    if (rc != UNZ_END_OF_LIST_OF_FILE) return Result<ZipReader>::fail("ZIP: damaged directory");
    return z;
}

bool ZipReader::contains(std::string_view name) const {
    for (const auto& e : m_entries) {
        if (e.name == name) return true;
    }
    return false;
}

Result<Bytes> ZipReader::read(std::string_view name) const {
    const Entry* entry = nullptr;
    for (const auto& e : m_entries) {
        if (e.name == name) {
            // The first match wins if a name occurs twice, as it does in unzLocateFile() below.
            entry = &e;
            break;
        }
    }
    if (!entry) return Result<Bytes>::fail("ZIP: no entry \"" + std::string(name) + "\"");
    // A handle of its own for each call, so reads share no position, and the destructor closes it
    // on every return.
    Unz u(m_archive.get());
    if (!u.f) return Result<Bytes>::fail("ZIP: archive cannot be reopened");
    const std::string key(name);
    // The 1 asks for a case-sensitive match, like the comparison above.
    if (unzLocateFile(u.f, key.c_str(), 1) != UNZ_OK) return Result<Bytes>::fail("ZIP: entry not found: " + key);
    if (unzOpenCurrentFile(u.f) != UNZ_OK) return Result<Bytes>::fail("ZIP: cannot open entry " + key);
    Bytes out;
    // open() has already held this size to maxEntrySize.
    out.reserve(static_cast<std::size_t>(entry->size));
    uint8_t buf[16384];
    for (;;) {
        const int n = unzReadCurrentFile(u.f, buf, sizeof buf);
        if (n < 0) {
            unzCloseCurrentFile(u.f);
            return Result<Bytes>::fail("ZIP: damaged data in entry " + key);
        }
        if (n == 0) break;
        // Tested before the bytes are added, so the output never grows past the declared size,
        // whatever the compressed data yields.
        if (out.size() + static_cast<std::size_t>(n) > entry->size) {
            unzCloseCurrentFile(u.f);
            return Result<Bytes>::fail("ZIP: entry " + key + " inflates past its declared size");
        }
        out.insert(out.end(), buf, buf + n);
    }
    // minizip compares the CRC when a fully read entry is closed, so this result has to be checked
    // before the data is returned.
    if (unzCloseCurrentFile(u.f) != UNZ_OK) return Result<Bytes>::fail("ZIP: CRC mismatch in entry " + key);
    if (out.size() != entry->size) return Result<Bytes>::fail("ZIP: entry " + key + " is shorter than declared");
    return out;
}

}  // namespace platform
