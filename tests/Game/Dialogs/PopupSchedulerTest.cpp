// The popup scheduler: named queues, quiet mode and its stack, the phone's
// popup types through the registry's shared dialogs, the remove-ads count
// and the toolkit queue's completion after the last popup closes.
#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "config/Global.h"
#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/ProgrammingError.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

using qrx::PopupManager;
using qrx::PopupManager_iOS_iPhone;
using Json = nlohmann::ordered_json;

namespace {

/// What a recording popup was given, as JSON (null for no data).
struct Recorded {
    virtual ~Recorded() = default;
    // One entry for each setData call, oldest first. A dialog shared by several requests therefore
    // shows all the data it was handed.
    std::vector<Json> data;
};

// Parameter for a popup that is expected to get no data; its asJson text would stand out in a
// comparison if one ever arrived.
struct NoData {};
// Each overload reduces a data struct to the one field the tests compare. RecordingPopup picks the
// overload through its parameter D.
Json asJson(const qrx::PopupNewHighScore_iOS_iPhone::Data& d) { return d.score; }
Json asJson(const qrx::PopupExceedFriend_iOS_iPhone::Data& d) { return d.passed; }
Json asJson(const qrx::PopupNewRank_iOS_iPhone::Data& d) { return d.rank; }
Json asJson(const qrx::SendGiftToFriend_iOS_iPhone::Data& d) { return d.inQueue; }
Json asJson(const NoData&) { return "no data expected"; }

/// A popup that keeps the data it was given; data of another struct than
/// its class takes throws.
template <class D>
class RecordingPopup : public norvo2::QBaseDialog, public Recorded {
public:
    void setData(const norvo2::DialogData& given) override {
        // A null result means that no data came with the request, and it is recorded as a JSON
        // null. That keeps "shown without data" apart from "never given anything", which leaves
        // the list empty.
        const D* d = dataOf<D>(given);
        data.push_back(d ? asJson(*d) : Json());
    }
};

class Scheduler : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    Scheduler() {
        engine::GlobalEngine::stage = &driver.stage();
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        engine::GlobalEngine::initializationManager->execute();  // start-up has completed
        auto& r = platform::SymbolRegistry::getInstance();
        // The recorders are registered under the names of the real dialog classes, so the popup
        // manager and the registry find them by their usual lookup. The parameter must be the
        // struct that the named dialog takes, or setData throws.
        norvo2::registerDialogClass<RecordingPopup<qrx::PopupNewHighScore_iOS_iPhone::Data>>(
            r, "PopupNewHighScore_iOS_iPhone");
        norvo2::registerDialogClass<RecordingPopup<qrx::PopupExceedFriend_iOS_iPhone::Data>>(
            r, "PopupExceedFriend_iOS_iPhone");
        norvo2::registerDialogClass<RecordingPopup<qrx::PopupNewRank_iOS_iPhone::Data>>(r, "PopupNewRank_iOS_iPhone");
        norvo2::registerDialogClass<RecordingPopup<NoData>>(r, "LevelUpDialog_iOS_iPhone");
        norvo2::registerDialogClass<RecordingPopup<qrx::SendGiftToFriend_iOS_iPhone::Data>>(
            r, "SendGiftToFriend_iOS_iPhone");
        // Hands over a factory, not an object. It has to be in place before the first getInstance
        // call of a test, which pm() makes.
        PopupManager::setInstance([] { return std::make_shared<PopupManager_iOS_iPhone>(); });
        qrx::wireDialogSource(qrxtest::wiringKey());
    }
    // The cast is unchecked and holds only because the factory in the constructor makes this very
    // type.
    PopupManager_iOS_iPhone& pm() { return static_cast<PopupManager_iOS_iPhone&>(PopupManager::getInstance()); }
    // Gives the shared instance that the registry keeps under the class name, so what the manager
    // handed to the popup can be read back here.
    std::shared_ptr<Recorded> popup(const std::string& cls) {
        return qrx::UIManager::getInstance().getSingleDialogAs<Recorded>(cls);
    }
    size_t queued(const std::string& q) { return pm().lengthOfQueue(q); }
    qrxtest::StageDriver driver{480, 800};
};

}  // namespace

