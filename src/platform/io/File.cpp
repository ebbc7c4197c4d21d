#include "platform/io/File.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <zlib.h>

#include "platform/codec/Md5.h"
#include "platform/core/ConfinedPath.h"
#include "platform/core/Singleton.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kTempSuffix = ".qrxtmp";
constexpr uint64_t kMaxReadBytes = MAX_READ_FILE_BYTES;

fs::path& rootOverride() {
    static fs::path p;
    return p;
}

File::WriteHook& writeHook() {
    static File::WriteHook h;
    return h;
}

std::string errnoText(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

bool within(const fs::path& root, const fs::path& p) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator
        if (q == p.end() || *r != *q) return false;
    }
    return true;
}

/// A folder held open for lookups below it (following links, as the real
/// path of the folder does); closed with its last holder.
class FolderFd {
public:
    explicit FolderFd(int fd) : m_fd(fd) {}
    ~FolderFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderFd(const FolderFd&) = delete;
    FolderFd& operator=(const FolderFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
using HeldFolder = std::shared_ptr<const FolderFd>;

int openFolder(const fs::path& dir) { return ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

/// The storage folders and the application folder, kept open: each is opened
/// once, not for every operation below it. A kept folder that has been
/// removed since (no link to it left) is opened again, so a folder removed
/// and made anew is the one used (see belowKept). Only absolute paths are
/// kept (a relative one depends on the working folder); the last few folders
/// used are kept, and a process reset closes them.
class KeptFolders {
public:
    static KeptFolders& get() {
        static KeptFolders k;
        static const ProcessResetHook resetHook([] { get().forgetAll(); });
        return k;
    }
    /// The folder held open (fd < 0 when it cannot be opened; errno tells
    /// why). `make`: a missing folder is made (with its parents) first.
    HeldFolder open(const fs::path& dir, bool make) {
        if (!dir.is_absolute()) return opened(dir, make);
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->path != dir.native()) continue;
            std::rotate(m_kept.begin(), it, it + 1);  // most recent first
            return m_kept.front().folder;
        }
        HeldFolder folder = opened(dir, make);
        if (folder->get() < 0) return folder;
        if (m_kept.size() >= kMaxKept) m_kept.pop_back();
        m_kept.insert(m_kept.begin(), Entry{dir.native(), folder});
        return folder;
    }
    /// `dir` opened anew when `held` has been removed since; null while it is
    /// still there.
    HeldFolder ifRemoved(const fs::path& dir, bool make, const HeldFolder& held) {
        struct stat st {};
        if (::fstat(held->get(), &st) == 0 && st.st_nlink > 0) return nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            std::erase_if(m_kept, [&](const Entry& e) { return e.folder == held; });
        }
        return open(dir, make);
    }

private:
    static constexpr std::size_t kMaxKept = 4;
    struct Entry {
        std::string path;
        HeldFolder folder;
    };
    static HeldFolder opened(const fs::path& dir, bool make) {
        int fd = openFolder(dir);
        if (fd < 0 && errno == ENOENT && make) {
            (void)makePrivateFolders(dir);
            fd = openFolder(dir);
        }
        const int err = errno;
        auto folder = std::make_shared<const FolderFd>(fd);
        errno = err;
        return folder;
    }
    void forgetAll() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.clear();
    }
    std::mutex m_mutex;
    std::vector<Entry> m_kept;
};

enum class Beneath { Yes, Missing, Unsure };

/// Runs `lookup` (given the folder's descriptor; true when it found something
/// below the folder) on the kept folder `root`. A removed folder is empty, so
/// a lookup that found something proves the kept one is still there; one that
/// found nothing runs again on the folder opened anew when the kept one has
/// been removed since. False when the folder cannot be opened (errno tells
/// why).
template <class Lookup>
bool belowKept(const fs::path& root, bool make, Lookup&& lookup) {
    auto& kept = KeptFolders::get();
    const HeldFolder folder = kept.open(root, make);
    if (folder->get() < 0) return false;
    if (lookup(folder->get())) return true;
    const HeldFolder again = kept.ifRemoved(root, make, folder);
    if (!again) return true;
    if (again->get() < 0) return false;
    lookup(again->get());
    return true;
}

/// One kernel lookup of `rel` below the folder: RESOLVE_BENEATH refuses ".."
/// above the folder, absolute paths and every link that leads out of it, so a
/// success proves the real path is inside. Unsure: the kernel refused a link
/// that may still land inside (an absolute one) or cannot do the lookup.
/// With `opened`, the file is opened for reading by that same lookup and the
/// descriptor handed back on Yes (the caller closes it); errno tells why not.
Beneath lookBeneath(int folder, const std::string& rel, int* opened = nullptr) {
    open_how how{};
    how.flags = (opened ? O_RDONLY : O_PATH) | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, folder, rel.empty() ? "." : rel.c_str(), &how, sizeof how);
    if (fd >= 0) {
        if (opened)
            *opened = static_cast<int>(fd);
        else
            ::close(static_cast<int>(fd));
        return Beneath::Yes;
    }
    return errno == ENOENT || errno == ENOTDIR ? Beneath::Missing : Beneath::Unsure;
}

