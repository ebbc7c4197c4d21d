// The counter files and the applied-delta file of the versions before the
// user blob kept its own ledger, met by a real start of the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game/Classes/Player.h"
#include "Game/Models/SaveLedger.h"
#include "config/Global.h"
#include "platform/codec/Bytes.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using qrxtest::GameChain;

/// An AMF3 value's bytes as the old versions wrote them: a string, or an
/// array of strings (each length below 64, so one byte of length).
std::string amfString(const std::string& s) { return std::string{'\x06', static_cast<char>(s.size() << 1 | 1)} + s; }
std::string amfStrings(const std::vector<std::string>& items) {
    std::string out{'\x09', static_cast<char>(items.size() << 1 | 1), '\x01'};
    for (const auto& s : items) out += amfString(s);
    return out;
}

struct CounterMigrationTest : ::testing::Test, qrxtest::ProcessReset {
    // A new player's start-up writes the starting values and forgets what was counted.
    qrxtest::ReturningPlayer returning;
    qrxtest::TempDir storage;
    std::unique_ptr<GameChain> chain;

    void launch() {
        platform::File::setStorageRoot(storage.path());
        chain = std::make_unique<GameChain>();
        ASSERT_TRUE(*chain) << chain->error;
        ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete && qrx::Global::player; }, 900));
    }
    /// Quits and keeps the device's files; the next launch is a minute later.
    void quit() {
        const int64_t epoch = clock->epochMs() + 60'000;
        chain->frame();  // the last writes land
        chain->frame();
        chain.reset();
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual(epoch);
    }
    /// The data client's folder of device files, in the storage the game used.
    platform::File data() {
        platform::File::setStorageRoot(storage.path());
        return platform::File::applicationStorageDirectory().resolvePath("data").value();
    }
    /// The old versions' files: a change per counter, a backup of one, two applied ids.
    const std::map<std::string, std::string> oldFiles = {
        {"gold.corvane", amfString("30")},   {"bak.gold.corvane", amfString("20")},
        {"cash.corvane", amfString("-2")},   {"goldPaid.corvane", amfString("7")},
        {"emerald.corvane", amfString("5")}, {"deltas.applied.corvane", amfStrings({"d-1", "d-2"})},
    };
    void writeOldFiles() {
        for (const auto& [name, bytes] : oldFiles)
            ASSERT_TRUE(data().resolvePath(name).value().write(platform::toBytes(bytes)).ok()) << name;
    }
    size_t oldFilesLeft() {
        size_t n = 0;
        for (const auto& [name, bytes] : oldFiles) n += data().resolvePath(name).value().exists();
        return n;
    }
    static std::map<std::string, int64_t> pending() {
        std::map<std::string, int64_t> out;
        const auto l = qrx::SaveLedger::current();
        for (const char* n : qrx::CounterSet::NAMES) out[n] = l.pending.get(n);
        return out;
    }
};

// The files are read into the blob once and then removed; a later start
// reads nothing again, and files found again after the blob took them (a
// kill between the blob's write and their removal) are only removed.
TEST_F(CounterMigrationTest, OldCounterFilesAreTakenIntoTheBlobOnceAndRemoved) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
    launch();
    const auto before = pending();
    const double gold = qrx::Global::player->gold();
    quit();

    writeOldFiles();
    launch();
    auto expected = before;
    expected["gold"] += 30 + 20;  // an old backup was folded in again at the next merge: so here
    expected["cash"] += -2;
    expected["goldPaid"] += 7;
    expected["emerald"] += 5;
    EXPECT_EQ(pending(), expected);
    const auto ledger = qrx::SaveLedger::current();
    EXPECT_TRUE(ledger.hasApplied("d-1"));
    EXPECT_TRUE(ledger.hasApplied("d-2"));
    EXPECT_TRUE(ledger.migrated);
    EXPECT_EQ(oldFilesLeft(), 0u);
    EXPECT_EQ(qrx::Global::player->gold(), gold) << "the counters carry changes, not the balance";
    quit();

    launch();
    EXPECT_EQ(pending(), expected) << "a second start read them again";
    quit();

    writeOldFiles();
    launch();
    EXPECT_EQ(pending(), expected) << "files the blob had already taken were counted twice";
    EXPECT_EQ(oldFilesLeft(), 0u);
    EXPECT_EQ(qrx::SaveLedger::current().applied.size(), ledger.applied.size());
}

// The first start of an upgrade holds its writes until the board is drawn;
// when the held blob never lands (killed, or the disk refuses it) the old
// files must still be there for the next start to take.
TEST_F(CounterMigrationTest, OldFilesOutliveAStartWhoseHeldWritesNeverLand) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
    launch();
    const auto before = pending();
    quit();

    writeOldFiles();
    {
        struct Refused {
            Refused() {
                platform::File::setWriteHook([](const std::filesystem::path&) { return false; });
            }
            ~Refused() { platform::File::setWriteHook(nullptr); }
        } refused;
        launch();
        quit();
    }
    EXPECT_EQ(oldFilesLeft(), oldFiles.size()) << "removed before the blob that took them was written";

    launch();
    auto expected = before;
    expected["gold"] += 30 + 20;
    expected["cash"] += -2;
    expected["goldPaid"] += 7;
    expected["emerald"] += 5;
    EXPECT_EQ(pending(), expected);
    EXPECT_TRUE(qrx::SaveLedger::current().hasApplied("d-2"));
    EXPECT_EQ(oldFilesLeft(), 0u);
}

}  // namespace