TEST_F(Scheduler, QuietModeDropsRequestsAndItsStackRestoresTheMode) {
    const char* back = PopupManager::LANDING_SCREEN_BACK;
    // Scheduled while the mode is still NORMAL, so this is the one entry that the counts below
    // find.
    pm().schedulePopup(back, PopupManager::NEW_HIGH_SCORE, 0, 1200);
    pm().pushState(PopupManager::QUIET);
    pm().schedulePopup(back, PopupManager::EXCEED_FRIEND, 0, Json::array({"u1"}));
    pm().schedulePopup(PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND, PopupManager::LEVEL_UP);
    EXPECT_EQ(queued(back), 1u) << "dropped, not held";
    pm().pushState("");  // ignored: nothing pushed
    // The size is 1 from the QUIET push alone; an empty mode name adds nothing that a later pop
    // would have to undo.
    EXPECT_EQ(pm().modeStackSize(), 1u);
    // A push saves the mode in force and a pop puts it back, so this returns to NORMAL, the mode
    // before QUIET was pushed.
    pm().popState();
    EXPECT_EQ(PopupManager::MODE(), PopupManager::NORMAL);
    EXPECT_EQ(queued(back), 1u) << "the dropped requests do not come back";
    pm().popState();  // an empty stack changes nothing
    EXPECT_EQ(PopupManager::MODE(), PopupManager::NORMAL);

    // A direct assignment (the tutorial's) leaves the stack alone: a round that
    // starts under it gets it back when it stops.
    PopupManager::MODE() = PopupManager::QUIET;
    // The saved mode is now QUIET itself, so the pop must give QUIET again. A pop that simply went
    // to NORMAL would end the tutorial's quiet mode early.
    pm().pushState(PopupManager::QUIET);
    pm().popState();
    EXPECT_EQ(PopupManager::MODE(), PopupManager::QUIET);

    pm().schedulePopup("NO_SUCH_QUEUE", PopupManager::LEVEL_UP);
    // Looking up an unknown name gives null and does not create a queue, so callers have to check
    // the result.
    EXPECT_EQ(pm().queue("NO_SUCH_QUEUE"), nullptr);
    EXPECT_THROW(PopupManager{}, platform::ProgrammingError) << "made only by getInstance";
}

TEST_F(Scheduler, AfterRoundPopupsShowOneAtATimeAndCompleteAfterTheLastCloses) {
    const char* back = PopupManager::LANDING_SCREEN_BACK;
    const char* second = PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND;
    struct Entry {
        const char* queue;
        const char* type;
        Json para;
        const char* dialog;  // null: not shown by the phone
        Json handed;
    };
    // Four entries go to the first queue and three to the second. Two high scores share one dialog
    // class with a new rank between them, so both the order and the sharing can be seen.
    const Entry entries[] = {
        {back, PopupManager::NEW_HIGH_SCORE, 52000, "PopupNewHighScore_iOS_iPhone", 52000},
        {back, PopupManager::WEEKLY_PRIZE, Json{{"myRanking", 2}}, nullptr, nullptr},
        {back, PopupManager::GOOD_POSITION, 2, "PopupNewRank_iOS_iPhone", 2},
        {back, PopupManager::NEW_HIGH_SCORE, 61000, "PopupNewHighScore_iOS_iPhone", 61000},
        {second, PopupManager::LEVEL_UP, nullptr, "LevelUpDialog_iOS_iPhone", nullptr},
        {second, PopupManager_iOS_iPhone::INVITE_FRIENDS, true, "SendGiftToFriend_iOS_iPhone", true},
        {second, PopupManager_iOS_iPhone::RATE_PROMPT, nullptr, nullptr, nullptr},  // its art never arrived
    };
    // Scheduling only stores the entries; nothing is shown until show is called for a queue.
    for (auto& e : entries) pm().schedulePopup(e.queue, e.type, 0, e.para);
    // The front of the second queue is the level-up entry, which was scheduled with a null value.
    EXPECT_EQ(pm().queue(second)->front().para, Json::object()) << "no data is stored as an empty object";
    EXPECT_EQ(queued(back) + queued(second), 7u);

    int completes = 0;
    auto& toolkit = engine::PopupQueueManager::getInstance();
    platform::ScopedConnection c =
        toolkit.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    pm().show(back);
    // All four entries leave the queue at once, although one popup is on screen at a time. The
    // waiting is done by the toolkit's queue from here on.
    EXPECT_EQ(queued(back), 0u);
    // The three are the two high scores and the new rank. The weekly prize has no phone dialog, so
    // it is taken from the queue without being counted.
    EXPECT_EQ(pm().countForRemoveAd(), 3) << "three phone popups; the weekly prize is not counted";
    auto high = popup("PopupNewHighScore_iOS_iPhone");
    ASSERT_NE(high, nullptr);
    // Both scores are in one record before any popup has closed, because the two entries share a
    // single dialog instance.
    EXPECT_EQ(high->data, (std::vector<Json>{52000, 61000})) << "data given when the entry is taken";
    // One shown at a time, in order; the completion after the third close.
    std::vector<std::string> order;
    // Each pass closes the popup that is up, which lets the toolkit bring the next one forward for
    // the following pass.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(toolkit.hasActiveDialog());
        auto* shown = dynamic_cast<norvo2::QBaseDialog*>(toolkit.getActiveDialog().get());
        // The casts lead from the dialog to its recorder, which is compared by address with the
        // high score instance; anything else counts as the rank popup.
        order.push_back(dynamic_cast<Recorded*>(shown) == high.get() ? "high" : "rank");
        // Tested before each close, so the single completion can only come from the third one.
        EXPECT_EQ(completes, 0);
        shown->close();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"high", "rank", "high"}));
    EXPECT_EQ(completes, 1);

    pm().show(second);
    // The count runs on across queues: 3 from the first, plus the level-up, the gift and the
    // rating prompt, makes 6. It goes back to 0 only when it is reset.
    EXPECT_EQ(pm().countForRemoveAd(), 6) << "the rating prompt counts though it cannot show";
    // The empty object stored for this entry reaches the dialog as no data at all, hence the null.
    EXPECT_EQ(popup("LevelUpDialog_iOS_iPhone")->data, (std::vector<Json>{nullptr}));
    EXPECT_EQ(popup("SendGiftToFriend_iOS_iPhone")->data, (std::vector<Json>{true}));
    pm().resetForRemoveAd();
    EXPECT_EQ(pm().countForRemoveAd(), 0);

    pm().show(back);  // empty: nothing shown, no completion
    // The popups of the second queue were never closed by the test, so this call has popups to
    // close.
    pm().closeAllPopups();
    pm().schedulePopup(second, PopupManager::LEVEL_UP);
    // Drops the request scheduled just before, which was still waiting in its queue and had not
    // been shown.
    pm().clearAll();
    EXPECT_EQ(queued(second), 0u);
}