/// Whether `rel` stays inside the folder by the kernel's lookup: the path, or
/// for a path that does not exist (yet) its longest existing head, as the
/// full walk takes a missing tail as it stands. Unsure falls to the walk.
/// `exists`: whether the path itself was found (links followed).
Beneath insideByLookup(int folder, std::string rel, bool& exists) {
    exists = true;
    for (;;) {
        const Beneath b = lookBeneath(folder, rel);
        if (b != Beneath::Missing) return b;
        exists = false;
        if (rel.empty()) return Beneath::Unsure;
        const auto slash = rel.rfind('/');
        rel.resize(slash == std::string::npos ? 0 : slash);
    }
}

std::atomic<uint64_t> s_syncs{0};

int countedSync(int fd) {
    s_syncs.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd);
}

Status syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::fail(errnoText("cannot open folder", dir));
    const int rc = countedSync(fd);
    ::close(fd);
    if (rc != 0) return Status::fail(errnoText("cannot sync folder", dir));
    return {};
}

/// A temporary file's name: this process's id and a count, so no two
/// writes (of this process or another one on the same folder) share one, and
/// short, so a target of up to the 255-byte limit can be written.
std::string temporaryName() {
    static std::atomic<uint64_t> count{0};
    return "." + std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1) + 1) + kTempSuffix;
}

/// The process a temporary file name says wrote it (0: none it can tell).
pid_t writerOf(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    pid_t pid = 0;
    std::size_t i = 1;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i < name.size() && name[i] == '-' ? pid : 0;
}

/// Temporary files an interrupted write left in `dir`: removed the first
/// time this process writes there. One of a process still running (another
/// instance writing now) is left alone.
void sweepLeftovers(const fs::path& dir) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    static const ProcessResetHook resetHook([] {
        const std::lock_guard<std::mutex> lock(mutex);
        swept.clear();
    });
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!swept.insert(dir.native()).second) return;
    }
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!File::isTemporaryName(name)) continue;
        const pid_t pid = writerOf(name);
        if (pid == ::getpid()) continue;
        if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        ::unlink(it->path().c_str());
    }
}

/// Writes `bytes` to a new temporary file in `dir` (synced with `sync`) and
/// names it; the caller renames it over its target or removes it.
Result<fs::path> writeTemp(const fs::path& dir, const Bytes& bytes, bool sync) {
    sweepLeftovers(dir);
    const fs::path temp = dir / temporaryName();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result<fs::path>::fail(errnoText("cannot create", temp));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string msg = errnoText("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return Result<fs::path>::fail(msg);
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync && countedSync(fd) != 0) {
        const std::string msg = errnoText("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return Result<fs::path>::fail(msg);
    }
    ::close(fd);
    return temp;
}

/// Syncs a temporary file written without a sync; removes it on failure.
Status syncTemp(const fs::path& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const int rc = fd < 0 ? -1 : countedSync(fd);
    const std::string msg = rc != 0 ? errnoText("cannot sync", temp) : std::string();
    if (fd >= 0) ::close(fd);
    if (rc == 0) return {};
    ::unlink(temp.c_str());
    return Status::fail(msg);
}

/// The temporary file takes the target's name (the write hook may stop it first).
Status replaceWith(const fs::path& temp, const fs::path& target) {
    if (writeHook() && !writeHook()(temp)) return Status::fail("write interrupted before rename: " + target.string());
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string msg = errnoText("cannot rename onto", target);
        ::unlink(temp.c_str());
        return Status::fail(msg);
    }
    return {};
}

