/*
 * Checks which dialog the popup queue puts up, and when. A queued request waits until no dialog is
 * up and the start-up has finished, while a request with false as second argument goes straight on
 * top of the stack. A dialog's close event takes it off the stack, after which the queue shows the
 * next waiting dialog or, if none waits, reports complete and enables a dialog uncovered by the
 * close. The tests mostly compare the exact log, so a change in the order of these steps breaks
 * them.
 */
#include <gtest/gtest.h>

#include "Engine/Init/InitializationAction.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Popups/PopupFixture.h"

using qrxtest::PopupFixture;
using Log = std::vector<std::string>;

namespace {
class PopupQueueTest : public PopupFixture {};

/// A start-up action that completes only when told.
class Pending : public engine::InitializationAction {
public:
    Pending() : engine::InitializationAction("pending") {}
    // Does nothing on purpose: the start-up stays open until finish() reports the action complete.
    void execute() override {}
    void finish() { complete(); }
};
}  // namespace

TEST_F(PopupQueueTest, QueuedDialogsShowOneAtATimeWithOneCompleteEvent) {
    auto a = dialog("A"), b = dialog("B"), c = dialog("C");
    popups().showDialog(a);
    popups().showDialog(b);
    popups().showDialog(c);
    EXPECT_EQ(log, (Log{"show A"}));
    EXPECT_EQ(popups().waitingCount(), 2u);
    // The last child is drawn on top of its siblings.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), a->getDisplayObject());
    EXPECT_FALSE(popups().isDialogDisplayed("B"));  // waiting does not count
    a->close();
    b->close();
    c->close();
    // Closing A and B each brings up a waiting dialog, so complete is sent only once, after C,
    // when the queue is empty.
    EXPECT_EQ(log, (Log{"show A", "close A", "show B", "close B", "show C", "close C", "complete"}));
    EXPECT_FALSE(popups().hasActiveDialog());
    // The label for "no dialog" is spelled this way in the manager, and the comparison is exact.
    EXPECT_EQ(popups().getActiveDialogName(), "unkownUI");
}

TEST_F(PopupQueueTest, DialogShownAtOnceCoversAndUncoversTheOneBelow) {
    auto a = dialog("A"), b = dialog("B");
    popups().showDialog(a);
    popups().showDialog(b, false);
    EXPECT_EQ(popups().getActiveDialog(), b);
    EXPECT_TRUE(popups().isDialogDisplayed("A"));
    b->close();
    a->close();
    // Complete follows each close because nothing is waiting, even though A is still up after the
    // first. It comes before A is enabled again.
    EXPECT_EQ(log, (Log{"show A", "disable A", "show B", "close B", "complete", "enable A", "close A", "complete"}));
}

TEST_F(PopupQueueTest, CloseFromADialogBelowTheTopRemovesThatDialog) {
    auto a = dialog("A"), b = dialog("B");
    popups().showDialog(a);
    popups().showDialog(b, false);
    a->close();  // not on top
    EXPECT_EQ(popups().getActiveDialog(), b);
    EXPECT_FALSE(popups().isDialogDisplayed("A"));
    EXPECT_TRUE(popups().isDialogDisplayed("B"));
    // B stays on top and is not re-enabled; its own close ends the stack.
    EXPECT_EQ(log, (Log{"show A", "disable A", "show B", "close A", "complete"}));
    b->close();
    EXPECT_FALSE(popups().hasActiveDialog());
}

TEST_F(PopupQueueTest, QueuedDialogsWaitForStartUpButImmediateOnesDoNot) {
    auto pending = std::make_shared<Pending>();
    engine::GlobalEngine::initializationManager->add(pending);
    // The action has to be added before this call for the start-up to wait on it.
    engine::GlobalEngine::initializationManager->execute();
    auto a = dialog("A"), b = dialog("B"), c = dialog("C");
    popups().showDialog(a);
    EXPECT_TRUE(log.empty());
    popups().showDialog(b, false);
    EXPECT_EQ(log, (Log{"show B"}));
    pending->finish();
    EXPECT_EQ(log, (Log{"show B"}));  // the end of start-up: B is up, A waits
    b->close();                       // the close pumps: A comes up
    EXPECT_EQ(log, (Log{"show B", "close B", "show A"}));
    popups().showDialog(c);
    a->close();
    EXPECT_EQ(log.back(), "show C");
}

// Queued during the start-up with nothing else asked for afterwards (the
// login's reward after an automatic login): it comes up when the start-up
// completes, not in front of whatever is queued next.
TEST_F(PopupQueueTest, ADialogQueuedDuringStartUpComesUpWhenItCompletes) {
    auto pending = std::make_shared<Pending>();
    engine::GlobalEngine::initializationManager->add(pending);
    engine::GlobalEngine::initializationManager->execute();
    auto a = dialog("A"), b = dialog("B");
    popups().showDialog(a);
    popups().showDialog(b);
    EXPECT_TRUE(log.empty());
    pending->finish();
    // Only A comes up. B keeps waiting because A now occupies the screen.
    EXPECT_EQ(log, (Log{"show A"}));
    a->close();
    EXPECT_EQ(log, (Log{"show A", "close A", "show B"}));
}

