// The browser's daily bonus: the new day granted and its dialog queued, the
// five-day strip of the seven-day cycle, tomorrow's line and the share.
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/Dialogs/WebRewardClasses.h"
#include "QLocalization/LocFixture.h"
#include "RewardsFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

using qrx::DailyBonusDailog;
using Json = nlohmann::ordered_json;

namespace {

// Tests reach the dialog in two ways: newDayAfter() runs the real bonus check with its grant and
// queue, while filled() only fills a dialog, which suits checks of texts and slots. slot() and
// slot5() turn what is visible into short strings to compare.
class DailyBonusTest : public rewardstest::RewardsFixture {
protected:
    DailyBonusTest() {
        loadWebArt({"DailyBonus"});
        // Installs the hook through which the bonus check, which does not itself know the dialog,
        // gets it shown.
        qrx::installWebRewardHooks(qrxtest::wiringKey());
    }
    // The hook is static and would outlive the fixture, so it is cleared for the tests that
    // follow.
    ~DailyBonusTest() override { qrx::DailyBonus::showDialog().install(qrxtest::wiringKey(), nullptr); }
    /// Yesterday was day `day` of the cycle; the bonus check runs as at landing.
    std::shared_ptr<DailyBonusDailog> newDayAfter(int day) {
        // The check works from these two flags: the days played in a row, and a last play time set
        // 86,400,000 ms, or 24 hours, before the server's time. A count of 4 thus makes today day
        // 5.
        player().setFlag(qrx::DailyBonus::DAILY_BONUS_CONTINUOUS_PLAY_DAYS, day);
        player().setFlag(qrx::DailyBonus::DAILY_BONUS_LAST_PLAY_TIME, engine::GlobalEngine::serverTime() - 86400000.0);
        qrx::DailyBonus::updateDailyBonusData();
        run(600);
        return std::dynamic_pointer_cast<DailyBonusDailog>(shown());
    }
    /// A dialog filled for `day` with the configured rewards of that day.
    std::shared_ptr<DailyBonusDailog> filled(int day) {
        // Nothing is granted or put on the stage here. The dialog is returned even when null,
        // after recording the failure.
        auto d = platform::ArtLibrary::getInstance().createAs<DailyBonusDailog>("DailyBonusDailog");
        EXPECT_TRUE(d);
        if (!d) return d;
        Json rewards = Json::array();
        for (const auto& r : qrx::GameConfig::getDailyBonusByDay(day))
            rewards.push_back({{"name", r.name}, {"num", r.num}});
        // Through the bonus's record, as the bonus hands it over.
        d->setData(DailyBonusDailog::fromRecord(Json{{"day", day}, {"rewards", rewards}}));
        return d;
    }
    /// A slot as "Day N:ticked|+amount coin|cash[:lit]".
    static std::string slot(qrx::DailyRewardDays& s) {
        // A ticked slot leaves out its amount, so an open day reads "Day 2:+200 coin" and a
        // collected one "Day 2:ticked:lit".
        std::string out = s.Daytext->text() + ":";
        if (s.RewardHook->visible())
            out += "ticked";
        else
            out += s.GoldNumtext->text() + (s.GoldIcon->visible() ? " coin" : "") +
                   (s.BanknoteIcon->visible() ? " cash" : "");
        return out + (s.highlighted() ? ":lit" : "");
    }
    static std::string slot5(qrx::DailyRewardDay5& s) {
        // The last slot can hold two rewards, one per line; day 7 reads "Day 7:+500 coin,+2 cash".
        // The tick, the chest and the amounts are tested separately, so if two of them showed at
        // once the string would reveal it.
        std::string out = s.Daytext->text() + ":";
        if (s.RewardHook->visible()) out += "ticked";
        if (s.RewardChest->visible()) out += "chest";
        if (s.RewardDay5Gold->visible()) {
            auto line = [](qrx::RewardDay5GoldAndNum& l) {
                return l.NumText->text() + (l.GoldIcon->visible() ? " coin" : " cash");
            };
            out += line(*s.RewardDay5Gold1);
            if (s.RewardDay5Gold2->visible()) out += "," + line(*s.RewardDay5Gold2);
        }
        return out + (s.highlighted() ? ":lit" : "");
    }
};

}  // namespace

TEST_F(DailyBonusTest, ANewDayIsGrantedAndItsDialogQueued) {
    // Read before the check runs, because the grant happens there and not when the dialog is
    // confirmed.
    const double gold = player().gold();
    auto d = newDayAfter(4);
    ASSERT_TRUE(d) << "the bonus dialog did not come up";
    EXPECT_EQ(player().gold(), gold + 300) << "day 5 pays 300 coins before the dialog shows";
    // Day 5 already uses the later strip, days 3 to 7.
    EXPECT_EQ(d->firstDay(), 3);
    EXPECT_EQ(d->YouGotGoldIcon1->NumText->text(), "+300");
    // Day 5 has one reward, so the second line stays hidden.
    EXPECT_FALSE(d->YouGotGoldIcon2->visible());
    EXPECT_EQ(statRows("daily_bonus"), (std::vector<std::string>{"show"}));
}

