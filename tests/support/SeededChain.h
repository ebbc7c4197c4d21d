#pragma once
// Header only: the fixture base of the tests that play seeded rounds through
// the whole phone chain, the way the executable starts it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "config/Global.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace qrxtest {

/// Seeded draws, a device folder of its own and the chain on a 480 x 800 stage.
/// A subclass's SetUp calls this one first and returns when it skipped or failed.
class SeededChainTest : public ::testing::Test, protected ProcessReset {
protected:
    void SetUp() override {
        seedRoundDraws();
        if (packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
        // A device of its own: files other runs left in the default folder must not shape the round.
        platform::File::setStorageRoot(storage.path());
        if (returningPlayer) m_returning.emplace();
        chain = std::make_unique<GameChain>(480, 800);
        ASSERT_TRUE(*chain) << chain->error;
    }
    void TearDown() override {
        qrx::Global::staticBoardFlag = false;
        chain.reset();
        m_returning.reset();
        platform::File::setStorageRoot({});
    }
    /// False when the base's SetUp skipped or failed.
    bool started() const { return !IsSkipped() && !HasFatalFailure(); }

    TempDir storage;
    std::unique_ptr<GameChain> chain;
    /// Set in a subclass's constructor: the chain plays a returning player's
    /// rounds (no tutorial) in place of a new player's guided first round.
    bool returningPlayer = false;

private:
    std::optional<ReturningPlayer> m_returning;
};

}  // namespace qrxtest
