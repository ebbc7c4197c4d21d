// The selector popups that roll tables raise on landing and after a round,
// with seeded random numbers and a home page that is shown.
#include <memory>
#include <random>

#include "Game/Display/McHome.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Models/UserData.h"
#include "Game/Viral/ViralFixture.h"
#include "config/GameConfig.h"
#include "config/MathUtil.h"
#include "config/Rndm.h"
#include "support/TestWiring.h"

namespace {

using qrx::FriendListBuf;
using qrx::MFSManager;

// Counts as visible without being put on a stage, so the popup code finds a shown home page.
struct ShownHome : qrx::McHome {
    bool isShown() const override { return true; }
};

/// After a round the weak table always asks for the invite wall and the
/// strong one always opens the gift selector; landing rolls a wall in five.
const char* ROLLS = R"(<BasicConfig name="rollTables">
  <Property name="roll_mfs_weak"><roll name="invite_50" percent="100"/></Property>
  <Property name="roll_mfs_strong"><roll name="gift" percent="100"/></Property>
  <Property name="roll_mfs_landing"><roll name="none" percent="80"/><roll name="gift_50" percent="20"/></Property>
</BasicConfig>
)";

// Records the two ways a popup can begin: `asked` holds the friend lists requested from the
// buffer's source, `opened` the selector dialogs with id, item and source.
struct RollPopupTest : viraltest::ViralFixture {
    void SetUp() override {
        std::string config = playertest::CONFIG;
        // The tables go in just before the closing root tag so that they are parsed as part of the
        // configuration. The base text must contain that tag, because insert() throws for a
        // position that was not found.
        config.insert(config.rfind("</Config>"), ROLLS);
        qrx::GameConfig().loadConfigWithText(config);
        start();
        qrx::Global::ui = std::make_shared<qrx::UI>();
        qrx::UI::current()->setHomePage(std::make_shared<ShownHome>());
        // A player who is not new and has played rounds is what the popups require; the tests that
        // expect silence take one of the two away.
        qrx::GameModelManager::loggedInUserBlob()->setIsNew(false);
        player().setFlag("round_played", 3);
        // The source only notes the type and never calls the callback, so a requested list stays
        // unanswered.
        FriendListBuf::source().install(
            qrxtest::wiringKey(), [this](const std::string& type, FriendListBuf::Callback) { asked.push_back(type); });
        MFSManager::friendDialogOpener().install(
            qrxtest::wiringKey(), [this](const std::string& id, const std::string& item, const std::string& source) {
                opened.push_back(id + " " + item + " " + source);
            });
        qrx::Rndm::sSetSeed(12345);
        // The roll tables draw from the runtime's source: seeded too, or a
        // run of twenty landings could roll nothing.
        qrx::MathUtil::setRuntimeRandomSource(
            [gen = std::make_shared<std::mt19937_64>(12345)] { return std::generate_canonical<double, 53>(*gen); });
        if (!qrx::PopupManager::hasInstance())
            qrx::PopupManager::setInstance([] { return std::make_shared<qrx::PopupManager>(); });
    }
    // Takes the seeded source out again so that later tests do not draw from it.
    void TearDown() override {
        qrx::Global::ui.reset();
        qrx::MathUtil::setRuntimeRandomSource(nullptr);
    }
    MFSManager& mfs() { return *qrx::Global::mfsManager; }
    std::vector<std::string> asked, opened;
};

TEST_F(RollPopupTest, AfterARoundTheDesireFlagNamesTheTable) {
    struct Case {
        viraltest::Json flag;
        std::vector<std::string> asked, opened;
    };
    // A null or empty flag falls back to the weak table. With single rows of 100 percent the roll
    // is certain: weak gives invite_50, which asks for a friend list, and strong gives gift, which
    // opens the selector directly.
    const std::vector<Case> cases = {
        {nullptr, {"preselected_invite"}, {}},
        {"", {"preselected_invite"}, {}},
        {"roll_mfs_weak", {"preselected_invite"}, {}},
        {"roll_mfs_strong", {}, {"66004 mystery_gift landing_back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.dump());
        asked.clear();
        opened.clear();
        // Three cases in a row ask for the same list, so the buffer is emptied to keep one case
        // from affecting the next.
        qrx::FriendListBuf::getInstance().clear();
        player().setFlag(MFSManager::MFS_DESIRE_ROLL_NAME, c.flag);
        mfs().conditionallyShowingMFSDialogOnGameOver();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(RollPopupTest, WithoutIncentiveGiftsTheGiftOutcomeOffersEnergy) {
    qrx::GameConfig::ENABLE_INCENTIVE_GIFT = false;
    // The strong table makes the outcome "gift" certain, so the switch alone decides between
    // mystery_gift and energy_3.
    mfs().markDesireAsStrong();
    mfs().conditionallyShowingMFSDialogOnGameOver();
    EXPECT_EQ(opened, std::vector<std::string>{"66004 energy_3 landing_back"});
}

TEST_F(RollPopupTest, ANewPlayerOrOneWithoutRoundsGetsNothing) {
    mfs().markDesireAsStrong();
    // The two conditions are tested one at a time: first no rounds for a player who is not new,
    // then three rounds for a new one. Either alone must stop the popup.
    player().setFlag("round_played", 0);
    mfs().conditionallyShowingMFSDialogOnGameOver();
    player().setFlag("round_played", 3);
    qrx::GameModelManager::loggedInUserBlob()->setIsNew(true);
    mfs().conditionallyShowingMFSDialogOnGameOver();
    // With a 20 percent row, fifty landings would all miss with a chance of 0.8^50, about 1 in
    // 70000, so silence here comes from the check on the player and not from luck.
    for (int i = 0; i < 50; ++i) mfs().conditionallyShowingMFSDialogOnEnterGame();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(asked.empty());
    const auto* q = qrx::PopupManager::getInstance().queue(qrx::PopupManager::LANDING_SCREEN_FIRST);
    EXPECT_TRUE(!q || q->empty());
}

TEST_F(RollPopupTest, OnLandingTheMysteryGiftWaitsWhileTheInboxIsOpen) {
    qrx::Global::isQSCOpened = true;
    auto& pm = qrx::PopupManager::getInstance();
    // Seeded: some of twenty landings roll the wall, each one queued once.
    int rolled = 0;
    for (int i = 0; i < 20; ++i) {
        const auto* q = pm.queue(qrx::PopupManager::LANDING_SCREEN_FIRST);
        const size_t before = q ? q->size() : 0;
        mfs().conditionallyShowingMFSDialogOnEnterGame();
        q = pm.queue(qrx::PopupManager::LANDING_SCREEN_FIRST);
        // Adds 1 for a landing that made the queue longer, however many entries it added. A
        // landing that queued two popups would therefore make the queue size differ from `rolled`
        // below.
        rolled += (q ? q->size() : 0) > before;
    }
    // About 20 * 0.2 = 4 hits are to be expected. Both bounds are strict, so a table that never or
    // always hits fails.
    EXPECT_GT(rolled, 0);
    EXPECT_LT(rolled, 20);
    const auto* q = pm.queue(qrx::PopupManager::LANDING_SCREEN_FIRST);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->front().type, qrx::PopupManager::MFS_MYSTERY_GIFT);
    EXPECT_EQ(static_cast<int>(q->size()), rolled);
    // While the popup waits in the queue, no friend list has been requested yet.
    EXPECT_TRUE(asked.empty());
}

}  // namespace
