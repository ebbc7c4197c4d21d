// The component base: setters store and queue, the queue runs at the next
// frame one request at a time in order, never merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "tavlist/controls/core/TavlistComponent.h"
#include "tavlist/enum/BasicStateEnum.h"
#include "tavlist/skin/Skin.h"

namespace {

using tavlist::BasicStateEnum;
using tavlist::BoxPadding;
using tavlist::TavlistComponent;

// Keeps each size the skin is given, after the base class has handled it.
struct RecordingSkin : tavlist::Skin {
    void updateDisplay(int32_t w, int32_t h) override {
        Skin::updateDisplay(w, h);
        sizes.push_back({w, h});
    }
    std::vector<std::pair<int32_t, int32_t>> sizes;
};

// A component that logs its requests as they run, so a test can compare order and number. The skin
// is also held here, which lets a test inspect it after the component has let go of it.
struct Probe : TavlistComponent {
    std::vector<std::string> log;
    std::shared_ptr<RecordingSkin> recording = std::make_shared<RecordingSkin>();
    void initialize() override {
        TavlistComponent::initialize();
        m_skin = recording;
        m_skin->setTarget(this);
    }
    // Logs the width in force when the request runs, not the one passed to the setter that queued
    // it.
    void invalidateSize() override {
        log.push_back("size " + std::to_string(static_cast<int>(m_width)));
        TavlistComponent::invalidateSize();
    }
    void queue(const std::string& name, int index = -1) {
        invalidateAt([this, name] { log.push_back(name); }, index);
    }
    // Queues "inner" from within a running request, to show what the drain does with work added
    // under way.
    void queueFromDrain() {
        invalidate([this] {
            log.push_back("outer");
            invalidate([this] { log.push_back("inner"); });
        });
    }
};

// The first frame works off what creating the component and adding it to the stage have queued;
// clearing both records afterwards lets every test start from an empty queue and empty logs.
struct ComponentTest : qrxtest::ProcessReset, ::testing::Test {
    ComponentTest() {
        probe = TavlistComponent::create<Probe>();
        driver.stage().addChild(probe);
        driver.step(1);
        probe->log.clear();
        probe->recording->sizes.clear();
    }
    qrxtest::StageDriver driver;
    std::shared_ptr<Probe> probe;
};

// Both setters queue a request, and both requests see the last width. Merged requests would log
// "size 300" once, and requests that captured their value would log "size 200" first.
TEST_F(ComponentTest, QueuedWorkRunsOncePerRequestAtTheNextFrameWithTheStoredSize) {
    probe->setWidth(200);
    probe->setWidth(300);
    EXPECT_TRUE(probe->log.empty()) << "nothing runs before the frame";
    EXPECT_EQ(probe->width(), 300);
    driver.step(1);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"size 300", "size 300"}));
    driver.step(1);
    EXPECT_EQ(probe->log.size(), 2u) << "the next frame finds an empty queue";
    // The skin takes whole numbers, so 64.5 reaches it as 64; the height of 100 is the component's
    // initial one.
    probe->setWidth(64.5);
    driver.step(1);
    EXPECT_EQ(probe->recording->sizes.back(), (std::pair<int32_t, int32_t>{64, 100}));
}

// The first five calls repeat the values a new component already has, so none may queue. Padding
// is compared by content: the second make(2, 2, 2, 2) is another object but adds no request.
TEST_F(ComponentTest, EqualValuesQueueNothing) {
    probe->setWidth(100);
    probe->setHeight(100);
    probe->setEnabled(true);
    probe->setSkinState(BasicStateEnum::NORMAL);
    probe->setPadding(BoxPadding::make(0, 0, 0, 0));
    EXPECT_EQ(probe->pendingRequests(), 0u);
    auto kept = probe->padding();
    probe->setPadding(BoxPadding::make(2, 2, 2, 2));
    probe->setPadding(BoxPadding::make(2, 2, 2, 2));
    EXPECT_EQ(probe->pendingRequests(), 1u) << "a distinct but equal padding queues nothing";
    EXPECT_FALSE(BoxPadding::equals(nullptr, kept.get()));
}