/// Writes held by File::holdWrites: each file's newest content, in the
/// order the files were first written, by their checked path.
class HeldWrites {
public:
    struct Write {
        fs::path target;
        Bytes bytes;
        bool durable;
        /// A record's content: the commit writes its older slot in place when it can.
        std::optional<Bytes> record;
    };
    static HeldWrites& get() {
        static HeldWrites h;
        // A held write is never dropped: what a reset finds is written then.
        static const ProcessResetHook resetHook([] { (void)File::commitHeldWrites(); });
        return h;
    }
    void start() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_on = true;
    }
    bool holding() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_on;
    }
    /// Keeps the write while holding; false when not holding.
    bool hold(const fs::path& target, const Bytes& bytes, bool durable, std::optional<Bytes> record = std::nullopt) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_on) return false;
        for (auto& w : m_writes) {
            if (w.target != target) continue;
            w.bytes = bytes;
            w.durable = w.durable || durable;
            w.record = std::move(record);
            return true;
        }
        m_writes.push_back({target, bytes, durable, std::move(record)});
        return true;
    }
    /// The held content of `target`, if any.
    std::optional<Bytes> content(const fs::path& target) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& w : m_writes)
            if (w.target == target) return w.bytes;
        return std::nullopt;
    }
    bool empty() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes.empty();
    }
    /// Forgets the held write of `target`; whether there was one.
    bool drop(const fs::path& target) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::erase_if(m_writes, [&](const Write& w) { return w.target == target; }) > 0;
    }
    /// Forgets every held write inside the folder `dir`.
    void dropBelow(const fs::path& dir) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_writes, [&](const Write& w) { return within(dir, w.target) && w.target != dir; });
    }
    /// Names of the files held directly in `dir`.
    std::vector<std::string> namesIn(const fs::path& dir) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> names;
        for (const auto& w : m_writes)
            if (w.target.parent_path() == dir) names.push_back(w.target.filename().string());
        return names;
    }
    /// Takes the held writes out; `stop` ends the hold too.
    std::vector<Write> take(bool stop) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (stop) m_on = false;
        return std::exchange(m_writes, {});
    }

private:
    mutable std::mutex m_mutex;
    bool m_on = false;
    std::vector<Write> m_writes;
};

std::optional<Status> writeSlotInPlace(const fs::path& p, const Bytes& content, uint64_t& sequence);

/// Writes the held files: all temporaries, then their syncs (the file
/// system can take the data together), the renames, and one sync a folder.
Status writeHeld(bool stop) {
    auto writes = HeldWrites::get().take(stop);
    Status first;
    const auto note = [&](const Status& s) {
        if (!s && first) first = s;
    };
    struct Written {
        const HeldWrites::Write* write;
        fs::path temp;
    };
    std::vector<Written> written;
    written.reserve(writes.size());
    for (const auto& w : writes) {
        if (w.record) {
            // A record already on the disk takes its older slot: one sync, no rename.
            uint64_t sequence = 0;
            if (auto inPlace = writeSlotInPlace(w.target, *w.record, sequence)) {
                note(*inPlace);
                continue;
            }
        }
        (void)makePrivateFolders(w.target.parent_path());
        auto temp = writeTemp(w.target.parent_path(), w.bytes, false);
        if (temp)
            written.push_back({&w, std::move(temp).value()});
        else
            note(temp.error());
    }
    std::vector<fs::path> folders;
    for (const auto& t : written) {
        if (t.write->durable) {
            if (auto s = syncTemp(t.temp); !s) {
                note(s);
                continue;
            }
        }
        if (auto s = replaceWith(t.temp, t.write->target); !s) {
            note(s);
            continue;
        }
        const fs::path dir = t.write->target.parent_path();
        if (t.write->durable && std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
    }
    for (const auto& dir : folders) note(syncFolder(dir));
    return first;
}

}  // namespace

fs::path File::defaultStorageRoot() {
    if (const char* d = std::getenv("QRX_DATA_DIR"); d && *d) return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return fs::path(x) / "quarrix";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "quarrix";
    return fs::temp_directory_path() / "quarrix";
}

fs::path File::storageRoot() { return rootOverride().empty() ? defaultStorageRoot() : rootOverride(); }

void File::setStorageRoot(fs::path root) { rootOverride() = std::move(root); }

void File::setWriteHook(WriteHook hook) { writeHook() = std::move(hook); }

void File::holdWrites() { HeldWrites::get().start(); }

Status File::commitHeldWrites() { return writeHeld(true); }

bool File::landHeldWrites() {
    if (!holdingWrites()) return true;
    const bool ok = commitHeldWrites().ok();
    holdWrites();
    return ok;
}

bool File::holdingWrites() { return HeldWrites::get().holding(); }

uint64_t File::syncCount() { return s_syncs.load(std::memory_order_relaxed); }

bool File::isTemporaryName(std::string_view n) {
    const std::string_view suffix(kTempSuffix);
    return n.size() > suffix.size() && n.substr(n.size() - suffix.size()) == suffix;
}

File File::folder(const char* sub) { return File(fs::absolute(storageRoot()) / sub, ""); }
File File::applicationStorageDirectory() { return folder("app-storage"); }
File File::documentsDirectory() { return folder("documents"); }

Result<std::string> File::joinRelative(std::string rel, std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) return Result<std::string>::fail("path holds a NUL byte");
    const auto plain = confinedRelativePath(relative);
    if (!plain) return Result<std::string>::fail("path leaves its folder: " + std::string(relative));
    std::size_t start = 0;
    while (start < plain->size()) {
        std::size_t end = plain->find('/', start);
        if (end == std::string::npos) end = plain->size();
        const std::string_view part = std::string_view(*plain).substr(start, end - start);
        start = end + 1;
        if (isTemporaryName(part)) return Result<std::string>::fail("reserved file name: " + std::string(part));
        if (!rel.empty()) rel.push_back('/');
        rel.append(part);
    }
    return rel;
}

