#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <zlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/codec/Hex.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/io/File.h"
#include "platform/io/SharedObject.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace fs = std::filesystem;
using platform::ByteArray;
using platform::EncryptedLocalStore;
using platform::File;
using platform::SharedObject;

namespace {

class Storage : public ::testing::Test {
protected:
    Storage() {
        File::setStorageRoot(dir.path() / "root");
        platform::ErrorSink::handler().install(
            qrxtest::wiringKey(), [this](const std::string&, const std::string& m) { reports.push_back(m); });
    }
    ~Storage() override {
        File::setStorageRoot({});
        File::setWriteHook(nullptr);
        EncryptedLocalStore::setKey("");
        EncryptedLocalStore::setDeveloperRun(false);
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
    }
    File app(const std::string& rel) { return *File::applicationStorageDirectory().resolvePath(rel); }

    qrxtest::TempDir dir;
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(Storage, WritesReadsListsMovesAndDeletesUnderItsFolder) {
    const File f = app("data/user.corvane");
    EXPECT_FALSE(f.exists());
    ASSERT_TRUE(f.write("v1").ok());
    EXPECT_EQ(*f.readText(), "v1");
    EXPECT_TRUE(fs::exists(dir.path() / "root" / "app-storage" / "data" / "user.corvane"));
    ASSERT_TRUE(f.write("v2").ok());
    EXPECT_EQ(*f.readText(), "v2");
    ASSERT_TRUE(app("data/qid.corvane").write("q").ok());
    EXPECT_EQ(*app("data").getDirectoryListing(), (std::vector<std::string>{"qid.corvane", "user.corvane"}));

    const File moved = app("data/backup.corvane");
    EXPECT_FALSE(f.moveTo(app("data/qid.corvane")).ok());  // no overwrite unless asked
    ASSERT_TRUE(f.moveTo(moved).ok());
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(*moved.readText(), "v2");
    ASSERT_TRUE(moved.moveTo(app("data/qid.corvane"), true).ok());
    EXPECT_EQ(*app("data/qid.corvane").readText(), "v2");

    EXPECT_FALSE(app("data").deleteFile().ok());
    EXPECT_FALSE(app("data").deleteDirectory().ok());  // not empty
    ASSERT_TRUE(app("data").deleteDirectory(true).ok());
    EXPECT_FALSE(app("data").exists());
    EXPECT_FALSE(app("missing").deleteFile().ok());
    EXPECT_FALSE(app("missing").read().ok());

    // The documents folder is a separate place.
    ASSERT_TRUE(File::documentsDirectory().resolvePath("x")->write("d").ok());
    EXPECT_FALSE(app("x").exists());
    EXPECT_TRUE(app("a/b/c").createDirectory().ok());
    EXPECT_TRUE(app("a/b/c").isDirectory());
}

TEST_F(Storage, PathsCannotLeaveTheirFolder) {
    const File root = File::applicationStorageDirectory();
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a/..", "..", ".x.qrxtmp"}) {
        EXPECT_FALSE(root.resolvePath(bad).ok()) << bad;
    }
    EXPECT_EQ(root.resolvePath("./a//b/")->relativePath(), "a/b");

    // A link inside the folder that points outside it is refused on use.
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside);
    dir.write("outside/secret", "s");
    ASSERT_TRUE(app("inner").createDirectory().ok());
    fs::create_directory_symlink(outside, app("inner").nativePath() / "escape");
    fs::create_symlink(outside / "secret", app("inner").nativePath() / "secret-link");
    EXPECT_FALSE(app("inner/escape/secret").read().ok());
    EXPECT_FALSE(app("inner/escape/new").write("x").ok());
    EXPECT_FALSE(app("inner/secret-link").read().ok());
    EXPECT_FALSE(app("inner/escape").getDirectoryListing().ok());
    EXPECT_FALSE(fs::exists(outside / "new"));
}

TEST_F(Storage, LinksThatStayInsideTheFolderAreFollowed) {
    // The kernel's lookup answers relative links; an absolute link is
    // refused by it and gets the full walk, which follows it while it stays
    // inside. A missing tail is judged by the part that exists.
    const fs::path real = app("").nativePath();
    ASSERT_TRUE(app("store/item").write("kept").ok());
    fs::create_directory_symlink("store", real / "rel-dir");
    fs::create_directory_symlink(real / "store", real / "abs-dir");
    fs::create_symlink("../store/item", app("store").nativePath() / "rel-up");
    fs::create_symlink("../../outside", real / "rel-out");
    fs::create_directories(dir.path() / "outside");
    struct Case {
        const char* path;
        bool readable;
    };
    for (const Case& c : {Case{"rel-dir/item", true}, Case{"abs-dir/item", true}, Case{"store/rel-up", true},
                          Case{"rel-out/x", false}, Case{"rel-dir/missing", false}}) {
        bool missing = false;
        auto r = app(c.path).readText(&missing);
        EXPECT_EQ(r.ok(), c.readable) << c.path;
        EXPECT_EQ(missing, !c.readable) << c.path;
        // exists() answers from the same lookup: a missing path or one that
        // leaves the folder is not there.
        EXPECT_EQ(app(c.path).exists(), c.readable) << c.path;
        if (c.readable) {
            EXPECT_EQ(*r, "kept") << c.path;
        }
    }
    EXPECT_TRUE(app("rel-dir").exists());
    EXPECT_FALSE(app("missing/deeper").exists());
    EXPECT_TRUE(app("abs-dir/new/deeper").write("n").ok());
    EXPECT_EQ(*app("store/new/deeper").readText(), "n");
    EXPECT_FALSE(app("rel-out/new").write("x").ok());
    EXPECT_FALSE(fs::exists(dir.path() / "outside" / "new"));

    // The storage root itself may be a link: what is below it stays usable.
    fs::create_directory_symlink(dir.path() / "root", dir.path() / "root-link");
    File::setStorageRoot(dir.path() / "root-link");
    EXPECT_EQ(*app("store/item").readText(), "kept");
}

