// The director, the script reader and the sequences over small scripts.
#include <algorithm>

#include "Game/Guide/Actions/GAFlow.h"
#include "Game/Guide/GuideEventListener.h"
#include "GuideFixture.h"
#include "config/GameConfig.h"

using qrxtest::GuideTest;

namespace {
// Matches a whole entry, not a part of one, so the caller must spell the message or name in full.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

TEST_F(GuideTest, TheFirstUpdateAdvancesNothingAndWaitsCountRealSeconds) {
    logging("mark");
    load(R"(<Property name="A" trigger="go">
              <action name="WaitForSomeTime"><attribute delay="1"/></action>
              <action name="Function"><function name="mark"/></action>
            </Property>)");
    guide->notify("go");
    // The wait is entered by notify before the director's clock has started. If the first update
    // counted these 5 s, the 1 s wait would be over at once. Counting starts after it: 400 and 800
    // ms are too short, 1200 ms ends the wait, and the fourth frame runs mark.
    advance(5000);
    startClock();  // five seconds later, yet no time passes for the wait
    for (int f = 1; f <= 2; ++f) frame(400);
    EXPECT_TRUE(log.empty()) << "0.8 s of a 1 s wait";
    frame(400);  // third frame: the wait ends
    EXPECT_TRUE(log.empty()) << "the next step starts one frame later";
    frame(400);
    EXPECT_EQ(log, std::vector<std::string>{"mark"});
    // Run again, it waits the full second again.
    log.clear();
    // The clock is already running, so startClock is not needed again. The sequence has completed
    // and starts over from its wait; mark is due by the fourth frame, 1.6 s on.
    guide->notify("go");
    frame(400);
    frame(400);
    frame(400);
    frame(400);
    EXPECT_EQ(log, std::vector<std::string>{"mark"});
}

TEST_F(GuideTest, OneTriggerStartsItsSequencesInScriptOrderAndACompletedOneRunsAgain) {
    logging("first");
    logging("second");
    load(R"(<Property name="B" trigger="go"><action name="Function"><function name="first"/></action></Property>
            <Property name="A" trigger="go"><action name="Function"><function name="second"/></action></Property>)");
    startClock();
    guide->notify("go");  // both enter now; Function acts in its first update
    frame();
    // Sorted because this test does not fix which of the two sequences updates first within a
    // frame; it only asks that both ran once.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    frame();  // both complete
    EXPECT_FALSE(guide->isSequenceActive("A"));
    ASSERT_TRUE(guide->sequence("A")->completed());
    log.clear();
    // Unlike the first notify, which enters the step at once, a notify to a completed sequence
    // leaves the entry to the next update. The log is therefore checked both before and after the
    // frame.
    guide->notify("go");  // rewinds: the first step enters at the next update
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log.size(), 2u);
    // A trigger nobody registered does nothing and reports nothing.
    const auto before = errors().size();
    guide->notify("nobody");
    guide->notify("");
    EXPECT_EQ(errors().size(), before);
}

TEST_F(GuideTest, StepsOfTwoSequencesStartInScriptOrderWithinOneNotify) {
    // SetGameAttribute ends in its own enter: the order shows in what the
    // sequences set, the second writing last.
    load(
        R"(<Property name="A" trigger="go"><action name="SetGameAttribute"><attribute timeAlert="4"/></action></Property>
            <Property name="B" trigger="go"><action name="SetGameAttribute"><attribute timeAlert="7"/></action></Property>)");
    guide->notify("go");
    // A writes 4 and then B writes 7; in the other order 4 would remain. No update runs here, so
    // the order comes from notify alone.
    EXPECT_EQ(qrx::GameConfig::TIME_ALERT, 7);
}

