// The juggler's advance walks plain pointers: an object that leaves during
// it (the one advancing included) lives until the advance ends and is not
// advanced later in it; objects that leave between advances go at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Juggler.h"

using platform::gpu::Animatable;
using platform::gpu::Juggler;

namespace {

struct Probe : Animatable {
    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    ~Probe() override { log.push_back(name + " gone"); }
    void advanceTime(double) override {
        log.push_back(name);
        if (onAdvance) onAdvance();
        log.push_back(name + " done");
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onAdvance;
};

}  // namespace

TEST(JugglerRelease, ObjectsLeavingDuringAnAdvanceLiveUntilItEnds) {
    std::vector<std::string> log;
    Juggler j;
    auto a = std::make_shared<Probe>("a", log);
    auto b = std::make_shared<Probe>("b", log);
    Probe* pa = a.get();
    Probe* pb = b.get();
    a->onAdvance = [&] {
        j.remove(pa);  // itself, the juggler holding the only reference
        j.remove(pb);  // one not advanced yet
    };
    j.add(std::move(a));
    j.add(std::move(b));
    j.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a done", "b gone", "a gone"}));
    EXPECT_EQ(j.size(), 0u);

    // Between advances a removed object goes at once, and purge drops all.
    log.clear();
    auto c = std::make_shared<Probe>("c", log);
    Probe* pc = c.get();
    j.add(std::move(c));
    j.add(std::make_shared<Probe>("d", log));
    j.remove(pc);
    EXPECT_EQ(log, std::vector<std::string>{"c gone"});
    j.purge();
    EXPECT_EQ(log, (std::vector<std::string>{"c gone", "d gone"}));
}