Result<fs::path> File::realBelow(const fs::path& root, const std::string& rel, bool makeRoot, bool* exists) {
    std::error_code ec;
    {
        // The common case in one system call; the walk below resolves every
        // component with a readlink of its own.
        bool found = false;
        Beneath b = Beneath::Unsure;
        if (!belowKept(root, makeRoot, [&](int folder) {
                b = insideByLookup(folder, rel, found);
                return b == Beneath::Yes && found && !rel.empty();
            }))
            return Result<fs::path>::fail(errnoText("folder unusable", root));
        if (b == Beneath::Yes) {
            if (exists) *exists = found;
            const fs::path base = fs::absolute(root, ec);
            return rel.empty() ? base : base / rel;
        }
    }
    const fs::path base = fs::canonical(root, ec);
    if (ec) return Result<fs::path>::fail("folder unusable " + root.string() + ": " + ec.message());
    const fs::path target = base / rel;
    const fs::path real = fs::weakly_canonical(target, ec);
    if (ec) return Result<fs::path>::fail("cannot resolve " + target.string() + ": " + ec.message());
    if (!within(base, real)) return Result<fs::path>::fail("path leaves its folder through a link: " + rel);
    if (exists) *exists = fs::exists(target, ec);
    return rel.empty() ? base : target;
}

Result<int> File::openBelow(const fs::path& root, const std::string& rel, bool makeRoot, fs::path& path, bool* missing,
                            bool* refused) {
    if (missing) *missing = false;
    if (refused) *refused = false;
    path = rel.empty() ? root : root / rel;
    {
        // The common case: the lookup that proves the file inside opens it
        // (no second lookup by name, which a rename in between could redirect).
        int fd = -1;
        Beneath b = Beneath::Unsure;
        if (!belowKept(root, makeRoot, [&](int folder) {
                if (fd >= 0) ::close(std::exchange(fd, -1));  // the folder itself, looked at again
                b = lookBeneath(folder, rel, &fd);
                return b == Beneath::Yes && !rel.empty();
            }))
            return Result<int>::fail(errnoText("folder unusable", root));
        if (b == Beneath::Yes) return fd;
        if (b == Beneath::Missing) {
            if (missing) *missing = true;
            return Result<int>::fail(errnoText("cannot open", path));
        }
    }
    bool found = false;
    auto checkedPath = realBelow(root, rel, makeRoot, &found);
    if (!checkedPath) {
        if (missing) *missing = true;
        if (refused) *refused = true;
        return checkedPath.error();
    }
    path = std::move(checkedPath).value();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing) *missing = !found || errno == ENOENT;
        return Result<int>::fail(errnoText("cannot open", path));
    }
    return fd;
}

Result<File> File::resolvePath(std::string_view relative) const {
    auto rel = joinRelative(m_rel, relative);
    if (!rel) return rel.error();
    return File(m_base, *rel);
}

std::string File::name() const {
    const auto slash = m_rel.rfind('/');
    return slash == std::string::npos ? m_rel : m_rel.substr(slash + 1);
}

File File::parent() const {
    const auto slash = m_rel.rfind('/');
    return File(m_base, slash == std::string::npos ? std::string() : m_rel.substr(0, slash));
}

Result<fs::path> File::checked() const { return realBelow(m_base, m_rel, true, nullptr); }

bool File::exists() const {
    if (!HeldWrites::get().empty()) {
        auto p = checked();
        if (p && HeldWrites::get().content(*p)) return true;
    }
    {
        // One lookup answers both: found below the folder, or not there at
        // all (whatever its head is, a missing path does not exist).
        Beneath b = Beneath::Unsure;
        if (!belowKept(m_base, true, [&](int folder) {
                b = lookBeneath(folder, m_rel);
                return b == Beneath::Yes && !m_rel.empty();
            }))
            return false;
        if (b != Beneath::Unsure) return b == Beneath::Yes;
    }
    // The path check has looked the file up already.
    bool found = false;
    return realBelow(m_base, m_rel, true, &found) && found;
}