TEST_F(Scheduler, TheGuardedDisplayShowsADialogOnceUntilItsClose) {
    auto d = std::make_shared<platform::Sprite>();
    int shows = 0, closes = 0;
    // The guard is kept for each dialog object, and the callback does the showing. A second
    // request for a dialog that is already up does not run its callback.
    pm().oldDisplayDialog(d, [&] { ++shows; });
    pm().oldDisplayDialog(d, [&] { ++shows; });
    EXPECT_EQ(shows, 1);
    // Runs the close callback and lifts the guard, so the next request is let through: shows goes
    // 1, 1, then 2.
    pm().oldCloseDialog(d, [&] { ++closes; });
    pm().oldDisplayDialog(d, [&] { ++shows; });
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(closes, 1);
}

// The registry once wrapped the data in a second layer, so the dialog read none.
TEST_F(Scheduler, TheRegistryHandsASharedDialogItsOwnDataAndRefusesAnothersStruct) {
    auto& registry = qrx::UIManager::getInstance();
    // Goes straight to the registry without the scheduler, so the data passes only through the
    // registry on its way to the dialog.
    registry.showSingleDialog("PopupNewRank_iOS_iPhone", qrx::PopupNewRank_iOS_iPhone::Data{3});
    EXPECT_EQ(popup("PopupNewRank_iOS_iPhone")->data, (std::vector<Json>{3}));
    try {
        // Both structs are built from the same 3, so nothing but the type can tell them apart.
        registry.showSingleDialog("PopupNewRank_iOS_iPhone", qrx::PopupNewHighScore_iOS_iPhone::Data{3});
        // Reached only if the call did not throw; without it a silently accepted struct would let
        // the test pass.
        ADD_FAILURE() << "another dialog's struct was taken";
    } catch (const platform::ProgrammingError& e) {
        const std::string what = e.what();
        // The message has to name the struct the dialog takes as well as the one it was given, so
        // that a wrong call can be found from the text alone.
        EXPECT_NE(what.find("PopupNewRank_iOS_iPhone::Data"), std::string::npos) << what;
        EXPECT_NE(what.find("PopupNewHighScore_iOS_iPhone::Data"), std::string::npos) << what;
    }
}
