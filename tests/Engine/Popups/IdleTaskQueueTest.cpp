/*
 * Checks when the idle queue fires its tasks and which tasks it accepts, using small tasks that
 * write their name into the fixture's log. checkAt() drives the tests: it sets the engine clock
 * and polls once, and a poll fires at most one task here. The first poll with no dialog shown only
 * starts the idle clock, so tests begin with an early check before the one that should fire.
 */
#include <gtest/gtest.h>

#include "Engine/Managers/IdleTaskQueue.h"
#include "Engine/Managers/SurveyIdleTask.h"
#include "Engine/Popups/PopupFixture.h"

using engine::IdleTaskQueue;
using qrxtest::PopupFixture;

namespace {
class IdleTaskQueueTest : public PopupFixture {
protected:
    static IdleTaskQueue& queue() { return IdleTaskQueue::getInstance(); }
    /// Moves the engine clock to `ms` and polls.
    void checkAt(int64_t ms) {
        // Turns an absolute time into a step from the current one, so times must not decrease
        // within a test. Repeating a time advances by 0 and only polls again.
        advance(ms - static_cast<int64_t>(engine::GlobalEngine::currentTime()));
        engine::GlobalEngine::updateTimers();
        queue().checkTasks();
    }
};

struct Fired : engine::BaseIdleTask {
    Fired(std::vector<std::string>* log, std::string name, bool clobber = false, bool ready = true)
        : m_log(log), m_name(std::move(name)), m_clobber(clobber), m_ready(ready) {}
    void fire() override { m_log->push_back(m_name); }
    bool singletonClobber() const override { return m_clobber; }
    bool canFire() const override { return m_ready; }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_clobber, m_ready;
};
// Behaves like Fired but has its own dynamic type, which is what the singleton rule compares.
struct OtherKind : Fired {
    using Fired::Fired;
};
struct Unfinished : engine::BaseIdleTask {};
}  // namespace

TEST_F(IdleTaskQueueTest, SingletonRulesRefuseOrClobberATaskOfTheSameClass) {
    queue().addTask(std::make_shared<Fired>(&log, "first"));
    queue().addTask(std::make_shared<OtherKind>(&log, "other"));  // a subclass is another class
    queue().addTask(std::make_shared<Fired>(&log, "refused"));
    EXPECT_EQ(queue().size(), 2u);
    queue().addTask(std::make_shared<Fired>(&log, "clobber", true));
    EXPECT_EQ(queue().size(), 2u);
    // This check starts the idle clock, and the next two fire one task each. "other" comes first
    // because the clobbering task replaced "first" and went in behind it.
    checkAt(1);
    checkAt(6001);
    checkAt(7002);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "clobber"}));
}

TEST_F(IdleTaskQueueTest, ThrottlePauseAndPopupIdleClock) {
    queue().addTask(std::make_shared<Fired>(&log, "blocked", false, false));
    queue().addTask(std::make_shared<OtherKind>(&log, "task"));
    auto d = dialog("A");
    popups().showDialog(d);
    log.clear();
    checkAt(1);  // a dialog is shown: the popup clock does not start
    d->close();  // logs "close A", "complete"
    log.clear();
    checkAt(1500);  // the first check without a dialog starts its clock
    checkAt(1900);  // throttled
    queue().togglePause(true);
    checkAt(6600);  // paused
    EXPECT_TRUE(log.empty());
    queue().togglePause(false);
    // The clock started at 1500, so 5100 ms have passed. The pause held back firing but did not
    // restart the wait.
    checkAt(6600);  // resumed at the same moment: the interval has passed
    EXPECT_EQ(log, (std::vector<std::string>{"task"}));
    EXPECT_EQ(queue().size(), 1u);  // the blocked one keeps its place
}

TEST_F(IdleTaskQueueTest, TaskWithoutFireThrowsAndTheQueueGoesOn) {
    queue().addTask(std::make_shared<Unfinished>());
    checkAt(1);
    advance(6000);
    engine::GlobalEngine::updateTimers();
    EXPECT_THROW(queue().checkTasks(), std::logic_error);
    // The task leaves the queue even though fire() threw; otherwise it would throw again on later
    // polls and block the tasks behind it.
    EXPECT_EQ(queue().size(), 0u);
    queue().addTask(std::make_shared<Fired>(&log, "next"));
    checkAt(8000);
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
}

TEST_F(IdleTaskQueueTest, SurveyAsksTheHostPageOnlyAfterNinetySecondsOfEngineTime) {
    std::vector<std::string> calls;
    engine::GlobalEngine::externalCallArgsHandler = [&](const std::string& name,
                                                        const engine::GlobalEngine::Json& args) {
        calls.push_back(name + " " + args.dump());
        return engine::GlobalEngine::Json();
    };
    // Without a survey address the task can never become ready.
    EXPECT_FALSE(engine::SurveyIdleTask(std::nullopt).canFire());
    queue().addTask(std::make_shared<engine::SurveyIdleTask>("https://survey.example/q?a=1"));
    checkAt(1);
    checkAt(89000);  // idle long enough, but not 90 s into the run
    EXPECT_TRUE(calls.empty());
    // The check at 89000 came 88999 ms after the idle clock started, so only the engine's running
    // time was holding the task back.
    checkAt(90001);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(showSurveyOverlay ["https://survey.example/q?a=1"])"}));
    EXPECT_EQ(queue().size(), 0u);
}