bool File::isDirectory() const {
    auto p = checked();
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

namespace {

/// An open regular file of at most `maxBytes` and its size; the caller
/// closes the descriptor.
struct OpenFile {
    int fd = -1;
    std::size_t size = 0;
};

/// An open descriptor of `path` taken over (closed on failure) when it is a
/// regular file of at most `maxBytes`.
Result<OpenFile> adoptRegular(int fd, const fs::path& path, uint64_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result<OpenFile>::fail("not a regular file: " + path.string());
    }
    if (static_cast<uint64_t>(st.st_size) > std::min<uint64_t>(maxBytes, kMaxReadBytes)) {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        return Result<OpenFile>::fail("file too large: " + path.string());
    }
    return OpenFile{fd, static_cast<std::size_t>(st.st_size)};
}

Result<OpenFile> openRegular(const fs::path& path, uint64_t maxBytes, bool* tooLarge) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<OpenFile>::fail(errnoText("cannot open", path));
    return adoptRegular(fd, path, maxBytes, tooLarge);
}

/// The rest of an open file into `out` (a byte string or vector): reads
/// straight into the buffer that keeps them. Closes the file.
template <class Buffer>
Result<Buffer> readOpen(const OpenFile& file, const fs::path& path) {
    Buffer out(file.size, 0);
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string msg = errnoText("cannot read", path);
            ::close(file.fd);
            return Result<Buffer>::fail(msg);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    ::close(file.fd);
    return out;
}

/// The whole of a regular file: one open, one fstat and the reads.
template <class Buffer>
Result<Buffer> readWhole(const fs::path& path, uint64_t maxBytes, bool* tooLarge) {
    auto file = openRegular(path, maxBytes, tooLarge);
    if (!file) return file.error();
    return readOpen<Buffer>(file.value(), path);
}

/// Maps an open file read-only and closes it (the mapping keeps the file).
Result<std::shared_ptr<const MappedFile>> mapOpen(const OpenFile& file, const fs::path& path) {
    void* at = file.size == 0 ? nullptr : ::mmap(nullptr, file.size, PROT_READ, MAP_PRIVATE, file.fd, 0);
    const std::string msg = at == MAP_FAILED ? errnoText("cannot map", path) : std::string();
    ::close(file.fd);
    if (at == MAP_FAILED) return Result<std::shared_ptr<const MappedFile>>::fail(msg);
    return MappedFile::adopt(static_cast<const unsigned char*>(at), file.size);
}

}  // namespace

Result<Bytes> readFileBytes(const std::filesystem::path& path) {
    return readWhole<Bytes>(path, kMaxReadBytes, nullptr);
}

Result<std::string> readFileText(const std::filesystem::path& path, uint64_t maxBytes, bool* tooLarge) {
    return readWhole<std::string>(path, maxBytes, tooLarge);
}

std::shared_ptr<const MappedFile> MappedFile::adopt(const unsigned char* data, std::size_t size) {
    return std::shared_ptr<const MappedFile>(new MappedFile(data, size));
}

Result<std::shared_ptr<const MappedFile>> MappedFile::open(const fs::path& path, uint64_t maxBytes, bool* tooLarge) {
    auto file = openRegular(path, maxBytes, tooLarge);
    if (!file) return file.error();
    return mapOpen(file.value(), path);
}

MappedFile::~MappedFile() {
    if (m_data) ::munmap(const_cast<unsigned char*>(m_data), m_size);
}

namespace {

/// An open file's bytes kept as shared bytes: mapped from 64 KiB on when
/// `mayMap`, else read into a string. Closes the file.
Result<SharedBytes> sharedOpen(const OpenFile& file, const fs::path& path, bool mayMap) {
    // Below this a mapping (its call, its faults, its unmap) costs more than
    // copying the bytes.
    constexpr std::size_t kMapFrom = 64u * 1024u;
    if (mayMap && file.size >= kMapFrom) {
        auto mapped = mapOpen(file, path);
        if (!mapped) return mapped.error();
        const auto& m = mapped.value();
        return SharedBytes(m, m->data(), m->size());
    }
    auto text = readOpen<std::string>(file, path);
    if (!text) return text.error();
    return SharedBytes::of(std::move(text).value());
}

}  // namespace

Result<SharedBytes> readFileShared(const fs::path& path, uint64_t maxBytes, bool* tooLarge, bool mayMap) {
    auto file = openRegular(path, maxBytes, tooLarge);
    if (!file) return file.error();
    return sharedOpen(file.value(), path, mayMap);
}

Result<SharedBytes> File::readBelow(const fs::path& root, std::string_view relative, uint64_t maxBytes, bool* tooLarge,
                                    bool* refused, bool mayMap) {
    if (tooLarge) *tooLarge = false;
    if (refused) *refused = false;
    auto rel = joinRelative({}, relative);
    if (!rel) {
        if (refused) *refused = true;
        return rel.error();
    }
    fs::path path;
    auto fd = openBelow(root, *rel, false, path, nullptr, refused);
    if (!fd) return fd.error();
    auto file = adoptRegular(fd.value(), path, maxBytes, tooLarge);
    if (!file) return file.error();
    return sharedOpen(file.value(), path, mayMap);
}

