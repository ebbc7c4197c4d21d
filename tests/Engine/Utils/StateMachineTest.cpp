/*
 * Pins the exact order of hooks and change events as states are added, queued, removed and popped.
 * Recording states and a change listener write to one shared log, so one comparison also shows
 * where the events fall between the hooks. Trace output goes to a second list, which the last test
 * reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utils/StateMachine.h"
#include "support/ProcessReset.h"

using engine::State;
using engine::StateMachine;
using Log = std::vector<std::string>;

namespace {
/// Records its hooks as "<name>.<hook>" in a shared log.
class Rec : public State {
public:
    Rec(std::string name, Log* log, int kind = NORMAL_INTERRUPT) : m_name(std::move(name)), m_log(log), m_kind(kind) {}
    void added() override { note("added"); }
    void removed() override { note("removed"); }
    void enter() override {
        note("enter");
        // Runs after the note, so whatever the callback triggers is logged behind this state's own
        // enter.
        if (onEnter) onEnter();
    }
    void exit() override { note("exit"); }
    void reenter() override { note("reenter"); }
    // The cast keeps the text short: a step of 2 logs as "update 2", not "update 2.000000".
    void update(double step) override { note("update " + std::to_string(static_cast<int>(step))); }
    int getInterrupt() const override { return m_kind; }
    std::function<void()> onEnter;

private:
    void note(const std::string& hook) { m_log->push_back(m_name + "." + hook); }
    std::string m_name;
    // Not owned; the log must outlive every state that writes to it.
    Log* m_log;
    int m_kind;
};

class StateMachineTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    StateMachineTest() {
        engine::Config::verboseLogging = true;
        engine::GlobalEngine::addTraceLevel("StateMachine", engine::GlobalEngine::LEVEL_ALL);
        engine::GlobalEngine::setDebugOutput([this](const std::string& line) { lines.push_back(line); });
        conn = machine.addEventListener(platform::Event::CHANGE, [this](platform::Event&) { log.push_back("change"); });
    }
    std::shared_ptr<Rec> make(const std::string& name, int kind = State::NORMAL_INTERRUPT) {
        return std::make_shared<Rec>(name, &log, kind);
    }
    Log log, lines;
    StateMachine machine;
    // Declared last and so destroyed first, while the machine and the log still exist.
    platform::ScopedConnection conn;
};
}  // namespace

TEST_F(StateMachineTest, InterruptKindsDecideWhatHappensToTheCurrentState) {
    auto a = make("A"), b = make("B");
    EXPECT_TRUE(machine.addState(a));
    EXPECT_TRUE(machine.addState(b));
    machine.update(2);
    machine.removeState(b);
    EXPECT_EQ(log, (Log{"A.added", "A.enter", "change", "A.exit", "B.added", "B.enter", "change", "B.update 2",
                        "B.exit", "B.removed", "A.reenter", "change"}));

    log.clear();
    auto stubborn = make("N", State::NO_INTERRUPT);
    machine.addState(stubborn);
    log.clear();
    // N sits on top and refuses interruption, so the add returns false and C does not even get its
    // added hook.
    EXPECT_FALSE(machine.addState(make("C")));
    EXPECT_TRUE(log.empty());

    log.clear();
    machine.removeAllStates();
    auto full = make("F", State::FULL_INTERRUPT);
    machine.addState(a);
    machine.addState(full);
    log.clear();
    machine.addState(make("D"));
    // F is dropped entirely when D arrives: A is reentered with its own change event before D is
    // added, which leaves A and D.
    EXPECT_EQ(log, (Log{"F.exit", "F.removed", "A.reenter", "change", "D.added", "D.enter", "change"}));
    EXPECT_EQ(machine.getStates().size(), 2u);
}

TEST_F(StateMachineTest, QueuedAndMiddleStatesAndRemoveAll) {
    auto a = make("A"), q = make("Q");
    machine.addState(a);
    machine.addState(q, true);  // under A: no enter yet
    // The front is the bottom of the stack: the list is now Q, A, with A still current.
    EXPECT_EQ(machine.getStates().front(), q);
    machine.removeState(q);  // from the middle: only removed
    machine.addState(q, true);
    machine.popState();
    // Popping A brings up Q with reenter, although Q was queued and never had an enter.
    EXPECT_EQ(log, (Log{"A.added", "A.enter", "change", "Q.added", "change", "Q.removed", "change", "Q.added", "change",
                        "A.exit", "A.removed", "Q.reenter", "change"}));
    log.clear();
    machine.removeAllStates();
    // Here the change event comes between exit and removed, unlike removeState, which sends it
    // last.
    EXPECT_EQ(log, (Log{"Q.exit", "change", "Q.removed"}));
    log.clear();
    machine.removeAllStates();  // empty: no hooks, no event
    machine.popState();
    machine.update(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.getState(), nullptr);
}

TEST_F(StateMachineTest, StateRemovingItselfInEnterLeavesTheMachineAsBefore) {
    auto a = make("A"), self = make("S");
    machine.addState(a);
    // Captures self by reference; a shared pointer copied into the state's own callback would keep
    // the state alive for good.
    self->onEnter = [&] { machine.removeState(self); };
    log.clear();
    lines.clear();
    EXPECT_TRUE(machine.addState(self));
    EXPECT_EQ(machine.getState(), a);
    // The removal finishes inside addState, so the first change belongs to the remove and the
    // second to the add. The add still returns true, though A is current again.
    EXPECT_EQ(log, (Log{"A.exit", "S.added", "S.enter", "S.exit", "S.removed", "A.reenter", "change", "change"}));
    ASSERT_EQ(lines.size(), 2u);
    // The trace lines come in the same nested order: the remove is reported before the add that
    // caused it, and both count one state.
    EXPECT_NE(lines[0].find("Remove: "), std::string::npos);
    EXPECT_NE(lines[0].find("Rec (states: 1)"), std::string::npos);
    EXPECT_NE(lines[1].find("Add: "), std::string::npos);
    EXPECT_NE(lines[1].find("(states: 1)"), std::string::npos);
}
