// Gift cooldowns per friend and channel: the state machine at its edges,
// a restart, the clock guard, and a change of user.
#include "BoardFixture.h"
#include "Game/Managers/CoolDownManagerMobile.h"

namespace {

using namespace weeklytest;
using CD = qrx::CoolDownManagerMobile;

struct CoolDownTest : BoardFixture {
    CoolDownTest() { local().switchUser("me"); }
    int64_t nowS = WED_0700 - 86400;
    void at(int64_t ms) { clock->set((nowS * 1000 + ms) - (clock->epochMs() - clock->nowMs())); }
    /// A new process on the same files.
    void restart() {
        CD::resetInstance();
        engine::LocalDataManager::resetInstance();
        local().switchUser("me");
    }
};

TEST_F(CoolDownTest, StatusesAtTheirEdges) {
    constexpr int64_t H8 = 8LL * 3600 * 1000;
    struct Step {
        int64_t at;          // ms from the start
        const char* act;     // "" for a status query only
        const char* status;  // expected MYST status afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"never gifted", {{0, "", "FREE"}}},
        {"lock runs out after 30 s", {{0, "LOCK", "LOCKED"}, {30000, "", "LOCKED"}, {30001, "", "FREE"}}},
        {"cooldown from the lock time",
         {{0, "LOCK", "LOCKED"},
          {10000, "START_CD_FROM_LOCK", "IN_COOL_DOWN"},
          {H8, "", "IN_COOL_DOWN"},
          {H8 + 1, "", "FREE"}}},
        {"cooldown from a free friend starts now",
         {{5000, "START_CD_FROM_LOCK", "IN_COOL_DOWN"}, {H8 + 5000, "", "IN_COOL_DOWN"}, {H8 + 5001, "", "FREE"}}},
        {"unlock while cooling clears the time", {{0, "START_CD_FROM_LOCK", "IN_COOL_DOWN"}, {1000, "UNLOCK", "FREE"}}},
        {"reset frees at once", {{0, "LOCK", "LOCKED"}, {1, "RESET", "FREE"}, {2, "LOCK", "LOCKED"}}},
        {"lock on a cooling friend changes nothing",
         {{0, "START_CD_FROM_LOCK", "IN_COOL_DOWN"}, {1, "LOCK", "IN_COOL_DOWN"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string f = "f" + std::to_string(++n);
        nowS += 86400;  // each case a day later, so the clock guard never trips
        for (const auto& s : c.steps) {
            at(s.at);
            if (*s.act) CD::ACT(f, s.act, CD::MYST);
            EXPECT_EQ(CD::GET_STATUS(f, CD::MYST), s.status) << s.at;
            EXPECT_EQ(CD::GET_STATUS(f, CD::MYST_BONUS), CD::FREE) << "the channels are independent";
        }
    }
}

TEST_F(CoolDownTest, RestartTurnsALockIntoACooldown) {
    at(0);
    CD::ACT("f", CD::LOCK, CD::MYST);
    CD::ACT("g", CD::LOCK, CD::MYST_BONUS);
    CD::ACT("g", CD::RESET, CD::MYST_BONUS);
    at(40000);
    EXPECT_EQ(CD::GET_STATUS("f", CD::MYST), CD::FREE);
    restart();
    EXPECT_EQ(CD::GET_STATUS("f", CD::MYST), CD::IN_COOL_DOWN);
    EXPECT_EQ(CD::GET_STATUS("g", CD::MYST_BONUS), CD::IN_COOL_DOWN) << "a reset lasts for one run";
    EXPECT_EQ(CD::GET_STATUS("g", CD::MYST), CD::FREE);
}

TEST_F(CoolDownTest, ClockGuardAndUsersKeepTheirOwnStatuses) {
    at(100000);
    CD::ACT("f", CD::LOCK, CD::MYST);
    at(50000);  // set back behind the last action
    EXPECT_EQ(CD::GET_STATUS("other", CD::MYST), CD::IN_COOL_DOWN);
    EXPECT_EQ(CD::GET_STATUS("other", CD::MYST_BONUS), CD::IN_COOL_DOWN);
    // Another user on this device: neither the guard nor the lock are theirs.
    local().switchUser("you");
    EXPECT_EQ(CD::GET_STATUS("other", CD::MYST), CD::FREE);
    EXPECT_EQ(CD::GET_STATUS("f", CD::MYST), CD::FREE);
    CD::ACT("f", CD::LOCK, CD::MYST);
    local().switchUser("me");
    at(100001);  // the clock has caught up
    EXPECT_EQ(CD::GET_STATUS("f", CD::MYST), CD::LOCKED);
    at(130002);
    EXPECT_EQ(CD::GET_STATUS("f", CD::MYST), CD::FREE);
}

}  // namespace