Result<Bytes> File::read(bool* missing) const {
    if (!HeldWrites::get().empty()) {
        auto p = checked();
        if (p) {
            if (auto held = HeldWrites::get().content(*p)) {
                if (missing) *missing = false;
                return std::move(*held);
            }
        }
    }
    fs::path path;
    auto fd = openBelow(m_base, m_rel, true, path, missing, nullptr);
    if (!fd) return fd.error();
    auto file = adoptRegular(fd.value(), path, kMaxReadBytes, nullptr);
    if (!file) return file.error();
    return readOpen<Bytes>(file.value(), path);
}

Result<std::string> File::readText(bool* missing) const {
    auto b = read(missing);
    if (!b) return b.error();
    return std::string(b->begin(), b->end());
}

Status File::write(std::string_view text) const { return write(toBytes(text)); }

Status File::write(const Bytes& bytes, Sync sync) const {
    if (m_rel.empty()) return Status::fail("cannot write over a storage folder");
    auto p = checked();
    if (!p) return p.error();
    const fs::path dir = p->parent_path();
    if (auto made = makePrivateFolders(dir); !made) return made;
    if (HeldWrites::get().hold(*p, bytes, sync == Sync::Durable)) return {};
    auto temp = writeTemp(dir, bytes, sync == Sync::Durable);
    if (!temp) return temp.error();
    if (auto s = replaceWith(*temp, *p); !s) return s;
    return sync == Sync::Durable ? syncFolder(dir) : Status{};
}