// The storage folder is held open from its first use on. Removed by anyone
// and made anew, or the root changed, what is read and written is what the
// folder's path names now.
TEST_F(Storage, AStorageFolderRemovedOrChangedIsFoundAnew) {
    ASSERT_TRUE(app("data/a").write("old").ok());
    EXPECT_EQ(*app("data/a").readText(), "old");
    fs::remove_all(dir.path() / "root");
    bool missing = false;
    EXPECT_FALSE(app("data/a").read(&missing).ok());
    EXPECT_TRUE(missing);
    EXPECT_FALSE(app("data/a").exists());
    ASSERT_TRUE(app("data/a").write("new").ok());
    EXPECT_EQ(*app("data/a").readText(), "new");
    EXPECT_EQ(qrxtest::TempDir::read(dir.path() / "root" / "app-storage" / "data" / "a"), "new");

    File::setStorageRoot(dir.path() / "other");
    EXPECT_FALSE(app("data/a").exists());
    ASSERT_TRUE(app("data/a").write("other").ok());
    File::setStorageRoot(dir.path() / "root");
    EXPECT_EQ(*app("data/a").readText(), "new");
}

// Both kinds of write replace the file atomically: a write without syncs
// (a hint) may be lost to a power cut, never half written.
TEST_F(Storage, AKillBetweenWriteAndRenameKeepsTheOldContent) {
    for (const auto sync : {File::Sync::Durable, File::Sync::ProcessOnly}) {
        SCOPED_TRACE(sync == File::Sync::Durable ? "durable" : "process only");
        const File f = app(sync == File::Sync::Durable ? "data/user.corvane" : "hints/language");
        const auto write = [&](std::string_view text) { return f.write(platform::toBytes(text), sync); };
        ASSERT_TRUE(write("old").ok());
        // A child process writes new content and dies just before the rename.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            File::setWriteHook([](const fs::path&) -> bool { _exit(0); });
            (void)write("new content that never lands");
            _exit(1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(*f.readText(), "old");
        const auto temps = [&] {
            std::size_t n = 0;
            for (const auto& e : fs::directory_iterator(f.parent().nativePath())) {
                n += File::isTemporaryName(e.path().filename().string());
            }
            return n;
        };
        EXPECT_EQ(temps(), 1u);                                                            // the leftover is there ...
        EXPECT_EQ(*f.parent().getDirectoryListing(), std::vector<std::string>{f.name()});  // ... but not listed
        // One of a process still running (another instance writing there) is not ours to remove.
        const fs::path live = f.parent().nativePath() / ".1-7.qrxtmp";
        std::ofstream(live) << "another instance's write";
        // The next process to write in the folder removes the dead writer's leftover.
        platform::ProcessState::resetAll();
        File::setStorageRoot(dir.path() / "root");
        ASSERT_TRUE(write("next").ok());
        EXPECT_EQ(*f.readText(), "next");
        EXPECT_EQ(temps(), 1u);
        EXPECT_TRUE(fs::exists(live));
        fs::remove(live);
    }
}

// Start-up's writes held: what is read, listed and deleted is the held
// content; nothing touches the disk until the commit, which syncs each file
// that asked for it and each folder once.
TEST_F(Storage, HeldWritesAreSeenAtOnceAndLandTogetherAtTheCommit) {
    const File user = app("data/user.corvane"), gold = app("data/gold.corvane"), lang = app("language");
    ASSERT_TRUE(user.write("old").ok());
    const fs::path data = user.parent().nativePath();
    const uint64_t syncs = File::syncCount();
    File::holdWrites();
    EXPECT_TRUE(File::holdingWrites());
    ASSERT_TRUE(user.write("v1").ok());
    ASSERT_TRUE(user.write("v2").ok());
    ASSERT_TRUE(gold.write("5").ok());
    ASSERT_TRUE(lang.write(platform::toBytes("fr"), File::Sync::ProcessOnly).ok());
    ASSERT_TRUE(app("data/gone.corvane").write("x").ok());
    ASSERT_TRUE(app("data/gone.corvane").deleteFile().ok());
    EXPECT_EQ(*user.readText(), "v2");
    EXPECT_TRUE(gold.exists());
    EXPECT_FALSE(app("data/gone.corvane").exists());
    EXPECT_EQ(*user.parent().getDirectoryListing(), (std::vector<std::string>{"gold.corvane", "user.corvane"}));
    EXPECT_EQ(qrxtest::TempDir::read(data / "user.corvane"), "old");
    EXPECT_FALSE(fs::exists(data / "gold.corvane"));
    EXPECT_EQ(File::syncCount(), syncs);

    ASSERT_TRUE(File::commitHeldWrites().ok());
    EXPECT_FALSE(File::holdingWrites());
    EXPECT_EQ(qrxtest::TempDir::read(data / "user.corvane"), "v2");
    EXPECT_EQ(qrxtest::TempDir::read(data / "gold.corvane"), "5");
    EXPECT_EQ(qrxtest::TempDir::read(lang.nativePath()), "fr");
    EXPECT_FALSE(fs::exists(data / "gone.corvane"));
    EXPECT_EQ(File::syncCount(), syncs + 3);  // the two data files and their folder
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_FALSE(File::isTemporaryName(e.path().filename().string()));

    // The hold is over: a write goes to the disk at once.
    ASSERT_TRUE(gold.write("6").ok());
    EXPECT_EQ(qrxtest::TempDir::read(data / "gold.corvane"), "6");
    // A move of held content moves what the commit wrote.
    File::holdWrites();
    ASSERT_TRUE(gold.write("7").ok());
    ASSERT_TRUE(gold.moveTo(app("data/bak.gold.corvane"), true).ok());
    EXPECT_EQ(qrxtest::TempDir::read(data / "bak.gold.corvane"), "7");
    EXPECT_FALSE(gold.exists());
    ASSERT_TRUE(File::commitHeldWrites().ok());
}

// A process killed while its writes are held, or at any point of their
// commit, leaves every file with its old content or its new one, whole.
TEST_F(Storage, AKillAtAnyPointOfAHeldCommitLeavesEachFileOldOrNew) {
    const std::vector<std::string> names = {"data/user.corvane", "data/gold.corvane", "#EncryptedLocalStore/items.bin"};
    for (int killAt = 0; killAt <= static_cast<int>(names.size()); ++killAt) {
        SCOPED_TRACE("killed at rename " + std::to_string(killAt));
        for (const auto& n : names) ASSERT_TRUE(app(n).write("old " + n).ok());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            File::holdWrites();
            for (const auto& n : names) (void)app(n).write("new " + n);
            // 0: killed while held; k: as the k-th temporary file, synced, is about to be renamed.
            if (killAt == 0) raise(SIGKILL);
            File::setWriteHook([killAt, calls = 0](const fs::path&) mutable -> bool {
                if (++calls == killAt) raise(SIGKILL);
                return true;
            });
            (void)File::commitHeldWrites();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string want = (static_cast<int>(i) + 1 < killAt ? "new " : "old ") + names[i];
            EXPECT_EQ(*app(names[i]).readText(), want);
        }
    }
}

