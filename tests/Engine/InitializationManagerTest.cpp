/*
 * Checks the start-up sequencer: actions run once their dependencies are done, later passes come
 * from a timer, and failing or silent actions are handled without losing track of the rest. The
 * fixture logs each Step that runs, counts COMPLETE events and records progress as pairs of done
 * and total. Tests register actions, call execute and then move the clock with advance, since most
 * completions are announced only by a pass 100 ms later. Errors are read back from the shared
 * ErrorManager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/events/Event.h"
#include "support/ProcessReset.h"

using engine::InitializationAction;
using engine::InitializationManager;

namespace {
/// Completes inside execute, later by hand, or throws.
class Step : public InitializationAction {
public:
    // Later stays running until a test calls complete() on it. Throws lets an exception escape
    // from execute, while Fails reports through fail(), so both failure routes are covered.
    enum Mode { Now, Later, Throws, Fails };
    Step(std::string id, Mode m, std::vector<std::string>* log, std::vector<std::string> deps = {})
        : InitializationAction(std::move(id)), mode(m), runs(log) {
        for (auto& d : deps) addDependency(d);
    }
    void execute() override {
        // Logged before the outcome is decided, so failing and unfinished actions appear in the
        // run order too.
        if (runs) runs->push_back(getActionId());
        if (mode == Now) complete();
        if (mode == Throws) throw std::runtime_error("bad XML at line 3");
        if (mode == Fails) fail("file missing");
    }
    Mode mode;
    std::vector<std::string>* runs;
};
}  // namespace

class InitializationManagerTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // Created with the fixture, ahead of any other manager in a test, because getInstance() keeps
    // returning the first one.
    std::unique_ptr<InitializationManager> mgr = std::make_unique<InitializationManager>();
    std::vector<std::string> runs;
    int completions = 0;
    std::vector<std::pair<double, double>> progress;
    // Declared last, so it is destroyed before the manager and before the counters that its
    // listeners write to through this.
    platform::ConnectionBag conns;
    void SetUp() override {
        conns += mgr->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completions; });
        conns += mgr->addEventListener(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) {
            auto* p = e.as<platform::ProgressEvent>();
            progress.emplace_back(p->bytesLoaded, p->bytesTotal);
        });
    }
    std::shared_ptr<Step> add(std::string id, Step::Mode m, std::vector<std::string> deps = {}) {
        auto s = std::make_shared<Step>(std::move(id), m, &runs, std::move(deps));
        mgr->add(s);
        return s;
    }
};

TEST_F(InitializationManagerTest, NoActionsCompletesAtOnce) {
    // With nothing registered, COMPLETE arrives inside execute itself, without the clock moving.
    mgr->execute();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(mgr->haveAllCompleted());
    advance(60000);  // the still-waiting reporter is gone
    EXPECT_EQ(mgr->getRunningActionsString(), "initNoRunningActions");
}

TEST_F(InitializationManagerTest, DependencyOrderAndDeferredPasses) {
    add("A", Step::Now);
    add("B", Step::Now, {"A"});
    mgr->execute();
    EXPECT_EQ(runs, (std::vector<std::string>{"A", "B"}));  // same walk sees A's completion
    // Both actions are done by now, but COMPLETE is held back for the deferred pass 100 ms later.
    EXPECT_EQ(completions, 0);
    advance(100);
    EXPECT_EQ(completions, 1);
    advance(1000);
    EXPECT_EQ(completions, 1);  // once per execute
    EXPECT_EQ(progress, (std::vector<std::pair<double, double>>{{1, 2}, {2, 2}}));
}

TEST_F(InitializationManagerTest, LaterRegisteredDependencyWaitsForRetry) {
    // B comes first in the walk, when A has not yet completed, so it is passed over. A then
    // completes behind it, and only the retry after 100 ms starts B.
    add("B", Step::Now, {"A"});
    add("A", Step::Now);
    mgr->execute();
    EXPECT_EQ(runs, (std::vector<std::string>{"A"}));
    advance(100);
    EXPECT_EQ(runs, (std::vector<std::string>{"A", "B"}));
    advance(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(InitializationManagerTest, SharedIdsAndRunningList) {
    auto first = add("X", Step::Now);
    add("X", Step::Now);
    auto slow = add("S", Step::Later);
    add("S", Step::Now);  // passed over while its id runs, then counts as done
    mgr->execute();
    EXPECT_EQ(runs, (std::vector<std::string>{"X", "X", "S"}));
    EXPECT_EQ(mgr->getRunningActionsString(), "init:S");
    EXPECT_FALSE(mgr->haveAllCompleted());
    slow->complete();
    advance(200);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(completions, 1);
    // The second S counts as done without running and sends no progress of its own, so the last
    // pair stays at 3 of 4 even though everything is complete.
    EXPECT_EQ(progress.back(), (std::pair<double, double>{3, 4}));
}

TEST_F(InitializationManagerTest, SecondPhaseFromCompletionListener) {
    add("A", Step::Now);
    // Runs after the fixture's counting listener, so completions is already 1 at the first event.
    // The check keeps the second COMPLETE from adding the phase again.
    conns += mgr->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        if (completions == 1) {
            add("P2a", Step::Now);
            add("P2b", Step::Now);
            add("P2c", Step::Now);
            mgr->execute();
        }
    });
    mgr->execute();
    advance(100);
    EXPECT_EQ(completions, 1);
    advance(100);  // the new actions start 100 ms after the event
    EXPECT_EQ(runs, (std::vector<std::string>{"A", "P2a", "P2b", "P2c"}));
    advance(100);
    EXPECT_EQ(completions, 2);
    // A stays counted when the second phase is added, so the total grows from 1 to 4 and the first
    // new completion reads 2 of 4.
    EXPECT_EQ(progress[1], (std::pair<double, double>{2, 4}));
}

TEST_F(InitializationManagerTest, CycleGuardRefusesDependency) {
    add("ModelInit", Step::Now, {"CorvaneInit"});
    // The registered ModelInit already waits for CorvaneInit, so the reverse dependency would
    // close a loop and is dropped. The stub itself is never added to the manager; the guard acts
    // while the dependency is being declared.
    Step stub("CorvaneInit", Step::Now, &runs, {"ModelInit"});
    EXPECT_TRUE(stub.getDependencies().empty());
    // Longer chains too: C -> B -> A, then A may not depend on C.
    add("B", Step::Now, {"A"});
    add("C", Step::Now, {"B"});
    // The search follows registered actions from C to B to A and so finds the way back to A, not
    // just direct pairs.
    Step a("A", Step::Now, &runs, {"C"});
    EXPECT_TRUE(a.getDependencies().empty());
    a.addDependency("Other");
    // Naming the same dependency twice leaves a single entry.
    a.addDependency("Other");
    EXPECT_EQ(a.getDependencies(), (std::vector<std::string>{"Other"}));
}

TEST_F(InitializationManagerTest, CycleSearchEndsOnExistingCycle) {
    // Declared before registration, so the guard could not see them.
    auto p = std::make_shared<Step>("P", Step::Now, &runs, std::vector<std::string>{"Q"});
    auto q = std::make_shared<Step>("Q", Step::Now, &runs, std::vector<std::string>{"P"});
    mgr->add(p);
    mgr->add(q);
    // The search from P leads to Q and back to P, so it has to stop at ids it has already visited.
    // R is not part of that loop, and its dependency is therefore accepted.
    Step r("R", Step::Now, &runs, {"P"});  // must terminate
    EXPECT_EQ(r.getDependencies(), (std::vector<std::string>{"P"}));
}

TEST_F(InitializationManagerTest, FailingActionsStillCompleteAndAreReported) {
    add("ConfigInit", Step::Throws);
    add("AchievementInit", Step::Fails);
    // A failed action satisfies those that depend on it: After still runs, while failedActions
    // keeps the two failures on record.
    add("After", Step::Now, {"ConfigInit", "AchievementInit"});
    mgr->execute();
    advance(100);
    EXPECT_EQ(completions, 1);  // start-up does not hang
    EXPECT_EQ(runs, (std::vector<std::string>{"ConfigInit", "AchievementInit", "After"}));
    EXPECT_EQ(mgr->failedActions(), (std::vector<std::string>{"ConfigInit", "AchievementInit"}));
    const auto& errs = engine::ErrorManager::getInstance().errors();
    ASSERT_EQ(errs.size(), 2u);
    EXPECT_NE(errs[0].message.find("bad XML at line 3"), std::string::npos);
    EXPECT_NE(errs[1].message.find("file missing"), std::string::npos);
}

TEST_F(InitializationManagerTest, QueriesAndFirstInstance) {
    // Lives beside the fixture's manager to show that a later instance does not take over
    // getInstance().
    InitializationManager second;
    EXPECT_EQ(InitializationManager::getInstance(), mgr.get());
    add("A", Step::Later);
    add("B", Step::Later, {"A"});
    EXPECT_TRUE(mgr->hasAction("A"));
    EXPECT_FALSE(mgr->hasAction("Z"));
    ASSERT_EQ(mgr->getDependentActions("A").size(), 1u);
    EXPECT_EQ(mgr->getDependentActions("A")[0]->getActionId(), "B");
    mgr->execute();
    EXPECT_EQ(mgr->get("A")->startTime, 0);
    advance(250);
    engine::GlobalEngine::updateTimers();
    mgr->get("A")->complete();
    EXPECT_TRUE(mgr->hasActionCompleted("A"));
    // Completion does not remove an action from the manager, so it can still be looked up by id.
    EXPECT_TRUE(mgr->hasAction("A"));
}

namespace {
/// Completes and then throws, or never answers (required or not).
class Odd : public InitializationAction {
public:
    // The two silent modes behave alike in execute and differ in required(), which decides whether
    // the manager gives up on the action when its time runs out.
    enum Mode { CompletesThenThrows, Silent, SilentRequired };
    Odd(std::string id, Mode m) : InitializationAction(std::move(id)), mode(m) {}
    void execute() override {
        if (mode == CompletesThenThrows) {
            complete();
            throw std::runtime_error("late fault");
        }
    }
    bool required() const override { return mode == SilentRequired; }
    Mode mode;
};
int errorsMentioning(const std::string& text) {
    int n = 0;
    // Adds the comparison as 0 or 1, so this counts matching errors, not how often the text occurs
    // within one.
    for (const auto& e : engine::ErrorManager::getInstance().errors()) n += e.message.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(InitializationManagerTest, ASecondCompletionOfOneActionIsIgnored) {
    // complete() has settled the action before the throw, so the late fault must neither list it
    // as failed nor send a second progress event: two actions give two events. The fault is still
    // reported, once.
    auto odd = std::make_shared<Odd>("ContentInit", Odd::CompletesThenThrows);
    mgr->add(odd);
    add("After", Step::Now, {"ContentInit"});
    mgr->execute();
    advance(InitializationManager::RETRY_DELAY);  // the pass started inside a pass waits 100 ms
    EXPECT_EQ(mgr->completedActions(), (std::vector<std::string>{"ContentInit", "After"}));
    EXPECT_TRUE(mgr->failedActions().empty());
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errorsMentioning("ContentInit threw after completing: late fault"), 1);
}

TEST_F(InitializationManagerTest, ASilentActionTimesOutByIdAndStartupGoesOn) {
    mgr->add(std::make_shared<Odd>("SocialNetworkInit", Odd::Silent));
    mgr->add(std::make_shared<Odd>("GameConfigInit", Odd::SilentRequired));
    add("FriendsInit", Step::Now, {"SocialNetworkInit"});
    add("EmbeddedArtInit", Step::Now, {"GameConfigInit"});
    mgr->execute();
    // One millisecond short of the limit nothing has been given up; the next one reaches it, and
    // both silent actions are dealt with.
    advance(InitializationManager::ACTION_TIMEOUT_MS - 1);
    EXPECT_TRUE(mgr->completedActions().empty());
    advance(1);
    // The optional one is given up and reported; what waits for it runs.
    EXPECT_EQ(mgr->completedActions(), (std::vector<std::string>{"SocialNetworkInit", "FriendsInit"}));
    EXPECT_EQ(mgr->failedActions(), (std::vector<std::string>{"SocialNetworkInit"}));
    EXPECT_EQ(errorsMentioning("SocialNetworkInit failed: no answer in 20 s"), 1);
    // The required one is reported by id and still waited for.
    EXPECT_EQ(errorsMentioning("GameConfigInit did not answer in 20 s"), 1);
    // EmbeddedArtInit still waits for the required action, so COMPLETE is withheld, in contrast to
    // FriendsInit, whose optional dependency was written off.
    EXPECT_FALSE(mgr->hasActionCompleted("EmbeddedArtInit"));
    EXPECT_EQ(completions, 0);
    // Ten more timeout periods bring no further report: a required action is named once, however
    // long it stays silent.
    advance(10 * InitializationManager::ACTION_TIMEOUT_MS);
    EXPECT_EQ(errorsMentioning("GameConfigInit did not answer"), 1);
}