namespace {

// A record: two slots of one size, side by side. A slot is a header and its
// content. The header: the magic, one little-endian 64-bit word holding the
// sequence (low 56 bits) and the format version (top byte), the content's
// length, and a checksum of the header's first 16 bytes and the content.
// Each slot starts on its own 4 KiB block, so a write cut short at the
// disk's level cannot reach the other slot. Slots written before the version
// existed hold 0 there and have the layout of version 1; a slot of a later
// version is never read as this one.
constexpr uint8_t kSlotMagic[4] = {'Q', 'R', 'X', 'S'};
constexpr std::size_t kSlotHeader = 20;
constexpr std::size_t kSlotBlock = 4096;
constexpr uint64_t kSequenceMask = (uint64_t{1} << 56) - 1;

struct Slot {
    uint64_t sequence = 0;
    std::size_t offset = 0;  // of the content, in the file
    std::size_t size = 0;
};

struct Slots {
    /// Of one slot, header included; 0 for a record whose size no longer
    /// fits two slots (cut short or grown), which is rewritten whole.
    std::size_t capacity = 0;
    std::optional<Slot> slot[2];
    /// A slot of a later format version is there.
    bool laterVersion = false;
    bool any() const { return slot[0] || slot[1]; }
    /// The newer intact slot (0 or 1).
    int newest() const { return !slot[1] || (slot[0] && slot[0]->sequence > slot[1]->sequence) ? 0 : 1; }
};

void putLe(uint8_t* at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t getLe(const uint8_t* at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | at[i];
    return v;
}

uint32_t slotChecksum(const uint8_t* header, const uint8_t* content, std::size_t size) {
    uLong c = ::crc32(0L, header, 16);  // magic, sequence and version, length
    return static_cast<uint32_t>(::crc32_z(c, content, size));
}

/// The header and content of one slot, ready to be written.
Bytes slotBytes(uint64_t sequence, const Bytes& content) {
    Bytes out(kSlotHeader + content.size());
    std::memcpy(out.data(), kSlotMagic, 4);
    putLe(out.data() + 4, (sequence & kSequenceMask) | uint64_t{File::RECORD_VERSION} << 56, 8);
    putLe(out.data() + 12, content.size(), 4);
    if (!content.empty()) std::memcpy(out.data() + kSlotHeader, content.data(), content.size());
    putLe(out.data() + 16, slotChecksum(out.data(), out.data() + kSlotHeader, content.size()), 4);
    return out;
}

/// The intact slot at `at`, whose content ends by `end`.
std::optional<Slot> slotAt(const Bytes& image, std::size_t at, std::size_t end, bool& laterVersion) {
    if (at + kSlotHeader > end) return std::nullopt;
    const uint8_t* h = image.data() + at;
    if (std::memcmp(h, kSlotMagic, 4) != 0) return std::nullopt;
    const std::size_t size = getLe(h + 12, 4);
    if (size > end - at - kSlotHeader) return std::nullopt;
    if (getLe(h + 16, 4) != slotChecksum(h, h + kSlotHeader, size)) return std::nullopt;
    const uint64_t word = getLe(h + 4, 8);
    if ((word >> 56) > static_cast<uint64_t>(File::RECORD_VERSION)) {
        laterVersion = true;
        return std::nullopt;
    }
    return Slot{word & kSequenceMask, at + kSlotHeader, size};
}

bool isRecord(const Bytes& image) {
    // Slot 0 starts every record, and its magic outlives any write cut short
    // (every slot write puts the same four bytes there). No AMF3 value starts so.
    return image.size() >= 4 && std::memcmp(image.data(), kSlotMagic, 4) == 0;
}

/// The slots of a record (none for a file written whole). A record whose
/// size is not that of two slots (cut short, or grown) still gives up the
/// intact slots in it: the first at its start, the other at any block.
std::optional<Slots> slotsOf(const Bytes& image) {
    if (!isRecord(image)) return std::nullopt;
    Slots s;
    if (image.size() >= 2 * kSlotBlock && image.size() % (2 * kSlotBlock) == 0) {
        s.capacity = image.size() / 2;
        s.slot[0] = slotAt(image, 0, s.capacity, s.laterVersion);
        s.slot[1] = slotAt(image, s.capacity, image.size(), s.laterVersion);
        return s;
    }
    s.slot[0] = slotAt(image, 0, image.size(), s.laterVersion);
    for (std::size_t at = kSlotBlock; at + kSlotHeader <= image.size(); at += kSlotBlock) {
        auto other = slotAt(image, at, image.size(), s.laterVersion);
        if (other && (!s.slot[1] || other->sequence > s.slot[1]->sequence)) s.slot[1] = other;
    }
    return s;
}

/// A new record holding `content` in its first slot, with room to grow.
Bytes recordImage(uint64_t sequence, const Bytes& content) {
    const std::size_t need = kSlotHeader + content.size() + content.size() / 2 + 256;
    const std::size_t capacity = (need + kSlotBlock - 1) / kSlotBlock * kSlotBlock;
    Bytes image(2 * capacity, 0);
    const Bytes slot = slotBytes(sequence, content);
    std::memcpy(image.data(), slot.data(), slot.size());
    return image;
}

Status writeAllAt(int fd, const Bytes& bytes, std::size_t at, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Status::fail(errnoText("cannot write", path));
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::optional<Status> writeSlotInPlace(const fs::path& p, const Bytes& content, uint64_t& sequence) {
    const int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    auto file = adoptRegular(fd, p, kMaxReadBytes, nullptr);
    if (!file) return file.error();
    Bytes image(file->size);
    std::size_t got = 0;
    while (got < image.size()) {
        const ssize_t n = ::pread(fd, image.data() + got, image.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    image.resize(got);
    auto slots = slotsOf(image);
    // A record no intact slot or a later version holds is written whole.
    if (slots && (slots->laterVersion || !slots->any())) slots.reset();
    if (slots) sequence = slots->slot[slots->newest()]->sequence;
    if (!slots || kSlotHeader + content.size() > slots->capacity) {
        ::close(fd);
        return std::nullopt;
    }
    // The older slot takes the new content; the newer one stays as it is.
    const std::size_t at = slots->newest() == 0 ? slots->capacity : 0;
    Status s;
    if (writeHook() && !writeHook()(p)) s = Status::fail("write interrupted before the slot: " + p.string());
    if (s) s = writeAllAt(fd, slotBytes(sequence + 1, content), at, p);
    if (s) {
        s_syncs.fetch_add(1, std::memory_order_relaxed);
        if (::fdatasync(fd) != 0) s = Status::fail(errnoText("cannot sync", p));
    }
    ::close(fd);
    return s;
}

}  // namespace

Result<Bytes> File::readRecord(bool* missing) const {
    auto image = read(missing);
    if (!image) return image;
    const auto slots = slotsOf(*image);
    if (!slots) return image;
    if (slots->laterVersion) return Result<Bytes>::fail("record written by a later format version: " + m_rel);
    if (!slots->any()) return Result<Bytes>::fail("record with no intact slot: " + m_rel);
    const Slot& s = *slots->slot[slots->newest()];
    const auto from = image->begin() + static_cast<std::ptrdiff_t>(s.offset);
    return Bytes(from, from + static_cast<std::ptrdiff_t>(s.size));
}

Status File::writeRecord(const Bytes& content) const {
    if (m_rel.empty()) return Status::fail("cannot write over a storage folder");
    auto p = checked();
    if (!p) return p.error();
    uint64_t sequence = 0;
    // While writes are held the record waits for the commit, which writes
    // its older slot in place as this does.
    const bool held = HeldWrites::get().holding() || HeldWrites::get().content(*p);
    if (held) {
        if (auto image = read(); image)
            if (const auto slots = slotsOf(*image); slots && !slots->laterVersion && slots->any())
                sequence = slots->slot[slots->newest()]->sequence;
        const Bytes image = recordImage(sequence + 1, content);
        if (auto made = makePrivateFolders(p->parent_path()); !made) return made;
        if (HeldWrites::get().hold(*p, image, true, content)) return {};
        return write(image, Sync::Durable);
    }
    if (auto inPlace = writeSlotInPlace(*p, content, sequence)) return *inPlace;
    return write(recordImage(sequence + 1, content), Sync::Durable);
}

Status File::deleteFile() const {
    auto p = checked();
    if (!p) return p.error();
    const bool held = HeldWrites::get().drop(*p);
    std::error_code ec;
    const auto st = fs::symlink_status(*p, ec);
    if (ec || !fs::exists(st)) return held ? Status{} : Status::fail("no such file: " + m_rel);
    if (fs::is_directory(st)) return Status::fail("is a folder: " + m_rel);
    if (!fs::remove(*p, ec) || ec) return Status::fail("cannot delete " + m_rel + ": " + ec.message());
    return syncFolder(p->parent_path());
}

Status File::deleteDirectory(bool deleteContents) const {
    auto p = checked();
    if (!p) return p.error();
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(*p, ec))) return Status::fail("no such folder: " + m_rel);
    if (deleteContents) HeldWrites::get().dropBelow(*p);
    if (deleteContents) {
        fs::remove_all(*p, ec);  // does not follow links out of the folder
    } else {
        fs::remove(*p, ec);
    }
    if (ec) return Status::fail("cannot delete folder " + m_rel + ": " + ec.message());
    return {};
}

Status File::createDirectory() const {
    auto p = checked();
    if (!p) return p.error();
    return makePrivateFolders(*p);
}

Result<std::vector<std::string>> File::getDirectoryListing() const {
    auto p = checked();
    if (!p) return p.error();
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (!isTemporaryName(n)) names.push_back(std::move(n));
    }
    if (ec) return Result<std::vector<std::string>>::fail("cannot list " + m_rel + ": " + ec.message());
    for (auto& n : HeldWrites::get().namesIn(*p)) names.push_back(std::move(n));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Status File::moveTo(const File& dest, bool overwrite) const {
    if (m_base != dest.m_base) return Status::fail("cannot move between storage folders");
    auto from = checked();
    if (!from) return from.error();
    auto to = dest.checked();
    if (!to) return to.error();
    // A move renames what is on disk: what is held is written first.
    if (!HeldWrites::get().empty()) {
        if (auto s = writeHeld(false); !s) return s;
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(*from, ec))) return Status::fail("no such file: " + m_rel);
    if (!overwrite && fs::exists(fs::symlink_status(*to, ec))) return Status::fail("target exists: " + dest.m_rel);
    (void)makePrivateFolders(to->parent_path());
    if (::rename(from->c_str(), to->c_str()) != 0) return Status::fail(errnoText("cannot move onto", *to));
    if (auto s = syncFolder(to->parent_path()); !s) return s;
    return syncFolder(from->parent_path());
}

// What the game writes under its data folder is its user's alone: folders
// 0700 and files 0600, whatever the umask would have allowed.
Status makePrivateFolders(const fs::path& dir) {
    if (dir.empty()) return {};
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return Status::fail("cannot make folder " + dir.string() + ": a file is in the way");
    }
    const fs::path parent = dir.parent_path();
    if (parent != dir)
        if (auto made = makePrivateFolders(parent); !made) return made;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Status::fail(errnoText("cannot make folder", dir));
    return {};
}

