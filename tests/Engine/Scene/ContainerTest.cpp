/*
 * Checks how the object container spreads updates over shards and keeps its groups, lookups and
 * deletion list. Objects belong to a shard, and an update reaches only the shards whose turn it
 * is, handing each the time since its last turn so that no time is lost. The clock is moved by
 * hand with tick, and each update reads it, so the order of tick and update decides every delta.
 * Objects get the container as their outer before they are attached or added to a group.
 */
#include <cmath>

#include "Engine/QEngineOptions.h"
#include "Engine/Scene/SceneFixture.h"

using namespace scenetest;
using engine::EngineObject;
using engine::EngineObjectContainer;
using engine::EngineObjectGroup;

namespace {
class ContainerTest : public SceneTest {
protected:
    ContainerTest() {
        tick(1000);  // shard clocks above 0
        // Added here so that joined() can attach objects to the default group.
        c.addGroup(std::make_shared<EngineObjectGroup>(EngineObjectContainer::DEFAULT_GROUP_NAME));
    }
    std::shared_ptr<Box> joined(double id = 0, const std::string& group = EngineObjectContainer::DEFAULT_GROUP_NAME) {
        auto b = EngineObject::create<Box>();
        b->setId(id);
        b->setOuter(&c);
        if (group == EngineObjectContainer::DEFAULT_GROUP_NAME)
            b->attach();
        else
            c.addObject(b, group);
        return b;
    }
    EngineObjectContainer c;
};

/// Sums the deltas an object is given over `frames` frames of `ms` each.
double summedDeltas(ContainerTest&, EngineObjectContainer& c, EngineObject& o, int frames, int ms,
                    const std::function<void(int64_t)>& tick) {
    double sum = 0;
    // The address of this local identifies the listener for its removal below. The removal is
    // needed because the listener refers to sum, which ends with this function.
    int key = 0;
    o.addEventListener(
        engine::UpdateEvent::UPDATE, [&](platform::Event& e) { sum += e.as<engine::UpdateEvent>()->delta(); }, &key);
    for (int i = 0; i < frames; ++i) {
        tick(ms);
        c.update();
    }
    o.removeEventListener(engine::UpdateEvent::UPDATE, &key);
    return sum;
}
}  // namespace

TEST_F(ContainerTest, TheNewContainerIsTheEnginesOne) { EXPECT_EQ(engine::GlobalEngine::objectContainer, &c); }

TEST_F(ContainerTest, ShardDeltasSumToTheElapsedTime) {
    c.initialize();
    for (int shards : {1, 2, 4, 16}) {
        c.setNumShards(shards);
        auto o = joined(1);
        c.update();  // the object's shard may not have had a turn since the count changed
        // Sixteen frames give each shard a turn even at the highest count, so its clock is up to
        // date before measuring.
        for (int i = 0; i < 16; ++i) {
            tick(20);
            c.update();
        }
        // 64 is a multiple of each count tested, so the window spans whole rotations and the sum
        // is 64 times 0.020, or 1.28 seconds.
        const double s = summedDeltas(*this, c, *o, 64, 20, [this](int64_t ms) { tick(ms); });
        EXPECT_NEAR(s, 64 * 0.020, 1e-9) << shards << " shards";
        o->detach();
    }
}

TEST_F(ContainerTest, OnlyShardsInTurnUpdateAndMinusOneIsTheFrameTime) {
    c.initialize();  // two in rotation: even and odd shards alternate
    c.update();      // the first update's frame time is the clock itself
    tick(16);
    c.update();
    // Index -1 gives the frame time in milliseconds, while the shard deltas below are in seconds.
    EXPECT_EQ(c.getShardDelta(-1), 16);
    // A negative delta marks a shard that is not in turn. Which parity goes first is left open,
    // and only the alternation is checked.
    const bool oddInTurn = c.getShardDelta(1) >= 0;
    EXPECT_NE(oddInTurn, c.getShardDelta(0) >= 0);
    EXPECT_EQ(c.getShardDelta(3) >= 0, oddInTurn);
    tick(16);
    c.update();
    EXPECT_NEAR(c.getShardDelta(oddInTurn ? 0 : 1), 0.032, 1e-9);  // two frames' time, in seconds
}