TEST_F(PopupQueueTest, UniqueDialogsAreDroppedWhileTheirNameIsUpOrWaiting) {
    // Neither of these is unique. The check concerns the newcomer: a unique dialog is dropped if
    // its name is taken by any other, unique or not.
    auto a = dialog("Offer"), waiting = dialog("Shop");
    popups().showDialog(a);
    popups().showDialog(waiting);
    popups().showDialog(dialog("Offer", true));        // shown: dropped
    popups().showDialog(dialog("Shop", true), false);  // waiting: dropped
    EXPECT_EQ(popups().waitingCount(), 1u);
    popups().showDialog(dialog("Offer"), false);  // not unique: shown
    EXPECT_EQ(log, (Log{"show Offer", "disable Offer", "show Offer"}));
    popups().closeShownDialogs();
    // Closing both Offer dialogs let the waiting Shop come up, so it has to be closed too before
    // the stack is empty.
    waiting->close();
    log.clear();
    popups().showDialog(dialog("Offer", true));
    EXPECT_EQ(log, (Log{"show Offer"}));
}

TEST_F(PopupQueueTest, CloseAllWalksACopyOfTheShrinkingStackAndThenPumps) {
    auto a = dialog("A"), b = dialog("B"), later = dialog("Later");
    popups().showDialog(a);
    popups().showDialog(b, false);
    popups().showDialog(later);
    log.clear();
    popups().closeShownDialogs();
    // A is closed first, from below B, so there is no "enable A". Closing from the top down would
    // have uncovered A and logged one. Later appears only once both are gone.
    EXPECT_EQ(log, (Log{"close A", "close B", "show Later"}));
    EXPECT_EQ(popups().getActiveDialog(), later);
}

TEST_F(PopupQueueTest, ActiveDialogLabelFollowsTheClassName) {
    popups().showDialog(dialog("A"));
    EXPECT_EQ(popups().getActiveDialogName(), "popup:qrxtest::LogDialog");
    // The short name above is kept whole, while these two long ones lose everything before
    // "dialogs::".
    EXPECT_EQ(engine::popupLabelForClassName("qrx::dialogs::VeryLongDialogNameForTheRules"),
              "popup:dialogs::VeryLongDialogNameForTheRules");
    EXPECT_EQ(engine::popupLabelForClassName("com.quarrix.ui.dialogs::SomeRatherLongPopup"),
              "popup:dialogs::SomeRatherLongPopup");
}

TEST_F(PopupQueueTest, OnlyGetInstanceMakesTheManager) {
    try {
        engine::PopupQueueManager direct;
        FAIL() << "constructed directly";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot call PopupQueueManager constructor directly - use getInstance() instead.");
    }
    // The failed construction above must not disturb the shared instance.
    EXPECT_EQ(&popups(), &engine::PopupQueueManager::getInstance());
}

namespace {
/// A dialog whose close forgets its close event.
class MuteDialog : public qrxtest::LogDialog {
public:
    using LogDialog::LogDialog;
    // Neither logs nor dispatches anything, so the queue gets no sign that the dialog was asked to
    // close.
    void close() override {}
};
}  // namespace

TEST_F(PopupQueueTest, CloseAllDropsAndReportsADialogWhoseCloseSentNothing) {
    auto mute = std::make_shared<MuteDialog>("Mute", &log);
    auto later = dialog("Later");
    popups().showDialog(mute);
    popups().showDialog(later);
    log.clear();
    // Only the growth in reports is compared, so errors recorded earlier do not matter.
    const size_t reports = engine::ErrorManager::getInstance().errors().size();
    popups().closeShownDialogs();
    EXPECT_EQ(log, (Log{"show Later"})) << "the queue goes on";
    EXPECT_EQ(popups().getActiveDialog(), later);
    ASSERT_EQ(engine::ErrorManager::getInstance().errors().size(), reports + 1);
    EXPECT_NE(engine::ErrorManager::getInstance().errors().back().message.find("MuteDialog"), std::string::npos);
    later->close();
    EXPECT_FALSE(popups().hasActiveDialog());
    EXPECT_EQ(log, (Log{"show Later", "close Later", "complete"}));
}

TEST_F(PopupQueueTest, ADialogShownAgainWhileUpComesToTheTopOnce) {
    auto a = dialog("A"), b = dialog("B");
    popups().showDialog(a, false);
    popups().showDialog(b, false);
    log.clear();
    popups().showDialog(a, false);
    EXPECT_EQ(popups().getActiveDialog(), a);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), a->getDisplayObject()) << "drawn on top";
    // A moves from below B to the top: B is covered, A is enabled, then shown again.
    EXPECT_EQ(log, (Log{"disable B", "enable A", "show A"}));
    log.clear();
    a->close();
    EXPECT_EQ(popups().getActiveDialog(), b);
    // A second close listener or a second stack entry left by showing A twice would show up here
    // as an extra complete.
    EXPECT_EQ(log, (Log{"close A", "complete", "enable B"})) << "one complete for one close";
    b->close();
    EXPECT_FALSE(popups().hasActiveDialog());
}