// The calls of `sets` are all made within one frame, after `stateBefore` has settled in a frame of
// its own.
struct Toggle {
    std::vector<bool> sets;
    int32_t stateBefore;
    bool enabledAfter;
    int32_t stateAfter;
};

class Enablement : public ComponentTest, public ::testing::WithParamInterface<Toggle> {};

// For {false, true} the value still reads true at the second call. A setter that dropped that call
// as equal to the value in force would leave the component disabled.
TEST_P(Enablement, TheValueStoredLastIsInForceAfterTheFrame) {
    const Toggle t = GetParam();
    probe->setSkinState(t.stateBefore);
    driver.step(1);
    for (bool v : t.sets) probe->setEnabled(v);
    EXPECT_TRUE(probe->enabled()) << "the value changes only when the request runs";
    driver.step(1);
    EXPECT_EQ(probe->enabled(), t.enabledAfter);
    EXPECT_EQ(probe->skinState(), t.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    OneFrame, Enablement,
    ::testing::Values(Toggle{{false, true}, BasicStateEnum::NORMAL, true, BasicStateEnum::NORMAL},
                      Toggle{{false}, BasicStateEnum::NORMAL, false, BasicStateEnum::DISABLED},
                      Toggle{{false}, BasicStateEnum::SELECTED, false, BasicStateEnum::SELECTED_DISABLED},
                      Toggle{{false, true, false}, BasicStateEnum::NORMAL, false, BasicStateEnum::DISABLED}));

// Each change gets its own frame, so the component really passes through the disabled state and
// must still know that it was selected.
TEST_F(ComponentTest, EnablingAgainRestoresTheSelectedState) {
    probe->setSkinState(BasicStateEnum::SELECTED);
    probe->setEnabled(false);
    driver.step(1);
    probe->setEnabled(true);
    driver.step(1);
    EXPECT_EQ(probe->skinState(), BasicStateEnum::SELECTED);
}

struct Insert {
    int index;
    std::vector<std::string> order;
};

class InvalidateAt : public ComponentTest, public ::testing::WithParamInterface<Insert> {};

// The index counts places in the queue as it stands at the call, here "a", "b", "c".
TEST_P(InvalidateAt, PutsTheRequestAtItsPlace) {
    probe->queue("a");
    probe->queue("b");
    probe->queue("c");
    probe->queue("new", GetParam().index);
    driver.step(1);
    EXPECT_EQ(probe->log, GetParam().order);
}

// Index 1 lands between "a" and "b"; 10, past the end, and -1 both append.
INSTANTIATE_TEST_SUITE_P(Queue, InvalidateAt,
                         ::testing::Values(Insert{0, {"new", "a", "b", "c"}}, Insert{10, {"a", "b", "c", "new"}},
                                           Insert{-1, {"a", "b", "c", "new"}}, Insert{1, {"a", "new", "b", "c"}}));

// draw() runs the queue without waiting for a frame. "inner" is added behind the waiting "after",
// so it runs last but still in the same drain; the later frame proves that nothing was left over
// or run twice.
TEST_F(ComponentTest, RequestQueuedDuringTheDrainRunsInThatDrain) {
    probe->queueFromDrain();
    probe->queue("after");
    probe->draw();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"outer", "after", "inner"}));
    EXPECT_EQ(probe->pendingRequests(), 0u);
    driver.step(1);
    EXPECT_EQ(probe->log.size(), 3u);
}

// Width 5 differs from the initial 100, so a request is pending when dispose() is called and must
// never run. The skin lives on through `recording`, so its target has to be cleared or it would
// still refer to the disposed component.
TEST_F(ComponentTest, DisposedComponentDropsItsQueueAndSkin) {
    probe->setWidth(5);
    probe->dispose();
    driver.step(1);
    EXPECT_TRUE(probe->log.empty());
    EXPECT_EQ(probe->skin(), nullptr);
    EXPECT_EQ(probe->recording->target(), nullptr);
}

}  // namespace
