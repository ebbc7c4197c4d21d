/*
 * Checks the object pool's growth, exhaustion, purge and counts, and the linked list's edits,
 * index access and iterator. The pool tests share a factory that numbers what it makes, so they
 * can tell a reused object from a new one. The list tests read the content back through small
 * helpers and compare it with plain vectors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Utils/LinkedList.h"
#include "Game/Utils/ObjectPool.h"
#include "platform/core/ProgrammingError.h"

using qrx::LinkedList;
using qrx::ObjectPool;

namespace {
struct Fx {
    int id;
    int inits = 0;
};
struct CountingFactory : qrx::ObjectPoolFactory<Fx> {
    // Ids run from 0 in order of creation, and the count goes on across all pools that share the
    // factory.
    int made = 0;
    std::shared_ptr<Fx> create() override { return std::make_shared<Fx>(Fx{made++}); }
};
}  // namespace

TEST(ObjectPoolTest, GrowthExhaustionAndCounts) {
    auto f = std::make_shared<CountingFactory>();
    ObjectPool<Fx> grow(true);
    grow.setFactory(f);
    grow.allocate(5);
    std::vector<std::shared_ptr<Fx>> out;
    for (int i = 0; i < 6; ++i) out.push_back(grow.object());
    // The sixth take finds the first five objects out, so the pool grows by another five: size 10,
    // with 6 out and 4 idle.
    EXPECT_EQ(grow.size(), 10);
    EXPECT_EQ(grow.usageCount(), 6);
    EXPECT_EQ(grow.wasteCount(), 4);
    EXPECT_EQ(out[0]->id, 4);  // the last object made sits at the head

    ObjectPool<Fx> fixed;
    fixed.setFactory(f);
    fixed.allocate(5);
    // Dropping the returned pointers gives nothing back to the pool. All five still count as out,
    // so the next take throws.
    for (int i = 0; i < 5; ++i) fixed.object();
    EXPECT_THROW(fixed.object(), platform::ProgrammingError);

    ObjectPool<Fx> idle;
    idle.setFactory(f);
    idle.allocate(2);
    idle.object(std::make_shared<Fx>(Fx{99}));  // nothing out: dropped
    EXPECT_EQ(idle.wasteCount(), 2);

    ObjectPool<Fx> none;
    EXPECT_THROW(none.allocate(3), platform::ProgrammingError);
    // allocateClass needs no factory, and the size of 3 shows that the failed allocate left
    // nothing behind.
    none.allocateClass<Fx>(3);
    EXPECT_EQ(none.size(), 3);
}

TEST(ObjectPoolTest, GrowablePoolTakenFromBeforeAllocateThrows) {
    // The message is compared as well as the type, because an exhausted fixed pool throws the same
    // type.
    auto expectNothingToInstantiate = [](ObjectPool<Fx>& pool) {
        try {
            pool.object();
            ADD_FAILURE() << "taking from an unallocated pool succeeded";
        } catch (const platform::ProgrammingError& e) {
            EXPECT_STREQ(e.what(), "nothing to instantiate.");
        }
    };
    ObjectPool<Fx> bare(true);
    expectNothingToInstantiate(bare);
    ObjectPool<Fx> withFactory(true);
    withFactory.setFactory(std::make_shared<CountingFactory>());
    expectNothingToInstantiate(withFactory);
    withFactory.allocate(2);
    // deconstruct takes the pool back to its unallocated state but keeps the factory: allocate(1)
    // below works without setting it again.
    withFactory.deconstruct();
    expectNothingToInstantiate(withFactory);
    withFactory.allocate(1);
    EXPECT_NE(withFactory.object(), nullptr);
    EXPECT_NE(withFactory.object(), nullptr);  // grows by one
}

TEST(ObjectPoolTest, PurgeAfterGrowthKeepsHeadObjects) {
    auto f = std::make_shared<CountingFactory>();
    ObjectPool<Fx> p(true);
    p.setFactory(f);
    p.allocate(5);
    std::vector<std::shared_ptr<Fx>> out;
    for (int i = 0; i < 6; ++i) out.push_back(p.object());
    for (auto& o : out) p.object(o);
    out.clear();
    // With every object back, purge trims the grown pool from 10 to the 5 first allocated.
    p.purge();
    EXPECT_EQ(p.size(), 5);
    // Read after purge, so objects made up to then do not count. The five takes below must come
    // from stock.
    const int madeBefore = f->made;
    std::set<Fx*> first;
    for (int i = 0; i < 5; ++i) {
        out.push_back(p.object());
        first.insert(out.back().get());
    }
    EXPECT_EQ(f->made, madeBefore);
    for (auto& o : out) p.object(o);
    out.clear();
    std::set<Fx*> second;
    for (int i = 0; i < 5; ++i) second.insert(p.object().get());
    EXPECT_EQ(first, second);
}

TEST(ObjectPoolTest, PurgeWithObjectsOut) {
    auto f = std::make_shared<CountingFactory>();
    ObjectPool<Fx> p;
    p.setFactory(f);
    p.allocate(5);
    auto a = p.object(), b = p.object(), c = p.object();
    // Three of the five are out, so purge makes two new objects for the idle places: 5 from
    // allocate plus 2 gives 7 made.
    p.purge();
    EXPECT_EQ(p.size(), 5);
    EXPECT_EQ(p.usageCount(), 3);
    EXPECT_EQ(f->made, 7);  // 2 new objects
    p.object(a);
    EXPECT_EQ(p.usageCount(), 2);
    int calls = 0;
    // The callback visits idle objects and skips those still out, here 5 - 2 = 3.
    p.initialze([&](Fx& x) {
        ++x.inits;
        ++calls;
    });
    EXPECT_EQ(calls, 3);  // the 2 new ones and the one given back
}

namespace {
std::vector<std::string> items(const LinkedList<std::string>& l) {
    std::vector<std::string> v;
    l.forEach([&](const std::string& s) { v.push_back(s); });
    return v;
}
// Reads by position where items() uses forEach, so a test can compare the two walks.
std::vector<std::string> byIndex(const LinkedList<std::string>& l) {
    std::vector<std::string> v;
    for (uint32_t i = 0; i < l.size(); ++i) v.push_back(*l.getAtIndex(i));
    return v;
}
}  // namespace

TEST(LinkedListTest, InsertCases) {
    using V = std::vector<std::string>;
    LinkedList<std::string> e;
    e.insert("a", 0);
    EXPECT_EQ(items(e), V{"a"});

    LinkedList<std::string> l;
    l.add("b");
    l.add("c");
    l.insert("a", 0);
    EXPECT_EQ(items(l), (V{"a", "b", "c"}));
    // Index 5 lies past the end of a three-item list, so the insert is ignored.
    l.insert("x", 5);
    EXPECT_EQ(l.size(), 3u);

    LinkedList<std::string> m;
    m.add("a");
    m.add("c");
    m.insert("b", 1);
    EXPECT_EQ(items(m), (V{"a", "b", "c"}));
    // Backward links agree.
    EXPECT_EQ(*m.pop(), "c");
    EXPECT_EQ(*m.pop(), "b");
    EXPECT_EQ(*m.pop(), "a");
    EXPECT_FALSE(m.pop().has_value());
}

TEST(LinkedListTest, ShiftPopRemoveAndIterator) {
    using V = std::vector<std::string>;
    LinkedList<std::string> one;
    one.add("a");
    EXPECT_EQ(*one.shift(), "a");
    EXPECT_TRUE(one.isEmpty());
    // Adding after the only item was shifted out shows that both ends were cleared; with a stale
    // tail, b could not be reached from the head.
    one.add("b");
    EXPECT_EQ(items(one), V{"b"});

    LinkedList<std::string> l;
    for (auto s : {"a", "b", "c"}) l.add(s);
    l.pop();
    EXPECT_EQ(items(l), (V{"a", "b"}));
    EXPECT_EQ(byIndex(l), (V{"a", "b"}));
    l.add("c");
    EXPECT_EQ(*l.remove("b"), "b");
    EXPECT_FALSE(l.remove("zz").has_value());
    // With b gone the list is a, c, so index 1 holds c.
    EXPECT_EQ(*l.removeAtIndex(1), "c");
    EXPECT_FALSE(l.removeAtIndex(4).has_value());
    EXPECT_EQ(items(l), V{"a"});

    LinkedList<std::string> empty;
    auto it = empty.iterator();
    EXPECT_FALSE(it->hasNext());
    EXPECT_FALSE(it->next().has_value());
    auto it2 = l.iterator();
    EXPECT_EQ(*it2->next(), "a");
    // next() returns the item and then steps on, so one call leaves the index at 1, already past
    // the end of this one-item list. reset() goes back to a.
    EXPECT_EQ(it2->currentIndex(), 1u);
    it2->reset();
    EXPECT_EQ(*it2->current(), "a");
}