Status makeStorageFoldersPrivate(const std::vector<fs::path>& roots) {
    constexpr auto kOthers = fs::perms::group_all | fs::perms::others_all;
    Status first;
    auto tighten = [&](const fs::path& p, const fs::file_status& st) {
        if (!fs::is_directory(st) && !fs::is_regular_file(st)) return;  // links and the rest: as they are
        if ((st.permissions() & kOthers) == fs::perms::none) return;
        std::error_code ec;
        fs::permissions(p, st.permissions() & ~kOthers, fs::perm_options::replace | fs::perm_options::nofollow, ec);
        if (ec && first) first = Status::fail("cannot make " + p.string() + " private: " + ec.message());
    };
    for (const auto& root : roots) {
        for (const char* sub : {"app-storage", "documents"}) {
            const fs::path top = root / sub;
            std::error_code ec;
            const auto st = fs::symlink_status(top, ec);
            if (ec || !fs::is_directory(st)) continue;
            tighten(top, st);
            for (fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, ec), end;
                 !ec && it != end; it.increment(ec)) {
                std::error_code sec;
                const auto est = it->symlink_status(sec);
                if (!sec) tighten(it->path(), est);
            }
            if (ec && first) first = Status::fail("cannot walk " + top.string() + ": " + ec.message());
        }
    }
    return first;
}

Status createPrivateFile(const fs::path& path) {
    if (auto made = makePrivateFolders(path.parent_path()); !made) return made;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Status::fail(errnoText("cannot create", path));
    ::close(fd);
    return {};
}

}  // namespace platform
