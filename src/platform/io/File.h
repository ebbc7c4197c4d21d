#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// A file or folder inside one of the two storage folders (application
/// storage and documents), both under one configurable root:
///   QRX_DATA_DIR, else $XDG_DATA_HOME/quarrix, else ~/.local/share/quarrix.
///
/// Paths are relative and can never leave their folder: absolute paths and
/// ".." are refused by resolvePath, and every operation checks, after
/// following symbolic links, that the real path is still inside (below the
/// folder held open since its first use, see KeptFolders in File.cpp). Writes are
/// atomic: a temporary file beside the target, fsync, rename, fsync of the
/// folder (a Sync::ProcessOnly write skips both syncs). A temporary file left by an interrupted write is ignored by
/// listings and reads and removed by the next write into its folder.
class File {
public:
    /// The application's private storage folder.
    static File applicationStorageDirectory();
    /// The user's documents folder.
    static File documentsDirectory();

    /// The root both folders live under (created on first use).
    static std::filesystem::path storageRoot();
    /// Overrides the root (tests, settings); an empty path restores the default.
    static void setStorageRoot(std::filesystem::path root);
    static std::filesystem::path defaultStorageRoot();

    /// Called after the temporary file is written and synced, before the
    /// rename (for a record written in place: before its slot is written,
    /// with the file's own path); returning false abandons the write there
    /// (fault injection).
    using WriteHook = std::function<bool(const std::filesystem::path& tempFile)>;
    static void setWriteHook(WriteHook hook);

    /// Start-up: from here writes are held in memory, the newest content of
    /// each file, until commitHeldWrites() writes them all at once (every
    /// temporary file written, then synced, then renamed, then each folder
    /// synced once). Reads, listings and deletes see the held content; a
    /// move commits first. A kill before the commit leaves the old files.
    static void holdWrites();
    /// Writes what is held and ends the hold; the first failure is returned
    /// (the other files are written all the same). Nothing held: nothing done.
    static Status commitHeldWrites();
    /// Before something is sent that the disk must already hold: writes
    /// what is held and goes on holding. True when nothing is held.
    static bool landHeldWrites();
    static bool holdingWrites();
    /// The fsyncs storage writes have made in this process (files and folders).
    static uint64_t syncCount();
    /// Whether a file name is one of our temporary files.
    static bool isTemporaryName(std::string_view fileName);
    /// The file `relative` below any folder `root` (the rules of resolvePath
    /// and the link check of every operation), read as readFileShared reads
    /// a file, and opened by the lookup that proves it inside. `refused`
    /// (when given) tells a path that would leave `root` apart from a
    /// missing or unreadable file; `tooLarge` a file over `maxBytes`.
    static Result<SharedBytes> readBelow(const std::filesystem::path& root, std::string_view relative,
                                         uint64_t maxBytes, bool* tooLarge, bool* refused, bool mayMap);

    /// A path below this one. Fails on an absolute path, a ".." part, an
    /// empty part name that is a temporary file's, or a NUL byte.
    Result<File> resolvePath(std::string_view relative) const;
    /// The path relative to its storage folder ("" for the folder itself).
    const std::string& relativePath() const { return m_rel; }
    std::string name() const;
    File parent() const;
    std::filesystem::path nativePath() const { return m_base / m_rel; }