TEST_F(GuideTest, TheReaderReportsEachFaultAndKeepsTheRest) {
    // The reported messages must match the tutorial's whole error list, in order and with nothing
    // extra. The steps value is the number of actions the sequence keeps after its faulty ones are
    // dropped.
    struct Case {
        const char* what;
        const char* property;
        std::vector<std::string> reported;
        size_t steps;
    };
    // A fault does not always cost the step. An unknown action, a missing element or an
    // unregistered callback drops it, while an unknown dialog type or a refused gem type is
    // reported and the step stays, so those two cases expect one step.
    const Case cases[] = {
        {"unknown type (case matters)",
         R"(<action name="function"><function name="clearGemMatchCount"/></action>)",
         {"Unknown tutorial action: function"},
         0},
        {"missing parameter element",
         R"(<action name="Lock"/>)",
         {"XML element named 'lock' not found in tutorial definition!", "Failed to parse tutorial step for Lock"},
         0},
        {"function nobody registered",
         R"(<action name="Function"><function name="nope"/></action>)",
         {"Tutorial Function got invalid callback: nope", "Failed to parse tutorial step for Function"},
         0},
        {"predicates nobody registered",
         R"(<action name="WaitForPredicate"><function name="a,b"/></action>)",
         {"Tutorial WaitForPredicate got invalid callback: a,b", "Failed to parse tutorial step for WaitForPredicate"},
         0},
        {"an event without a name",
         R"(<action name="WaitForEventDispatched"><event/></action>)",
         {"Failed to parse tutorial step for WaitForEventDispatched"},
         0},
        {"a good step beside a bad one",
         R"(<action name="Lock"><lock lock="true"/></action><action name="Notify"><notify name=""/></action>)",
         {"Failed to parse tutorial step for Notify"},
         1},
        {"a dialog type nothing shows",
         R"(<action name="DisplayDialog"><dialog type="Bogus"/></action>)",
         {"Unknown tutorial dialog type: Bogus"},
         1},
        {"a click hint that would paint gems as dirt",
         R"(<action name="DisplayClickHint"><hint area="specificGems" gemType="DirtNormal"/></action>)",
         {"Tutorial DisplayClickHint cannot paint gems as DirtNormal"},
         1},
    };
    for (const auto& c : cases) {
        // The error list lives in a singleton and grows with each load, so it is emptied per case
        // to keep one case's reports out of the next.
        engine::ErrorManager::resetInstance();
        load(std::string(R"(<Property name="S" trigger="go">)") + c.property + "</Property>");
        EXPECT_EQ(errors(), c.reported) << c.what;
        // The sequence is registered even when every one of its steps was dropped, as in the cases
        // that expect 0 steps.
        ASSERT_TRUE(guide->sequence("S")) << c.what;
        EXPECT_EQ(guide->sequence("S")->actions().size(), c.steps) << c.what;
    }
    // A sequence without a trigger is skipped silently; a second of the same
    // name is read (its faults reported) but never registered.
    engine::ErrorManager::resetInstance();
    load(R"(<Property name="N"/>
            <Property name="D" trigger="one"><action name="TutorialEnd"/></Property>
            <Property name="D" trigger="two"><action name="Lock"/></Property>)");
    EXPECT_FALSE(guide->sequence("N"));
    // The first D keeps the name: its trigger is still "one", although the second D was read after
    // it and had its faulty Lock reported.
    EXPECT_EQ(guide->sequence("D")->trigger(), "one");
    EXPECT_TRUE(contains(errors(), "Failed to parse tutorial step for Lock"));
    // No section at all.
    engine::ErrorManager::resetInstance();
    // Built directly because load() wraps its text in a BasicConfig element and so cannot leave
    // the section out. An empty node stands for the absent section.
    guide = std::make_unique<qrxtest::TestGuide>(pugi::xml_node(), names);
    EXPECT_EQ(errors(), std::vector<std::string>{"Missing game settings!"});
}

