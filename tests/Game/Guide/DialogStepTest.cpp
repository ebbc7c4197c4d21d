// The dialog step over test dialogs registered under the tutorial's class names.
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Guide/Actions/GADisplayDialog.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "Game/Guide/TutorialDialog.h"
#include "GuideFixture.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

using qrxtest::GuideTest;

namespace {

/// A dialog that records what it is handed and when it shows.
class StandInDialog : public norvo2::QBaseDialog {
public:
    // Living dialogs in the order they were made. The pointers do not own: the constructor adds
    // one and the destructor takes it out. The list is static, so the fixture empties it before
    // each test.
    static inline std::vector<StandInDialog*> made;
    norvo2::DialogData data;
    int shows = 0;
    StandInDialog() { made.push_back(this); }
    ~StandInDialog() override { std::erase(made, this); }
    void setData(const norvo2::DialogData& d) override { data = d; }
    /// The data last given, as T (null for none).
    template <class T>
    const T* given() const {
        return dataOf<T>(data);
    }
    // Answers "(none)" when there is no lesson data, so a failed check shows a readable value and
    // nothing reads through a null pointer.
    std::string lessonKey() const {
        const auto* d = given<qrx::TutorialLessonDialog::Data>();
        return d ? d->bodyKey : "(none)";
    }
    // Counts the call and does not pass it on to the base dialog.
    void show() override { ++shows; }
};

/// A tip that shows itself after its delay.
class StandInTip : public StandInDialog, public qrx::IDelayedShow {
public:
    // -1 means delayShow was never called, which a value of 0 could not tell from a delay of 0.
    double delayed = -1;
    // Notes the delay without waiting or showing, so shows stays at 0 unless show itself is
    // called.
    void delayShow(double s) override { delayed = s; }
};

class DialogStepTest : public GuideTest {
protected:
    // GoogleTest runs the constructor before SetUp, so both names are registered before any
    // fixture set-up or script needs them.
    DialogStepTest() {
        StandInDialog::made.clear();
        auto& r = qrx::ClassRegistry::instance();
        r.addFactory<StandInDialog, norvo2::QBaseDialog>("WelcomeDialog",
                                                         [] { return norvo2::QBaseDialog::create<StandInDialog>(); });
        r.addFactory<StandInDialog, norvo2::QBaseDialog>("FtueShare",
                                                         [] { return norvo2::QBaseDialog::create<StandInDialog>(); });
    }
    // Clears the whole registry, including the tip factory that one test adds for itself, so no
    // test class is left behind.
    ~DialogStepTest() override { qrx::ClassRegistry::instance().clear(); }
};

}  // namespace