    bool exists() const;
    bool isDirectory() const;
    /// `missing` (when given): the failure is that nothing is there, as
    /// exists() would have answered (one lookup instead of two).
    Result<Bytes> read(bool* missing = nullptr) const;
    Result<std::string> readText(bool* missing = nullptr) const;
    /// Whether a write survives a power cut once it returns (the file and its
    /// folder synced), or only a killed process: for records that are only a
    /// hint, where an old or empty file after a power cut is read as none.
    enum class Sync { Durable, ProcessOnly };
    /// Replaces the content atomically, making parent folders as needed.
    Status write(const Bytes& bytes, Sync sync = Sync::Durable) const;
    Status write(std::string_view text) const;
    /// The format version writeRecord writes into each slot's header.
    static constexpr uint8_t RECORD_VERSION = 1;
    /// For a record saved often (the user's blobs): the file holds two
    /// slots, each a sequence number, the format version, a length, a
    /// checksum and the content;
    /// a write fills the slot not holding the newest content in place and
    /// syncs its data once (no rename, no folder sync). A write cut short
    /// spoils only its own slot, so a read finds the old content or the new.
    /// A file written whole (by write(), or before records) reads as it is
    /// and becomes a record at its first writeRecord, by an atomic write();
    /// so does one its content outgrows. Always durable.
    Status writeRecord(const Bytes& content) const;
    /// A record's newest intact content (also from a record cut short), or a
    /// file written whole as it is. A record with no intact slot, or one a
    /// later format version wrote, is an error (`missing` false).
    Result<Bytes> readRecord(bool* missing = nullptr) const;
    Status deleteFile() const;
    /// Fails on a non-empty folder unless `deleteContents`.
    Status deleteDirectory(bool deleteContents = false) const;
    /// Makes the folder and any missing parents.
    Status createDirectory() const;
    /// Names of the entries, sorted, temporary files left out.
    Result<std::vector<std::string>> getDirectoryListing() const;
    /// Renames within the same storage folder; replaces `dest` when `overwrite`.
    Status moveTo(const File& dest, bool overwrite = false) const;

private:
    File(std::filesystem::path base, std::string rel) : m_base(std::move(base)), m_rel(std::move(rel)) {}
    static File folder(const char* sub);
    Result<std::filesystem::path> checked() const;
    static Result<std::string> joinRelative(std::string rel, std::string_view relative);
    /// `makeRoot`: a missing storage folder is made on first use. `exists`
    /// (when given): whether the path names something (links followed).
    static Result<std::filesystem::path> realBelow(const std::filesystem::path& root, const std::string& rel,
                                                   bool makeRoot, bool* exists);
    /// `rel` below `root` opened for reading: by the lookup that proves it
    /// inside, else (links the kernel cannot judge) by the full walk and an
    /// open of the path it gives. The descriptor (the caller closes it);
    /// `path`: the file's path; `refused`: the path check failed.
    static Result<int> openBelow(const std::filesystem::path& root, const std::string& rel, bool makeRoot,
                                 std::filesystem::path& path, bool* missing, bool* refused);

    std::filesystem::path m_base;
    std::string m_rel;
};

/// Makes `dir` and its missing parents as folders only their user may enter
/// (0700); folders already there keep their mode.
Status makePrivateFolders(const std::filesystem::path& dir);
/// Creates `path` (and its folders, as makePrivateFolders) empty and
/// readable by its user only (0600) when it is missing, for a file another
/// library then opens by name (a database, a log); an existing file is left
/// as it is.
Status createPrivateFile(const std::filesystem::path& path);

/// Takes group and other access off the storage folders and everything in
/// them (folders 0700, files 0600 at most), as older builds left them
/// readable; links are not followed, and the root itself (it may be a folder
/// the user chose) is left as it is. `roots`: the storage roots to walk
/// (each holds the two storage folders). Once, at start-up.
Status makeStorageFoldersPrivate(const std::vector<std::filesystem::path>& roots);

/// The most a whole-file read takes in (256 MiB).
inline constexpr uint64_t MAX_READ_FILE_BYTES = 256u * 1024u * 1024u;

/// The whole of a regular file anywhere on disk, read in one go (one open,
/// one fstat, reads straight into the result; files over
/// MAX_READ_FILE_BYTES are refused). For storage files use File, which keeps
/// the path inside its folder.
Result<Bytes> readFileBytes(const std::filesystem::path& path);
/// The same into a string, refusing files over `maxBytes`; `tooLarge` (when
/// given) tells that refusal apart from a missing or unreadable file.
Result<std::string> readFileText(const std::filesystem::path& path, uint64_t maxBytes = MAX_READ_FILE_BYTES,
                                 bool* tooLarge = nullptr);

/// A file for a load that keeps its bytes: with `mayMap` (a file nothing
/// rewrites, see MappedFile) mapped from 64 KiB on, else read into a string
/// (below that size a mapping costs more than the copy). Refuses files over
/// `maxBytes` as readFileText does.
Result<SharedBytes> readFileShared(const std::filesystem::path& path, uint64_t maxBytes, bool* tooLarge, bool mayMap);

/// A regular file's bytes mapped read-only where the system keeps them, not
/// copied into fresh memory: only the pages read are touched. For the
/// application's own files and the fonts folder, which nothing rewrites while
/// the game runs (a file cut short under a mapping faults its reader).
class MappedFile {
public:
    /// Refuses files over `maxBytes` (`tooLarge` tells that refusal apart);
    /// an empty file maps to no bytes.
    static Result<std::shared_ptr<const MappedFile>> open(const std::filesystem::path& path,
                                                          uint64_t maxBytes = 256u << 20, bool* tooLarge = nullptr);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    /// Owns a mapping made elsewhere (unmapped with the last owner).
    static std::shared_ptr<const MappedFile> adopt(const unsigned char* data, std::size_t size);

private:
    MappedFile(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    const unsigned char* m_data;
    std::size_t m_size;
};

}  // namespace platform