namespace {
platform::Bytes filled(std::size_t n, char c) { return platform::Bytes(n, static_cast<uint8_t>(c)); }
ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

// A record: a file written whole reads as it was and becomes a record at its
// first record write; from then on a write goes into the file in place with
// one sync, and outgrowing its slots writes a new file whole.
TEST_F(Storage, ARecordIsRewrittenInPlaceAfterItsFirstWrite) {
    const File f = app("data/user.corvane");
    ASSERT_TRUE(f.write("written whole").ok());
    EXPECT_EQ(*f.readRecord(), platform::toBytes("written whole"));
    ASSERT_TRUE(f.writeRecord(filled(3000, 'a')).ok());
    EXPECT_EQ(*f.readRecord(), filled(3000, 'a'));
    const ino_t inode = inodeOf(f.nativePath());
    for (const char c : {'b', 'c', 'd'}) {
        const uint64_t syncs = File::syncCount();
        ASSERT_TRUE(f.writeRecord(filled(3000 + (c - 'a'), c)).ok());
        EXPECT_EQ(File::syncCount(), syncs + 1);  // the data alone: no rename, no folder
        EXPECT_EQ(inodeOf(f.nativePath()), inode);
        EXPECT_EQ(*f.readRecord(), filled(3000 + (c - 'a'), c));
    }
    ASSERT_TRUE(f.writeRecord(filled(40000, 'e')).ok());  // outgrows its slots
    EXPECT_NE(inodeOf(f.nativePath()), inode);
    EXPECT_EQ(*f.readRecord(), filled(40000, 'e'));
    ASSERT_TRUE(f.writeRecord({}).ok());
    EXPECT_TRUE(f.readRecord()->empty());
    // Held writes (start-up) hold the whole record, read back as such.
    File::holdWrites();
    ASSERT_TRUE(f.writeRecord(filled(10, 'h')).ok());
    EXPECT_EQ(*f.readRecord(), filled(10, 'h'));
    ASSERT_TRUE(File::commitHeldWrites().ok());
    EXPECT_EQ(*f.readRecord(), filled(10, 'h'));
    ASSERT_TRUE(f.writeRecord(filled(11, 'i')).ok());
    EXPECT_EQ(*f.readRecord(), filled(11, 'i'));
}

// A held record already on the disk lands at the commit in its older slot,
// as a record written at once does: one sync, the same file; a new record,
// or one that outgrew its slots, is written whole.
TEST_F(Storage, AHeldRecordLandsInPlaceAtTheCommit) {
    const File f = app("data/user.corvane");
    const File fresh = app("data/other.corvane");
    ASSERT_TRUE(f.writeRecord(filled(3000, 'a')).ok());
    const ino_t inode = inodeOf(f.nativePath());
    File::holdWrites();
    ASSERT_TRUE(f.writeRecord(filled(2000, 'b')).ok());
    ASSERT_TRUE(f.writeRecord(filled(2500, 'c')).ok());  // the newest of the held ones lands
    EXPECT_EQ(*f.readRecord(), filled(2500, 'c'));
    const uint64_t syncs = File::syncCount();
    ASSERT_TRUE(File::commitHeldWrites().ok());
    EXPECT_EQ(File::syncCount(), syncs + 1);
    EXPECT_EQ(inodeOf(f.nativePath()), inode);
    EXPECT_EQ(*f.readRecord(), filled(2500, 'c'));
    // The older slot took it: the one before is still whole beside it.
    ASSERT_TRUE(f.writeRecord(filled(10, 'd')).ok());
    EXPECT_EQ(*f.readRecord(), filled(10, 'd'));

    File::holdWrites();
    ASSERT_TRUE(fresh.writeRecord(filled(100, 'e')).ok());
    ASSERT_TRUE(f.writeRecord(filled(40000, 'f')).ok());  // outgrows its slots
    ASSERT_TRUE(File::commitHeldWrites().ok());
    EXPECT_EQ(*fresh.readRecord(), filled(100, 'e'));
    EXPECT_EQ(*f.readRecord(), filled(40000, 'f'));
    EXPECT_NE(inodeOf(f.nativePath()), inode);
}

// A record write cut short (a kill, a power cut: any part of the new slot on
// the disk, the rest old) reads the older slot whole, and the next write
// goes into the spoilt slot, keeping the intact one.
TEST_F(Storage, ARecordWriteCutShortReadsTheOlderSlot) {
    const File f = app("data/user.corvane");
    const auto content = [](char c) { return filled(9000, c); };  // a slot over three disk blocks
    ASSERT_TRUE(f.writeRecord(content('1')).ok());
    ASSERT_TRUE(f.writeRecord(content('2')).ok());
    const std::string before = qrxtest::TempDir::read(f.nativePath());
    ASSERT_TRUE(f.writeRecord(content('3')).ok());
    const std::string after = qrxtest::TempDir::read(f.nativePath());
    ASSERT_EQ(before.size(), after.size());
    std::size_t first = 0, last = after.size();
    while (first < after.size() && before[first] == after[first]) ++first;
    while (last > first && before[last - 1] == after[last - 1]) --last;
    ASSERT_LT(first, last);
    const std::size_t block = 4096, changed = last - first;
    const struct {
        const char* what;
        std::size_t from, to;  // the new slot's bytes that reached the disk
    } cuts[] = {
        {"a few header bytes", first, first + 7},
        {"the header and half the content", first, first + changed / 2},
        {"all but the last byte", first, last - 1},
        {"every block but the first", (first / block + 1) * block, last},
        {"the first block alone", first, (first / block + 1) * block},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        std::string torn = before;
        torn.replace(cut.from, cut.to - cut.from, after, cut.from, cut.to - cut.from);
        { std::ofstream(f.nativePath(), std::ios::binary | std::ios::trunc) << torn; }
        EXPECT_EQ(*f.readRecord(), content('2'));
        ASSERT_TRUE(f.writeRecord(content('4')).ok());
        EXPECT_EQ(*f.readRecord(), content('4'));
        // The slot '4' went into is spoilt too: '2' is still whole beside it.
        std::string spoilt = qrxtest::TempDir::read(f.nativePath());
        spoilt[first + 30] = static_cast<char>(spoilt[first + 30] ^ 0x5a);
        { std::ofstream(f.nativePath(), std::ios::binary | std::ios::trunc) << spoilt; }
        EXPECT_EQ(*f.readRecord(), content('2'));
    }
    { std::ofstream(f.nativePath(), std::ios::binary | std::ios::trunc) << after; }
    EXPECT_EQ(*f.readRecord(), content('3'));
}

namespace {
// The record of two slots that two writes leave: 'a' in the first slot,
// then 'b' in the second (each slot 8 KiB).
std::string twoSlots(const File& f) {
    EXPECT_TRUE(f.writeRecord(filled(3000, 'a')).ok());
    EXPECT_TRUE(f.writeRecord(filled(3000, 'b')).ok());
    std::string image = qrxtest::TempDir::read(f.nativePath());
    EXPECT_EQ(image.size(), 16384u);
    return image;
}
// Sets a slot's format version and makes its checksum whole again.
void setVersion(std::string& image, std::size_t slot, uint8_t version) {
    image[slot + 11] = static_cast<char>(version);
    const auto* h = reinterpret_cast<const unsigned char*>(image.data() + slot);
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | h[12 + i];
    uLong c = ::crc32(0L, h, 16);
    c = ::crc32_z(c, h + 20, size);
    for (int i = 0; i < 4; ++i) image[slot + 16 + i] = static_cast<char>(c >> (8 * i));
}
}  // namespace

// Each slot carries the format version; a record damaged past what a write
// cut short leaves gives its newest intact slot, and one with none (or of a
// later version) is an error, never its raw bytes read as the content.
TEST_F(Storage, ADamagedRecordGivesItsIntactSlotOrAnError) {
    const File f = app("data/user.corvane");
    const std::string image = twoSlots(f);
    EXPECT_EQ(image[11], static_cast<char>(File::RECORD_VERSION));
    EXPECT_EQ(image[8192 + 11], static_cast<char>(File::RECORD_VERSION));
    std::string noChecksums = image;
    noChecksums[16] ^= 1;
    noChecksums[8192 + 16] ^= 1;
    std::string later = image;
    setVersion(later, 8192, File::RECORD_VERSION + 1);
    std::string before = image;  // as the build before the version wrote it
    setVersion(before, 0, 0);
    setVersion(before, 8192, 0);
    const struct {
        const char* what;
        std::string bytes;
        std::optional<char> reads;  // none: an error
    } cases[] = {
        {"cut inside the second slot", image.substr(0, 8192 + 100), 'a'},
        {"cut inside the first slot's content", image.substr(0, 2000), std::nullopt},
        {"cut to the magic", image.substr(0, 4), std::nullopt},
        {"grown by a few bytes", image + "xyz", 'b'},
        {"both checksums spoilt", noChecksums, std::nullopt},
        {"the newer slot of a later version", later, std::nullopt},
        {"written before the version", before, 'b'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(f.nativePath(), std::ios::binary | std::ios::trunc) << c.bytes; }
        bool missing = true;
        const auto got = f.readRecord(&missing);
        EXPECT_FALSE(missing);
        if (c.reads) {
            ASSERT_TRUE(got.ok()) << got.error().message;
            EXPECT_EQ(*got, filled(3000, *c.reads));
        } else {
            EXPECT_FALSE(got.ok());
        }
        // The next write is read back whole, whatever was there.
        ASSERT_TRUE(f.writeRecord(filled(100, 'n')).ok());
        EXPECT_EQ(*f.readRecord(), filled(100, 'n'));
        EXPECT_EQ(qrxtest::TempDir::read(f.nativePath())[11], static_cast<char>(File::RECORD_VERSION));
    }
    // A record of the build before the version goes on in place.
    { std::ofstream(f.nativePath(), std::ios::binary | std::ios::trunc) << before; }
    const ino_t inode = inodeOf(f.nativePath());
    ASSERT_TRUE(f.writeRecord(filled(100, 'c')).ok());
    EXPECT_EQ(inodeOf(f.nativePath()), inode);
    EXPECT_EQ(*f.readRecord(), filled(100, 'c'));
    // A file written whole that is no record reads as it is.
    ASSERT_TRUE(f.write("QRX is not the magic").ok());
    EXPECT_EQ(*f.readRecord(), platform::toBytes("QRX is not the magic"));
}

// A process killed at random moments while it rewrites a record leaves the
// last content it was told is written, or the one it was writing.
TEST_F(Storage, AKillWhileARecordIsRewrittenLeavesTheLastOrTheNext) {
    const File f = app("data/user.corvane");
    const auto content = [](uint32_t i) { return std::to_string(i) + std::string(5000 + i % 3000, 'x'); };
    ASSERT_TRUE(f.writeRecord(platform::toBytes(content(0))).ok());
    unsigned seed = 7;
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(done[0]);
            for (uint32_t i = 1;; ++i) {
                if (!f.writeRecord(platform::toBytes(content(i))).ok()) _exit(1);
                if (::write(done[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        ::close(done[1]);
        seed = seed * 1103515245u + 12345u;
        ::usleep(2000 + (seed >> 8) % 30000);
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        uint32_t last = 0, n = 0;
        while (::read(done[0], &n, sizeof n) == sizeof n) last = n;
        ::close(done[0]);
        const auto got = f.readRecord();
        ASSERT_TRUE(got.ok());
        const std::string text(got->begin(), got->end());
        const uint32_t read = static_cast<uint32_t>(std::stoul(text));
        EXPECT_TRUE(read == last || read == last + 1) << "read " << read << ", last written " << last;
        EXPECT_TRUE(text == content(read)) << "the content of " << read << " is not whole";
        ASSERT_TRUE(f.writeRecord(platform::toBytes(content(0))).ok());  // each trial counts from 0
    }
}

TEST_F(Storage, SharedObjectsPersistPerNameAndSurviveCorruption) {
    {
        auto so = SharedObject::getLocal("oosSymbol");
        ASSERT_TRUE(so);
        EXPECT_TRUE(so->data.empty());
        so->data["isOOS"] = true;
        ASSERT_TRUE(so->flush().ok());
        EXPECT_EQ(SharedObject::getLocal("oosSymbol"), so);  // one instance while alive
    }
    auto again = SharedObject::getLocal("oosSymbol");
    EXPECT_EQ(again->data["isOOS"], true);
    EXPECT_TRUE(SharedObject::getLocal("corvane-1:42")->data.empty());  // kept apart per name

    // Names that look like paths stay one file inside the folder.
    for (const char* name : {"../../evil", "a/b", "..", "/abs"}) {
        auto so = SharedObject::getLocal(name);
        ASSERT_TRUE(so) << name;
        so->data["n"] = name;
        ASSERT_TRUE(so->flush().ok()) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "evil.json"));
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(app("#SharedObjects").nativePath())) {
        EXPECT_TRUE(e.is_regular_file());
        ++files;
    }
    EXPECT_EQ(files, 5u);
    EXPECT_EQ(SharedObject::getLocal(""), nullptr);

    ASSERT_TRUE(app("#SharedObjects/" + SharedObject::fileNameFor("broken", "/")).write("{\"trunc").ok());
    auto broken = SharedObject::getLocal("broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->data.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("broken"), std::string::npos);

    again->clear();
    again.reset();
    EXPECT_TRUE(SharedObject::getLocal("oosSymbol")->data.empty());
}

TEST_F(Storage, NamesUpToTheFileSystemLimitAreWritable) {
    for (std::size_t n = 248; n <= 255; ++n) {
        const File f = app("long/" + std::string(n, 'n'));
        ASSERT_TRUE(f.write("v").ok()) << n;
        ASSERT_TRUE(f.write("w").ok()) << n;  // over an existing file too
        EXPECT_EQ(*f.readText(), "w") << n;
    }
    EXPECT_EQ(app("long").getDirectoryListing()->size(), 8u);            // no temporary file left or listed
    EXPECT_FALSE(app("long/" + std::string(256, 'n')).write("v").ok());  // beyond the limit: a failure, no crash

    // Shared-object names escape to up to three bytes a character: long ones
    // are hashed into a name that fits, each kept apart and found again.
    const std::string base(150, '.');
    for (const std::string& name : {base + "a", base + "b"}) {
        auto so = SharedObject::getLocal(name);
        ASSERT_TRUE(so);
        so->data["name"] = name;
        ASSERT_TRUE(so->flush().ok());
        EXPECT_LE(SharedObject::fileNameFor(name, "/").size(), 255u);
    }
    EXPECT_EQ(SharedObject::getLocal(base + "a")->data["name"], base + "a");
    EXPECT_EQ(SharedObject::getLocal(base + "b")->data["name"], base + "b");
    EXPECT_EQ(SharedObject::fileNameFor("oosSymbol", "/"), "%2F@oosSymbol.json");  // short names stay as stored
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(app("#SharedObjects").nativePath())) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST_F(Storage, EncryptedItemsRoundTripAndTamperingIsRefused) {
    EncryptedLocalStore::setKey("test key");
    EXPECT_FALSE(EncryptedLocalStore::usingDevelopmentKey());
    ByteArray id;
    id.writeUTF("anon-1234");
    ASSERT_TRUE(EncryptedLocalStore::setItem("com.tarvo.pelmor.aqid", id).ok());
    ASSERT_TRUE(EncryptedLocalStore::setItem("com.tarvo.pelmor.userkey", id).ok());
    auto got = EncryptedLocalStore::getItem("com.tarvo.pelmor.aqid");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->readUTF(), "anon-1234");
    EXPECT_FALSE(EncryptedLocalStore::getItem("other"));

    // Nothing readable on disk.
    const File store = app("#EncryptedLocalStore/items.bin");
    const std::string raw = *store.readText();
    EXPECT_EQ(raw.find("anon-1234"), std::string::npos);
    EXPECT_EQ(raw.find("aqid"), std::string::npos);

    ASSERT_TRUE(EncryptedLocalStore::removeItem("com.tarvo.pelmor.userkey").ok());
    EXPECT_FALSE(EncryptedLocalStore::getItem("com.tarvo.pelmor.userkey"));
    EXPECT_TRUE(EncryptedLocalStore::getItem("com.tarvo.pelmor.aqid"));

    // Another key cannot read it.
    const std::string sealed = *store.readText();
    EncryptedLocalStore::setKey("another key");
    reports.clear();
    EXPECT_FALSE(EncryptedLocalStore::getItem("com.tarvo.pelmor.aqid"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("authentication"), std::string::npos);
    for (const auto& r : reports) EXPECT_EQ(r.find("test key"), std::string::npos);  // never the key
    EncryptedLocalStore::setKey("test key");
    EXPECT_EQ(app("#EncryptedLocalStore/items.bin.damaged").readText().value(), sealed);
}

// A store that cannot be trusted is kept aside and reported once, and a
// fresh store takes the next items: a refused store would refuse them for
// ever (the player's id and user key with them). One the disk cannot give
// at this moment is neither moved nor replaced.
TEST_F(Storage, ADamagedEncryptedStoreIsKeptAsideAndAFreshOneBegins) {
    unsetenv("QRX_ELS_KEY");
    unsetenv("QRX_ELS_DEVELOPMENT");
    const File store = app("#EncryptedLocalStore/items.bin");
    const File keyFile = app("#EncryptedLocalStore/install.key");
    ByteArray id;
    id.writeUTF("anon-1234");
    const struct {
        const char* what;
        std::function<void()> damage;
        bool keyKeptAside;
    } cases[] = {
        {"one bit flipped",
         [&] {
             std::string t = *store.readText();
             t[t.size() / 2] ^= 0x01;
             ASSERT_TRUE(store.write(t).ok());
         },
         false},
        {"cut short", [&] { ASSERT_TRUE(store.write(store.readText()->substr(0, 10)).ok()); }, false},
        {"empty", [&] { ASSERT_TRUE(store.write("").ok()); }, false},
        {"sealed under a key this install does not have",
         [&] { ASSERT_TRUE(keyFile.write(platform::Hex::encode(filled(32, 'k'))).ok()); }, false},
        {"its install key damaged", [&] { ASSERT_TRUE(keyFile.write("not a key").ok()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"items.bin.damaged", "install.key.damaged"}) {
            const File kept = app(std::string("#EncryptedLocalStore/") + n);
            if (kept.exists()) {
                ASSERT_TRUE(kept.deleteFile().ok());
            }
        }
        ASSERT_TRUE(EncryptedLocalStore::setItem("com.tarvo.pelmor.userkey", id).ok());
        c.damage();
        const std::string damaged = *store.readText();
        const std::string key = *keyFile.readText();
        reports.clear();
        EXPECT_FALSE(EncryptedLocalStore::getItem("com.tarvo.pelmor.userkey"));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("kept as items.bin.damaged"), std::string::npos) << reports[0];
        EXPECT_EQ(*app("#EncryptedLocalStore/items.bin.damaged").readText(), damaged);
        EXPECT_TRUE(EncryptedLocalStore::renewed());
        EXPECT_EQ(app("#EncryptedLocalStore/install.key.damaged").exists(), c.keyKeptAside);
        if (c.keyKeptAside) {
            EXPECT_EQ(*app("#EncryptedLocalStore/install.key.damaged").readText(), key);
        }
        // The fresh store takes a new id, kept from then on; nothing more is reported.
        ASSERT_TRUE(EncryptedLocalStore::setItem("com.tarvo.pelmor.userkey", id).ok());
        EXPECT_EQ(EncryptedLocalStore::getItem("com.tarvo.pelmor.userkey")->readUTF(), "anon-1234");
        EXPECT_EQ(reports.size(), 1u);
    }

    // A damaged install key with no store yet is replaced, and reported once.
    ASSERT_TRUE(EncryptedLocalStore::reset().ok());
    EXPECT_FALSE(EncryptedLocalStore::renewed());
    ASSERT_TRUE(keyFile.write("not a key").ok());
    reports.clear();
    ASSERT_TRUE(EncryptedLocalStore::setItem("aqid", id).ok());
    EXPECT_EQ(EncryptedLocalStore::getItem("aqid")->readUTF(), "anon-1234");
    EXPECT_EQ(reports.size(), 1u);

    // A store the disk will not give now (here: a folder in its place) stays.
    ASSERT_TRUE(EncryptedLocalStore::reset().ok());
    ASSERT_TRUE(app("#EncryptedLocalStore/items.bin/inside").write("x").ok());
    EXPECT_FALSE(EncryptedLocalStore::setItem("aqid", id).ok());
    EXPECT_TRUE(app("#EncryptedLocalStore/items.bin/inside").exists());
    ASSERT_TRUE(app("#EncryptedLocalStore/items.bin").deleteDirectory(true).ok());
}

namespace {
// The store's file as any AES-256-GCM implementation reads and writes it:
// magic, 12-byte nonce, body, 16-byte tag; the magic is the authenticated
// data and the key is the SHA-256 of the key text.
constexpr unsigned char kMagic[] = {'Q', 'E', 'L', 'S', 1};

platform::Bytes keyOf(const std::string& text) {
    platform::Bytes k(32);
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), k.data(), &n, EVP_sha256(), nullptr);
    return k;
}

std::optional<platform::Bytes> openWithEvp(const std::string& keyText, const std::string& file) {
    const auto* f = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 5 + 12 + 16) return std::nullopt;
    const size_t body = file.size() - 5 - 12 - 16;
    const auto k = keyOf(keyText);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    platform::Bytes plain(body + 16);
    int len = 0, more = 0;
    bool ok = EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, k.data(), f + 5) == 1 &&
              EVP_DecryptUpdate(c, nullptr, &len, kMagic, sizeof kMagic) == 1 &&
              EVP_DecryptUpdate(c, plain.data(), &len, f + 5 + 12, static_cast<int>(body)) == 1 &&
              EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char*>(f + 5 + 12 + body)) == 1 &&
              EVP_DecryptFinal_ex(c, plain.data() + len, &more) == 1;
    EVP_CIPHER_CTX_free(c);
    if (!ok) return std::nullopt;
    plain.resize(static_cast<size_t>(len + more));
    return plain;
}