TEST_F(DialogStepTest, ALessonHoldsItsSequenceUntilItClosesAndIsTrackedMeanwhile) {
    logging("after");
    load(R"(<Property name="A" trigger="go">
              <action name="DisplayDialog"><dialog type="WelcomeDialog" text="UI_Key"/></action>
              <action name="Function"><function name="after"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    ASSERT_EQ(StandInDialog::made.size(), 1u);
    auto* lesson = StandInDialog::made[0];
    EXPECT_EQ(lesson->shows, 1) << "shown at once through the popup queue";
    EXPECT_EQ(lesson->lessonKey(), "UI_Key");
    EXPECT_EQ(guide->dialogs().size(), 1u);
    // The function action follows the dialog in the same sequence, so an empty log after five
    // frames shows that the open lesson still holds it.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(log.empty());
    lesson->close();
    EXPECT_TRUE(guide->dialogs().empty()) << "its close untracks it";
    // Closing untracks the lesson at once, but the next action runs only when the sequence gets
    // another frame.
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(DialogStepTest, TheShareOfferIsNotTrackedAndStaysWhenTheGuideRemovesItsDialogs) {
    // Both sequences wait for the same trigger, so one notify makes both dialogs.
    load(R"(<Property name="A" trigger="go"><action name="DisplayDialog"><dialog type="FtueShare"/></action></Property>
            <Property name="B" trigger="go"><action name="DisplayDialog"><dialog type="WelcomeDialog"/></action></Property>)");
    int closes = 0;
    guide->notify("go");
    ASSERT_EQ(StandInDialog::made.size(), 2u);
    // Both dialogs get the listener before the removal; if the share offer were closed as well,
    // the count would be 2.
    for (auto* d : StandInDialog::made)
        d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    EXPECT_EQ(guide->dialogs().size(), 1u);
    guide->removeDialogs();
    EXPECT_EQ(closes, 1) << "only the lesson is closed";
}

TEST_F(DialogStepTest, TheFirstElementForThePlayersVariantIsChosen) {
    auto experiments = std::make_shared<engine::ExperimentManager>();
    // Variant 2 is in the first element's list "1,2". The second element has no condition and
    // would fit too, so their order decides.
    experiments->initWithArray(nlohmann::ordered_json::array({{{"name", "tut"}, {"variant", 2}}}));
    engine::GlobalEngine::experimentManager = experiments;
    const char* script = R"(<Property name="A" trigger="go"><action name="DisplayDialog">
          <dialog type="WelcomeDialog" text="picked" expname="tut" expvars="1,2"/>
          <dialog type="WelcomeDialog" text="other"/></action></Property>)";
    load(script);
    guide->notify("go");
    ASSERT_EQ(StandInDialog::made.size(), 1u);
    EXPECT_EQ(StandInDialog::made[0]->lessonKey(), "picked");
    engine::GlobalEngine::experimentManager.reset();  // variant 0 for everybody
    // The first lesson may still be alive, so the list is emptied to count just the new one. A
    // destructor that no longer finds its pointer there erases nothing.
    StandInDialog::made.clear();
    load(script);
    guide->notify("go");
    ASSERT_EQ(StandInDialog::made.size(), 1u);
    // Variant 0 is not in "1,2", so the first element drops out and the one without a condition is
    // taken.
    EXPECT_EQ(StandInDialog::made[0]->lessonKey(), "other");
}

TEST_F(DialogStepTest, APhoneTipLetsTheSequenceGoOnAndShowsAfterItsDelay) {
    // The script's type TipDialog is looked up as TutorialTipDialog, whereas the lesson and the
    // share offer are registered under the very type the script gives.
    qrx::ClassRegistry::instance().addFactory<StandInTip, norvo2::QBaseDialog>(
        "TutorialTipDialog", [] { return norvo2::QBaseDialog::create<StandInTip>(); });
    // A ratio other than 1 makes the scaling visible: the script's x of 100 must arrive as 150,
    // while the delay of 2 and the life of 3 stay as written.
    qrx::Defines::Offset_Ratio = 1.5;
    logging("after");
    load(R"(<Property name="A" trigger="go">
              <action name="DisplayDialog"><dialog type="TipDialog" text="UI_Dialog_Tutorial_Tip_Text1" x="100" y="10" delay="2" life="3" showBg="true"/></action>
              <action name="Function"><function name="after"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    ASSERT_EQ(StandInDialog::made.size(), 1u);
    // The cast holds because the factory registered above makes StandInTip objects, and the size
    // check has made sure that there is one.
    auto* tip = static_cast<StandInTip*>(StandInDialog::made[0]);
    EXPECT_EQ(tip->delayed, 2);
    EXPECT_EQ(tip->shows, 0) << "not through the popup queue";
    const auto* given = tip->given<qrx::TutorialTipDialog::Data>();
    ASSERT_TRUE(given);
    EXPECT_EQ(given->x, 150) << "x in layout units";
    EXPECT_TRUE(given->withBacking);
    EXPECT_EQ(given->life, 3);
    // One frame is enough for the next action although the tip was never closed; a lesson would
    // still be holding the sequence here.
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"after"}) << "a tip holds nothing";
    EXPECT_EQ(guide->dialogs().size(), 1u) << "it stays until the guide removes the dialogs";
}