TEST_F(DailyBonusTest, TheStripShowsDays1To5UntilDay4AndDays3To7After) {
    // Shipped days: 1: 100 coins, 2: 200, 3: 250, 4: drawn coins, 5: 300, 6: 1 cash, 7: 500 coins and 2 cash.
    struct Case {
        // The cases lie on both sides of the switch: days 1 and 4 show the strip from day 1, days
        // 5 and 7 the one from day 3. The current day counts as collected, so on day 5 its own
        // slot is ticked.
        int day;
        const char* first;
        std::vector<std::string> slots;  // days 2 to 4 of the strip; "*" skips a drawn amount
        const char* fifth;
    };
    for (const Case& c : std::vector<Case>{
             {1, "Day 1", {"Day 2:+200 coin", "Day 3:+250 coin", "*"}, "Day 5:+300 coin"},
             {4, "Day 1", {"Day 2:ticked:lit", "Day 3:ticked:lit", "Day 4:ticked:lit"}, "Day 5:+300 coin"},
             {5, "Day 3", {"Day 4:ticked:lit", "Day 5:ticked:lit", "Day 6:+1 cash"}, "Day 7:+500 coin,+2 cash"},
             {7, "Day 3", {"Day 4:ticked:lit", "Day 5:ticked:lit", "Day 6:ticked:lit"}, "Day 7:ticked:lit"}}) {
        SCOPED_TRACE(c.day);
        auto d = filled(c.day);
        ASSERT_TRUE(d);
        auto first = std::dynamic_pointer_cast<platform::TextField>(d->day1->getChildByName("rewaidText"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->text(), c.first);
        qrx::DailyRewardDays* slots[] = {d->day2.get(), d->day3.get(), d->day4.get()};
        for (int k = 0; k < 3; ++k) {
            // Day 4's coins are drawn at random, so its slot is not compared while it still shows
            // an amount.
            if (c.slots[k] != "*") {
                EXPECT_EQ(slot(*slots[k]), c.slots[k]);
            }
        }
        EXPECT_EQ(slot5(*d->day5), c.fifth);
    }
}

TEST_F(DailyBonusTest, TomorrowsLineWrapsAfterDay7AndNamesADrawnDayAsAMystery) {
    // After day 7 the cycle starts again, so tomorrow is day 1 with its 100 coins.
    EXPECT_EQ(filled(7)->DiscriptionText->text(), "Come back tomorrow for 100 Coins!");
    EXPECT_EQ(filled(3)->DiscriptionText->text(), "Come back tomorrow for a mystery reward!");
    EXPECT_EQ(filled(6)->DiscriptionText->text(), "Come back tomorrow for 500 Coins and 2 Cash!");
}

TEST_F(DailyBonusTest, CashIsNamedInItsSingularForm) {
    // French tells the forms apart: "Billet", "Billets".
    auto fr = loctest::localizerFromXml(qrxtest::readFile(QRX_ASSETS_DIR "/fr_FR.xml"));
    // Cash keeps the singular "Billet" even with an amount of 2, while the coins take the plural
    // "Pièces". The character before the exclamation mark is a no-break space.
    EXPECT_EQ(filled(6)->DiscriptionText->text(), "Reviens demain pour 500 Pièces et 2 Billet\u00a0!");
}

TEST_F(DailyBonusTest, OkSharesWhenTickedOnceAndClosesWhenNot) {
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        // The first pass opens day 2 and the second day 3, so the bonus check finds a new day both
        // times.
        auto d = newDayAfter(ticked ? 1 : 2);
        ASSERT_TRUE(d);
        // The box starts ticked, so one tap is needed to turn sharing off.
        if (!ticked) tapOn(*d->CheckBoxBtn);
        EXPECT_EQ(d->CheckBoxBtn->isToggled(), ticked);
        const auto before = server.routes().feedCalls().size();
        // Tapped twice on purpose: the second tap must neither post again nor log another row,
        // which the exact count below and the final list of rows confirm.
        tapOn(*d->okBtn);
        tapOn(*d->okBtn);
        if (ticked) {
            ASSERT_TRUE(waitLong([&] { return server.routes().feedCalls().size() > before; }));
        }
        run(700);
        const auto calls = server.routes().feedCalls();
        // Counted from `before`, as the calls of the first pass are still in the list during the
        // second.
        ASSERT_EQ(calls.size(), before + (ticked ? 1 : 0));
        if (ticked) {
            EXPECT_EQ(calls.back()[1], "daily_bonus");
            EXPECT_EQ(calls.back()[2]["playerName"], "Pat Digger");
        }
        EXPECT_FALSE(d->stage());
    }
    // Sharing logs "share" in place of "close", so each pass leaves two rows.
    EXPECT_EQ(statRows("daily_bonus"), (std::vector<std::string>{"show", "share", "show", "close"}));
}
