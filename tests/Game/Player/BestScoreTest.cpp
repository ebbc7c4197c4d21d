// The week's best score: its check text (a setting-keyed cipher that only
// makes an edit visible), the start-up check of a stored best, and the
// board's week that a new week's first score replaces.
#include <cmath>

#include "Engine/Config.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Init/PlayerProfile.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "PlayerFixture.h"
#include "support/TestWiring.h"

namespace {

using qrx::DAPI;
using qrx::LeaderBoardManager;

// Wednesday 6 January 2027, 07:00 UTC: a weekly reset under the shipped offset.
constexpr int64_t RESET_S = 1799218800;
constexpr double RESET_OFFSET = 284400;

struct BestScoreTest : playertest::PlayerFixture {
    BestScoreTest() {
        clock = platform::Scheduler::installVirtual((RESET_S - 10) * 1000);
        qrx::GameConfig::LEADERBOARD_RESET_TIME = RESET_OFFSET;
        engine::GlobalEngine::setInternalServerTime(RESET_S - 10);
        startUp();
    }
    LeaderBoardManager& board() { return LeaderBoardManager::getInstance(); }
    /// The stored record as a returning player's, read again by the model start-up.
    void restartWith(double best, const std::optional<std::string>& check) {
        record().setKeyValue("maxScore", best);
        record().maxScoreValidation = check;
        record().set("lastPlayTime", static_cast<double>(RESET_S - 20));
        qrx::Player::blob()->setIsNew(false);
        engine::ModelManager::getInstance().saveBlobsNow();
        frame(0);
        auto again = std::make_shared<qrx::GameModelInit>();
        again->execute();
        frame(0);
    }
    std::vector<engine::StatsManager::Row> securityRows() {
        std::vector<engine::StatsManager::Row> out;
        for (auto& r : engine::StatsManager::getInstance().rows())
            if (r.counter == "security") out.push_back(r);
        return out;
    }
};

TEST_F(BestScoreTest, CheckTextReadsBackOnlyUnderItsKeyAndDigit) {
    for (double v : {0.0, 1.0, 500.0, 123456.0, 4294967295.0}) {
        const std::string text = DAPI::encryptDataBy3DES(v);
        EXPECT_GT(text.size(), 10u) << v;
        EXPECT_EQ(DAPI::decryptSecureData(text, true), v) << text;
    }
    const std::string text = DAPI::encryptDataBy3DES(777);
    std::string wrongDigit = text;
    wrongDigit.back() = wrongDigit.back() == '9' ? '0' : static_cast<char>(wrongDigit.back() + 1);
    EXPECT_EQ(DAPI::decryptSecureData(wrongDigit, true), 0u);
    EXPECT_EQ(DAPI::decryptSecureData(wrongDigit, false), 777u) << "the digit is only checked when asked";
    // Short texts are plain numbers (the form of a best written before check texts).
    EXPECT_EQ(DAPI::decryptSecureData(std::string("0"), true), 0u);
    EXPECT_EQ(DAPI::decryptSecureData(std::string("1234567890"), true), 1234567890u);
    EXPECT_EQ(DAPI::decryptSecureData(std::string("abc"), true), 0u);
    EXPECT_EQ(DAPI::decryptSecureData(std::nullopt, true), 0u);
    EXPECT_EQ(DAPI::decryptSecureData(std::string(""), true), 0u);

    // The key is the setting: another setting makes another text, and the old
    // text no longer reads back; so does another user.
    engine::Config::SCORE_CHECK_KEY = "AnotherKeyOfNineteen";
    EXPECT_NE(DAPI::encryptDataBy3DES(777), text);
    EXPECT_NE(DAPI::decryptSecureData(text, false), 777u);
    engine::Config::resetDefaults();
    EXPECT_EQ(DAPI::encryptDataBy3DES(777), text);
    qrx::Global::loggedInUserId = "100002";
    EXPECT_NE(DAPI::encryptDataBy3DES(777), text);
    qrx::Global::loggedInUserId.clear();

    // The start-up registers the key with the log's masking.
    qrx::PlayerProfile::install(qrxtest::wiringKey());
    EXPECT_EQ(engine::GlobalEngine::maskSecrets("key " + engine::Config::SCORE_CHECK_KEY)
                  .find(engine::Config::SCORE_CHECK_KEY),
              std::string::npos);
}

TEST_F(BestScoreTest, WeekEndsAtTheConfiguredOffset) {
    struct Case {
        int64_t now, reset;
    };
    const Case cases[] = {
        {RESET_S - 1, RESET_S},                                   // Wednesday 06:59:59
        {RESET_S, RESET_S},                                       // the reset second itself
        {RESET_S + 1, RESET_S + DAPI::LEADERBOARD_RESET_PERIOD},  // one second later: a week on
        {RESET_S - 3 * 86400, RESET_S},                           // the Sunday before
    };
    for (const auto& c : cases) EXPECT_EQ(DAPI::nextResetAfter(c.now, 284400), c.reset) << c.now;
    // Offset 0: weeks end on Sunday 00:00 UTC (10 January 2027).
    EXPECT_EQ(DAPI::nextResetAfter(RESET_S, 0), 1799539200);
    EXPECT_EQ(LeaderBoardManager::getLeaderboardResetTime(), RESET_S);
}

TEST_F(BestScoreTest, StartUpChecksTheStoredBest) {
    const std::string check500 = DAPI::encryptDataBy3DES(500);
    std::string badDigit = check500;
    badDigit.back() = badDigit.back() == '9' ? '0' : static_cast<char>(badDigit.back() + 1);
    struct Case {
        const char* name;
        double best;
        std::optional<std::string> check;
        const char* readBack;  // the statistic's read-back value, nullptr: no statistic
        double boardAfter;     // the week's best the board takes from the record
    };
    const Case cases[] = {
        {"valid", 500, check500, nullptr, 500},
        {"tampered score", 9000, check500, "500", 0},
        {"tampered digit", 500, badDigit, "0", 0},
        {"missing", 700, std::nullopt, nullptr, 700},
        {"legacy", 1234, std::string("1234"), nullptr, 1234},
        {"legacy tampered", 1234, std::string("1000"), "1000", 0},
        {"missing zero", 0, std::nullopt, nullptr, 0},
    };
    for (const auto& c : cases) {
        board().resetMyWeeklyScore();
        const size_t before = securityRows().size();
        restartWith(c.best, c.check);
        const auto rows = securityRows();
        if (c.readBack) {
            ASSERT_EQ(rows.size(), before + 1) << c.name;
            const auto& r = rows.back();
            EXPECT_EQ(r.kingdom + "/" + r.phylum + "/" + r.classis + "/" + r.family,
                      std::string("maxscore/0/") + std::to_string(static_cast<int>(c.best)) + "/" + c.readBack)
                << c.name;
            // Counted, not changed: the record keeps what it had.
            EXPECT_EQ(record().maxScoreValidation, c.check) << c.name;
        } else {
            EXPECT_EQ(rows.size(), before) << c.name;
            ASSERT_TRUE(record().maxScoreValidation) << c.name;
            EXPECT_EQ(DAPI::decryptSecureData(record().maxScoreValidation, true), c.best) << c.name;
        }
        EXPECT_EQ(record().maxScore(), c.best) << c.name;
        EXPECT_EQ(player().maxScoreCheckHolds(), !c.readBack) << c.name;
        // A tampered best never reaches the week's board.
        EXPECT_EQ(player().maxScore(), c.boardAfter) << c.name;
    }
    EXPECT_EQ(record().maxScoreValidation, "0") << "a best of 0 has the fixed text";
}

TEST_F(BestScoreTest, ANewWeeksFirstScoreReplacesTheLastWeeksBest) {
    player().updateLeaderboardInfo(500, 20);
    EXPECT_EQ(board().myScore(), 500);
    EXPECT_EQ(record().maxScore(), 500);
    EXPECT_TRUE(player().maxScoreCheckHolds());
    EXPECT_DOUBLE_EQ(record().lastPlayTime, RESET_S - 10);
    player().updateLeaderboardInfo(300, 10);
    EXPECT_EQ(player().maxScore(), 500) << "a lower score of the same week replaced the best";
    EXPECT_EQ(record().maxDepth(), 20);

    frame(11'000);  // past Wednesday 07:00
    EXPECT_EQ(player().maxScore(), 0) << "last week's best counted for this week";
    EXPECT_EQ(board().myScore(), 500) << "the stored row stays until this week's first score";
    player().updateLeaderboardInfo(200, 5);
    EXPECT_EQ(board().myScore(), 200);
    EXPECT_EQ(player().maxScore(), 200);
    EXPECT_EQ(record().maxScore(), 200);
    EXPECT_TRUE(player().maxScoreCheckHolds());
    board().setMyScore(100);
    EXPECT_EQ(board().myScore(), 200);

    // The row and the week marker are in the local database, not in memory.
    engine::LocalDataManager::resetInstance();
    LeaderBoardManager::resetInstance();
    EXPECT_EQ(board().myScore(), 200);
    EXPECT_EQ(player().maxScore(), 200);
}

TEST_F(BestScoreTest, RecordAheadOfTheBoardIsSentAtMostThreeTimes) {
    struct CountingBoard : LeaderBoardManager {
        int sent = 0;
        void saveMyScoreToDAPI() override { ++sent; }
    };
    auto owned = std::make_unique<CountingBoard>();
    auto* counting = owned.get();
    LeaderBoardManager::resetInstance();
    LeaderBoardManager::setInstance(std::move(owned));
    record().set("lastPlayTime", static_cast<double>(RESET_S - 20));
    for (int i = 1; i <= 4; ++i) {
        record().setKeyValue("maxScore", 1000 * i);
        record().set("maxScoreValidation", DAPI::encryptDataBy3DES(1000 * i));
        player().updateAndSyncScore(true);
        EXPECT_EQ(counting->myScore(), 1000 * i) << i;
    }
    EXPECT_EQ(counting->sent, 3);
    // A best from before this week's start stays out.
    record().setKeyValue("maxScore", 9000);
    record().set("maxScoreValidation", DAPI::encryptDataBy3DES(9000));
    record().set("lastPlayTime", static_cast<double>(RESET_S - 10 - DAPI::LEADERBOARD_RESET_PERIOD));
    player().updateAndSyncScore(false);
    EXPECT_EQ(counting->myScore(), 4000);

    player().resetLeaderboard();
    EXPECT_EQ(record().maxScore(), 0);
    EXPECT_EQ(record().maxScoreValidation, "0");
    EXPECT_EQ(counting->myScore(), 0);
    EXPECT_EQ(counting->sent, 4);
}

}  // namespace