TEST_F(GuideTest, AStepThatShowsNothingEndsAtEntry) {
    // A HUD step, a type nothing shows and a step whose elements all fail the
    // experiment test would hold their sequence for ever.
    logging("after");
    load(R"(<Property name="A" trigger="go">
              <action name="DisplayDialog"><dialog type="HUD"/></action>
              <action name="DisplayDialog"><dialog type="Bogus"/></action>
              <action name="DisplayDialog"><dialog type="WelcomeDialog" expname="nobody" expvars="3"/></action>
              <action name="DisplayDialog"><dialog type="LevelUp"/></action>
              <action name="Function"><function name="after"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    // Six frames are enough for five steps only if none of the four dialog steps holds the
    // sequence. A single one that waited for a close would leave the log empty.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(GuideTest, WithoutTheSelectionItsPredicatesAnswerFalseAndItsStepEnds) {
    // Before the selection's art has arrived the registry has none to give.
    qrx::Guide_iOS_iPhone::curSection = qrx::Guide_iOS_iPhone::SECTION_FIRST;
    logging("after");
    load(R"(<Property name="A" trigger="go">
              <action name="DisplayDialog"><dialog type="PowerUpSelect"/></action>
              <action name="Function"><function name="after"/></action>
            </Property>)");
    for (const char* name : {"isPowerUpSelectDlgShow", "isPowerUpNoVaClicked", "isPowerUpPlayClicked"}) {
        // These are the game's own names, not ones this test logs. They must be registered even
        // while there is no selection dialog to ask, and then answer false.
        auto fn = guide->verifyCallback(name);
        ASSERT_TRUE(fn) << name;
        EXPECT_FALSE(fn(nullptr)) << name;
    }
    EXPECT_EQ(qrx::Guide_iOS_iPhone::curSection, qrx::Guide_iOS_iPhone::SECTION_FIRST);
    startClock();
    guide->notify("go");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
    EXPECT_TRUE(guide->dialogs().empty());
}

TEST_F(GuideTest, TwoSequencesContendForTheLock) {
    logging("a");
    logging("b");
    load(R"(<Property name="A" trigger="go">
              <action name="Lock"><lock lock="true"/></action>
              <action name="Function"><function name="a"/></action>
              <action name="WaitForSomeTime"><attribute delay="1"/></action>
              <action name="Lock"><lock lock="false"/></action>
            </Property>
            <Property name="B" trigger="go">
              <action name="Lock"><lock lock="true"/></action>
              <action name="Function"><function name="b"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    // These 0.4 s are shorter than A's 1 s wait, so if A holds the lock it cannot have freed it
    // yet, and only one name can be in the log.
    for (int i = 0; i < 4; ++i) frame(100);
    ASSERT_EQ(log.size(), 1u) << "one takes the lock, the other waits";
    // The test accepts either winner and reads it from the log, since the outcome differs: A frees
    // the lock after its wait, but B has no unlocking step.
    const std::string waiting = log[0] == "a" ? "b" : "a";
    // Another 1.5 s covers A's 1 s wait, its unlocking step and the frames B needs to take the
    // lock and log.
    for (int i = 0; i < 15; ++i) frame(100);
    if (waiting == "b") {
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "b runs once a frees the lock";
    } else {
        EXPECT_EQ(log, std::vector<std::string>{"b"}) << "b never frees it: a waits";
    }
}

TEST_F(GuideTest, PredicatesStopAtTheDecidingAnswer) {
    bool a = false, b = false;
    logging("a", [&] { return a; });
    logging("b", [&] { return b; });
    // Without a relation the names are joined by OR. Nobody registers "gone", yet the step is kept
    // because a and b are known; a list with no known name at all is dropped by the reader.
    load(
        R"(<Property name="OR" trigger="or"><action name="WaitForPredicate"><function name="a,b,gone"/></action></Property>
            <Property name="AND" trigger="and"><action name="WaitForPredicate"><function name="a,b" relation="AND"/></action></Property>)");
    startClock();
    a = true;
    guide->notify("or");
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"a"}) << "OR: b is not asked once a holds";
    // The answer came in the previous frame; the sequence is checked as finished only after one
    // more update.
    frame();
    EXPECT_FALSE(guide->isSequenceActive("OR"));
    log.clear();
    a = false;
    guide->notify("and");
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"a"}) << "AND: b is not asked once a fails";
    a = true;
    // Each update asks again from the first name on. The earlier frame logged a, which failed;
    // this one logs a and then b, giving a, a, b.
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_TRUE(guide->isSequenceActive("AND")) << "both must hold";
    b = true;
    // In the first frame both predicates hold and the wait is over; the second lets the sequence
    // complete.
    frame();
    frame();
    EXPECT_FALSE(guide->isSequenceActive("AND"));
}