TEST_F(ContainerTest, ShardCountsBelowOneAndAboveTheShardsAreRefused) {
    c.initialize();
    c.setNumShards(4);
    // 17 is one more than the 16 shards held by default. Refused values leave the count at 4.
    for (int bad : {0, -3, 17}) {
        c.setNumShards(bad);
        EXPECT_EQ(c.numShards(), 4) << bad;
    }
    auto o = joined(1);
    for (int i = 0; i < 8; ++i) {
        tick(16);
        c.update();  // would divide by zero with a count of 0
    }
}

TEST_F(ContainerTest, AnObjectJoiningAnInitialisedContainerTakesAShardItHoldsClocksFor) {
    auto early = EngineObject::create<Box>();
    early->setOuter(&c);  // before initialize: one of 16
    early->setShard(15);
    engine::GlobalEngine::engineOptions = std::make_shared<engine::QEngineOptions>();
    engine::GlobalEngine::engineOptions->numShards = 4;
    c.initialize();
    EXPECT_EQ(c.maxNumShards(), 4);
    early->attach();
    // Attaching replaces shard 15, since only clocks 0 to 3 exist now.
    EXPECT_LT(early->shard(), 4);
    // One that joined before the clocks were made is moved onto them too.
    EngineObjectContainer d;
    d.addGroup(std::make_shared<EngineObjectGroup>("default"));
    auto before = EngineObject::create<Box>();
    before->setOuter(&d);
    before->setShard(12);
    before->attach();
    d.initialize();
    EXPECT_LT(before->shard(), 4);
}

TEST_F(ContainerTest, GroupsHaveDistinctNamesAndTheFlatListFollowsThem) {
    c.addGroup(std::make_shared<EngineObjectGroup>(EngineObjectContainer::DEFAULT_GROUP_NAME));
    EXPECT_EQ(c.groups().size(), 1u);
    auto second = std::make_shared<EngineObjectGroup>("second");
    c.addGroup(second);
    c.initialize();
    auto a = joined(1), b = joined(2, "second");
    // No group has this name, so the object is not added and the count stays at 2.
    c.addObject(EngineObject::create<Box>(), "nowhere");
    EXPECT_EQ(c.getNumObjects(), 2);
    c.removeGroup(*second);
    // Marks the flat list for rebuilding, so the count reflects the removed group.
    c.setObjectsDirty();
    EXPECT_EQ(c.getNumObjects(), 1);
    c.addGroup(std::make_shared<EngineObjectGroup>("second"));  // the freed name is taken again
    EXPECT_EQ(c.groups().size(), 2u);
    // Two entries for two groups, though only one object is left: the saved list is made per
    // group.
    EXPECT_EQ(c.getSaveObject()["objects"].size(), 2u);
}

TEST_F(ContainerTest, LookupByIdUsesTheLow24BitsOfTheType) {
    c.initialize();
    auto a = joined(7);
    EXPECT_EQ(c.getObjectById(7), a.get());
    EXPECT_EQ(c.getObjectById(8), nullptr);
    struct Typed : Box {
        explicit Typed(int32_t t) { m_objectType = t; }
    };
    // The last two types have no bits in the low 24, so the default lookup misses them and only
    // the full mask finds them. Type 0 shares no bit with any mask and is never found.
    for (int32_t type : {0, 1 << 24, 1 << 30}) {
        auto t = EngineObject::create<Typed>(type);
        t->setId(9);
        t->setOuter(&c);
        t->attach();
        EXPECT_EQ(c.getObjectById(9), nullptr) << type;
        EXPECT_EQ(c.getObjectById(9, 0xFFFFFFFF) != nullptr, type != 0) << type;
        // Detached so that the next round's object is the only one with id 9.
        t->detach();
    }
}

TEST_F(ContainerTest, DeletionListKeepsOneEntryPerObject) {
    auto a = EngineObject::create<Box>();
    c.addToDeletionList(a);
    c.addToDeletionList(a);
    EXPECT_EQ(c.deletionList().size(), 1u);
    c.removeFromDeletionList(a.get());
    EXPECT_TRUE(c.deletionList().empty());
}