std::string sealWithEvp(const std::string& keyText, const platform::Bytes& plain) {
    const auto k = keyOf(keyText);
    const unsigned char nonce[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    platform::Bytes cipher(plain.size() + 16), tag(16);
    int len = 0, more = 0;
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, k.data(), nonce);
    EVP_EncryptUpdate(c, nullptr, &len, kMagic, sizeof kMagic);
    EVP_EncryptUpdate(c, cipher.data(), &len, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(c, cipher.data() + len, &more);
    EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, tag.data());
    EVP_CIPHER_CTX_free(c);
    std::string out(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    out.append(reinterpret_cast<const char*>(cipher.data()), static_cast<size_t>(len + more));
    out.append(reinterpret_cast<const char*>(tag.data()), tag.size());
    return out;
}
}  // namespace

// Stores written before (through OpenSSL's cipher interface) still read, and
// what the store writes now opens there: the same algorithm, bit for bit.
TEST_F(Storage, TheEncryptedStoreIsStandardAesGcmBothWays) {
    EncryptedLocalStore::setKey("test key");
    const File store = app("#EncryptedLocalStore/items.bin");
    for (const std::string& value : {std::string(), std::string("anon-1234"), std::string(1000, 'q')}) {
        ByteArray plain;  // one item, as the store lays its items out
        plain.writeUnsignedInt(1);
        plain.writeUnsignedInt(4);
        plain.writeUTFBytes("name");
        plain.writeUnsignedInt(static_cast<uint32_t>(value.size()));
        plain.writeUTFBytes(value);
        ASSERT_TRUE(store.write(sealWithEvp("test key", plain.bytes())).ok());
        auto got = EncryptedLocalStore::getItem("name");
        ASSERT_TRUE(got) << value.size();
        EXPECT_EQ(got->readUTFBytes(static_cast<uint32_t>(value.size())), value);

        ByteArray again;
        again.writeUTFBytes(value + "!");
        ASSERT_TRUE(EncryptedLocalStore::setItem("name", again).ok());
        const auto opened = openWithEvp("test key", *store.readText());
        ASSERT_TRUE(opened) << value.size();
        ByteArray read{*opened};
        EXPECT_EQ(read.readUnsignedInt(), 1u);
        EXPECT_EQ(read.readUTFBytes(read.readUnsignedInt()), "name");
        EXPECT_EQ(read.readUTFBytes(read.readUnsignedInt()), value + "!");
        EXPECT_FALSE(openWithEvp("another key", *store.readText()));
    }
    // Two seals of the same items differ: each takes a fresh nonce.
    const std::string first = *store.readText();
    ASSERT_TRUE(EncryptedLocalStore::removeItem("name").ok());
    ByteArray same;
    same.writeUTFBytes(std::string(1000, 'q') + "!");
    ASSERT_TRUE(EncryptedLocalStore::setItem("name", same).ok());
    const std::string second = *store.readText();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(5, 12), second.substr(5, 12));

    // A store sealed before the store went through the cipher interface (the
    // low-level GCM of an earlier build, fixed nonce) still opens.
    EncryptedLocalStore::setKey("golden key");
    ASSERT_TRUE(store
                    .write(*platform::Hex::decode(
                        "51454c5301090807060504030201000b0cb9befe08ea9fa6cef7c2e5fcb7c292c782a67fa52404ae1b138cf6"
                        "e824ca48ce96c39acd9a07485297ed5e3b59a511be7020090a48b5ea9df911"))
                    .ok());
    auto golden = EncryptedLocalStore::getItem("com.tarvo.pelmor.aqid");
    ASSERT_TRUE(golden);
    EXPECT_EQ(golden->readUTFBytes(9), "anon-1234");
}