TEST_F(GuideTest, NotifyTestsItsConditionsAtTheirDelays) {
    logging("never");
    logging("fired");
    load(R"(<Property name="N" trigger="go"><action name="Notify">
              <notify name="x" condition="never" delay="2"/>
              <notify name="target" condition="default" delay="5"/>
            </action></Property>
            <Property name="T" trigger="target"><action name="Function"><function name="fired"/></action></Property>
            <Property name="Null" trigger="null"><action name="Notify"><notify name="null"/></action></Property>)");
    startClock();
    guide->notify("go");
    std::vector<int> tested;
    // Half-second frames show in which frame each test falls. The 2 s record is tried at 2000 and
    // 4000 ms and answers false. At 5000 ms the default record fires and ends the step, so the
    // test that would be due at 6000 ms does not come.
    for (int ms = 500; ms <= 6000; ms += 500) {
        const auto before = log.size();
        frame(500);
        // Looks only at the entries this frame added, so each test of the condition is booked
        // under its own time.
        for (size_t i = before; i < log.size(); ++i)
            if (log[i] == "never") tested.push_back(ms);
    }
    EXPECT_EQ(tested, (std::vector<int>{2000, 4000})) << "the condition is tested once every 2 s";
    EXPECT_TRUE(contains(log, "fired")) << "the default record fires at 5 s";
    EXPECT_FALSE(guide->isSequenceActive("N"));
    // "null" fires nothing but still ends the step.
    guide->notify("null");
    frame();
    frame();
    EXPECT_FALSE(guide->isSequenceActive("Null"));
}

TEST_F(GuideTest, AnEventWaitCutShortIsUnlistedAndHearsNothingOutsideItsStep) {
    int callbacks = 0;
    names["heard"] = [&](const qrx::Guide::Elements*) {
        ++callbacks;
        return false;
    };
    load(R"(<Property name="W" trigger="go">
              <action name="WaitForEventDispatched"><event name="tileMatch" callBack="heard"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    // The listener counts its entries per action and event name, so the test needs the very action
    // object the sequence holds.
    const auto* wait = dynamic_cast<const qrx::GAWaitForEventDispatched*>(guide->sequence("W")->actions()[0].get());
    ASSERT_TRUE(wait);
    auto& listener = guide->eventListener();
    // Listed during notify itself, with no update in between, so an event dispatched before the
    // next frame is not missed.
    EXPECT_EQ(listener.listed(wait, "tileMatch"), 1);
    guide->cleanup();  // the end of a round
    EXPECT_EQ(listener.listed(wait, "tileMatch"), 0);
    // The event goes out while the sequence stands outside its step. An entry left behind by
    // cleanup would raise the count here.
    listener.dispatch("tileMatch");
    EXPECT_EQ(callbacks, 0) << "no callBack outside its step";
    guide->notify("go");
    frame();
    EXPECT_EQ(listener.listed(wait, "tileMatch"), 1) << "listed once on re-entry";
    // A second entry from the earlier run would call heard twice for this one dispatch, so the
    // count of 1 also shows that re-entry did not double the listing.
    listener.dispatch("tileMatch");
    EXPECT_EQ(callbacks, 1);
    // heard answers false, yet the wait ends: the event alone finishes the step, and the next
    // update takes it off the list.
    frame();
    EXPECT_EQ(listener.listed(wait, "tileMatch"), 0);
    // No state may stay in the sequence's executor, or the finished wait would still count as
    // running.
    EXPECT_TRUE(guide->sequence("W")->getActionExec().getStates().empty());
}

TEST_F(GuideTest, CleanupDropsTheWaitAndTheSequenceGoesOnNextFrame) {
    logging("after");
    load(R"(<Property name="A" trigger="go">
              <action name="WaitForSomeTime"><attribute delay="100"/></action>
              <action name="Function"><function name="after"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    frame();
    // The wait lasts 100 s and the two frames together only 34 ms, so nothing but cleanup can end
    // it. It drops the running step, not the sequence, which goes on to its next step in the
    // following frame.
    guide->cleanup();
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(GuideTest, ATriggerDuringAMiddleStepRunsTheNextOnTopAndResumes) {
    logging("second");
    logging("third");
    load(R"(<Property name="A" trigger="go">
              <action name="WaitForSomeTime"><attribute delay="1"/></action>
              <action name="Function"><function name="second"/></action>
              <action name="Function"><function name="third"/></action>
            </Property>)");
    startClock();
    guide->notify("go");
    frame(100);
    // A trigger for a sequence that is still running does not restart it. The wait has had 0.1 s
    // of its second and stays underneath while the next step runs above it.
    guide->notify("go");  // pushes "second" over the running wait
    frame(100);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    // Twelve frames give 1.2 s, enough for the 0.9 s the wait may still need and for the frames
    // between steps. "second" appears only once because the sequence has already moved past it
    // when the wait ends.
    for (int i = 0; i < 12; ++i) frame(100);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"})) << "the wait resumed, then the sequence went on";
}