TEST_F(Storage, EncryptedItemsSetTogetherAreOneWriteAndUnchangedOnesNone) {
    EncryptedLocalStore::setKey("test key");  // no install key to write first
    int writes = 0;
    File::setWriteHook([&](const fs::path&) {
        ++writes;
        return true;
    });
    ByteArray a, b, other;
    a.writeUTF("first");
    b.writeUTF("second");
    other.writeUTF("changed");
    ASSERT_TRUE(EncryptedLocalStore::setItems({{"one", a}, {"two", b}}).ok());
    EXPECT_EQ(writes, 1);
    ASSERT_TRUE(EncryptedLocalStore::setItems({{"one", a}, {"two", b}}).ok());
    ASSERT_TRUE(EncryptedLocalStore::setItem("one", a).ok());
    EXPECT_EQ(writes, 1);
    ASSERT_TRUE(EncryptedLocalStore::setItems({{"one", a}, {"two", other}}).ok());
    EXPECT_EQ(writes, 2);
    ByteArray empty;
    ASSERT_TRUE(EncryptedLocalStore::setItem("blank", empty).ok());  // a new item, even empty
    EXPECT_EQ(writes, 3);

    // All of it is on disk for a fresh process state.
    platform::ProcessState::resetAll();
    File::setStorageRoot(dir.path() / "root");
    EXPECT_EQ(EncryptedLocalStore::getItem("one")->readUTF(), "first");
    EXPECT_EQ(EncryptedLocalStore::getItem("two")->readUTF(), "changed");
    EXPECT_EQ(EncryptedLocalStore::getItem("blank")->length(), 0u);
}

namespace {
unsigned modeOf(const fs::path& p) { return static_cast<unsigned>(fs::status(p).permissions() & fs::perms::all); }
}  // namespace

// Another user on the machine reads nothing the game keeps: whatever the
// umask, its folders are 0700 and its files 0600.
TEST_F(Storage, WhatTheGameWritesIsItsUsersAlone) {
    const mode_t old = ::umask(022);
    ASSERT_TRUE(app("data/deep/user.corvane").write("save").ok());
    ASSERT_TRUE(app("made/here").createDirectory().ok());
    ASSERT_TRUE(app("data/deep/user.corvane").moveTo(app("moved/user.corvane")).ok());
    ByteArray id;
    id.writeUTF("anon-1234");
    ASSERT_TRUE(EncryptedLocalStore::setItem("com.tarvo.pelmor.aqid", id).ok());
    ASSERT_TRUE(platform::createPrivateFile(app("logs/console.log").nativePath()).ok());
    ::umask(old);
    const fs::path root = dir.path() / "root";
    for (const fs::path& folder :
         {root, root / "app-storage", root / "app-storage/data", root / "app-storage/data/deep",
          root / "app-storage/made/here", root / "app-storage/moved", root / "app-storage/#EncryptedLocalStore",
          root / "app-storage/logs"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    for (const fs::path& file :
         {root / "app-storage/moved/user.corvane", root / "app-storage/#EncryptedLocalStore/items.bin",
          root / "app-storage/#EncryptedLocalStore/install.key", root / "app-storage/logs/console.log"})
        EXPECT_EQ(modeOf(file), 0600u) << file;
}

// What an older build left readable by every user (0755 folders, 0644
// files) is made private at start-up; a link is not followed out of the tree
// and the root, which may be a folder the user chose, is left alone.
TEST_F(Storage, AnOlderInstallsReadableTreeIsMadePrivate) {
    const fs::path root = dir.path() / "root";
    const mode_t old = ::umask(022);
    for (const char* d : {"app-storage/data", "app-storage/#SharedObjects", "documents/data"})
        fs::create_directories(root / d);
    for (const char* f : {"app-storage/data/user.corvane", "app-storage/Game.db", "documents/data/qid.corvane"})
        std::ofstream(root / f) << "x";
    std::ofstream(dir.path() / "outside") << "x";
    fs::create_symlink(dir.path() / "outside", root / "app-storage/data/link");
    ::umask(old);
    ASSERT_EQ(modeOf(root / "app-storage/data"), 0755u);
    ASSERT_EQ(modeOf(root / "app-storage/data/user.corvane"), 0644u);

    ASSERT_TRUE(platform::makeStorageFoldersPrivate({root, root / "web"}).ok());
    for (const char* d :
         {"app-storage", "app-storage/data", "app-storage/#SharedObjects", "documents", "documents/data"})
        EXPECT_EQ(modeOf(root / d), 0700u) << d;
    for (const char* f : {"app-storage/data/user.corvane", "app-storage/Game.db", "documents/data/qid.corvane"})
        EXPECT_EQ(modeOf(root / f), 0600u) << f;
    EXPECT_EQ(modeOf(dir.path() / "outside"), 0644u);
    EXPECT_EQ(modeOf(root), 0755u);
}

// Without a key setting the store is sealed under the install's own random
// key, not the one every copy of the program carries; a store an older build
// sealed under that development key is read once and sealed again.
TEST_F(Storage, AnInstallSealsUnderItsOwnKeyAndMovesADevelopmentStoreOver) {
    unsetenv("QRX_ELS_KEY");
    unsetenv("QRX_ELS_DEVELOPMENT");
    const std::string devKey = "quarrix-development-key-not-secret";
    const File store = app("#EncryptedLocalStore/items.bin");
    const File keyFile = app("#EncryptedLocalStore/install.key");
    EXPECT_FALSE(EncryptedLocalStore::usingDevelopmentKey());
    EXPECT_FALSE(EncryptedLocalStore::getItem("aqid"));
    EXPECT_FALSE(keyFile.exists());  // a read makes no key

    ByteArray id;
    id.writeUTF("anon-1234");
    ASSERT_TRUE(EncryptedLocalStore::setItem("aqid", id).ok());
    const std::string installKey = *keyFile.readText();
    ASSERT_EQ(installKey.size(), 64u);
    EXPECT_TRUE(platform::Hex::decode(installKey));
    EXPECT_FALSE(openWithEvp(devKey, *store.readText()));
    EXPECT_TRUE(openWithEvp(installKey, *store.readText()));
    EXPECT_EQ(EncryptedLocalStore::getItem("aqid")->readUTF(), "anon-1234");

    // An older install: a development-key store and no key file.
    ByteArray plain;
    plain.writeUnsignedInt(1);
    plain.writeUnsignedInt(4);
    plain.writeUTFBytes("aqid");
    plain.writeUnsignedInt(static_cast<uint32_t>(id.length()));
    plain.writeRaw(id.bytes());
    ASSERT_TRUE(keyFile.deleteFile().ok());
    ASSERT_TRUE(store.write(sealWithEvp(devKey, plain.bytes())).ok());
    EXPECT_EQ(EncryptedLocalStore::getItem("aqid")->readUTF(), "anon-1234");
    const std::string newKey = *keyFile.readText();
    EXPECT_NE(newKey, installKey);
    EXPECT_FALSE(openWithEvp(devKey, *store.readText()));
    EXPECT_TRUE(openWithEvp(newKey, *store.readText()));
    EXPECT_EQ(EncryptedLocalStore::getItem("aqid")->readUTF(), "anon-1234");

    // A store under a key this install does not have is never wiped: it is
    // kept aside, where its items may come back with their key.
    ASSERT_TRUE(keyFile.write(std::string(64, 'a')).ok());
    EXPECT_FALSE(EncryptedLocalStore::getItem("aqid"));
    EXPECT_TRUE(openWithEvp(newKey, *app("#EncryptedLocalStore/items.bin.damaged").readText()));

    // A developer run keeps the store any copy can read, the setting's key.
    ASSERT_TRUE(EncryptedLocalStore::reset().ok());
    EncryptedLocalStore::setDeveloperRun(true);
    EXPECT_TRUE(EncryptedLocalStore::usingDevelopmentKey());
    ASSERT_TRUE(EncryptedLocalStore::setItem("aqid", id).ok());
    EXPECT_TRUE(openWithEvp(devKey, *store.readText()));
    EncryptedLocalStore::setDevelopmentKeyText("another development key");
    EXPECT_FALSE(EncryptedLocalStore::getItem("aqid"));
    EncryptedLocalStore::setDevelopmentKeyText("");
    EncryptedLocalStore::setDeveloperRun(false);
}
