/*
 * Tests the rotation, position and render components on small scene objects. Turning and moving
 * are checked through what the owner and its other components are told, and the render component
 * through the state tags it gathers from provider components and the number of image changes it
 * reports. Components act on their owner only once added to it, so most tests build an object
 * first and then drive one component directly.
 */
#include "Engine/Scene/SceneFixture.h"

using namespace scenetest;
using engine::EngineObject;
using engine::PositionComponent;
using engine::RenderComponent;
using engine::RotateComponent;
using Json = nlohmann::ordered_json;

namespace {
/// A state-tag provider that writes one tag.
class Provider : public engine::EngineObjectComponent, public engine::IStateTagProvider {
public:
    Provider(std::string name, std::vector<std::string>* asked) : EngineObjectComponent(name), m_asked(asked) {}
    std::string stateTagProviderId() const override { return name(); }
    bool provideStateTags(const nlohmann::ordered_json& current, nlohmann::ordered_json& fresh,
                          const std::string&) override {
        // Records the order in which providers are asked.
        m_asked->push_back(name());
        fresh[name()] = value;
        // The contains check must come first, because reading a missing key from a const JSON
        // object is undefined. A tag absent from the current state counts as changed.
        return !current.contains(name()) || current[name()] != value;
    }
    std::string value = "on";

private:
    std::vector<std::string>* m_asked;
};

class Counting : public RenderComponent {
public:
    void onImageStateChanged() override { ++changes; }
    int changes = 0;
};
}  // namespace

TEST_F(SceneTest, ATurnBroadcastsTheNewFacingThenTheIndex) {
    auto o = EngineObject::create<Bare>();
    std::vector<std::string> log;
    auto rot = std::make_shared<RotateComponent>();
    rot->disableTransactions();
    o->addComponent(rot);
    o->addComponent(std::make_shared<Recorder>("rec", &log));
    EXPECT_EQ(rot->directionId(), "n");
    rot->rotate();
    EXPECT_EQ(rot->directionId(), "ne");
    // A single turn tells the other components twice, with the state change ahead of the rotation
    // event.
    EXPECT_EQ(log, (std::vector<std::string>{"rec:stateChanged", "rec:Rotation_Event"}));
    struct Case {
        int from, arg;
        uint32_t to;
    };
    // A value outside 0 to 7 means one step on, wrapping at the end: -1 from 7 gives 0, and both 8
    // and -5 from 3 give 4. A valid index such as 6 is taken as it is.
    for (const auto& c : {Case{7, -1, 0}, Case{3, 8, 4}, Case{3, -5, 4}, Case{3, 6, 6}}) {
        rot->rotate(c.from);
        rot->rotate(c.arg);
        EXPECT_EQ(rot->getDirection(), c.to) << c.from << " " << c.arg;
    }
}

TEST_F(SceneTest, FacingAMovementPicksTheFirstOfTheClosest) {
    auto o = EngineObject::create<Bare>();
    std::vector<std::string> log;
    auto rot = std::make_shared<RotateComponent>();
    rot->disableTransactions();
    o->addComponent(rot);
    o->addComponent(std::make_shared<Recorder>("rec", &log));
    rot->setDirectionFromDelta(1, 0, 0);
    EXPECT_EQ(rot->directionId(), "ne");
    rot->setDirectionFromDelta(-1, 0, 0);
    EXPECT_EQ(rot->directionId(), "sw");
    log.clear();
    rot->setDirectionFromDelta(-3, 0, 0);  // already facing it: nothing said
    rot->setDirectionFromDelta(0, 0, 5);   // no planar movement
    EXPECT_TRUE(log.empty());
    rot->setAllowedDirections({"n", "e", "s", "w"});
    // Turned away first, so that the "n" below has to come from the movement.
    rot->rotate(2);
    rot->setDirectionFromDelta(1, 0, 0);  // "n" and "e" equally close: the first wins
    EXPECT_EQ(rot->directionId(), "n");
    rot->setAllowedDirections({});
    rot->setDirectionFromDelta(1, 1, 0);
    // With no directions allowed there is nothing to choose from, and the result falls back to 0.
    EXPECT_EQ(rot->getDirection(), 0u);
}

TEST_F(SceneTest, ProvidersAreGatheredInComponentOrder) {
    struct Case {
        std::vector<std::string> order;
        std::vector<std::string> asked;
    };
    // In the last case the rotation component is added before A yet is expected after it, so the
    // gathered order is not always the order of adding.
    for (const auto& c :
         {Case{{"A", "rot", "B"}, {"A", "RotateComponent", "B"}},
          Case{{"A", "B", "rot"}, {"A", "B", "RotateComponent"}}, Case{{"rot", "A"}, {"A", "RotateComponent"}}}) {
        std::vector<std::string> asked;
        auto o = EngineObject::create<Bare>();
        for (const auto& n : c.order) {
            if (n == "rot") {
                auto r = std::make_shared<RotateComponent>();
                r->disableTransactions();
                o->addComponent(r);
            } else {
                o->addComponent(std::make_shared<Provider>(n, &asked));
            }
        }
        auto render = std::make_shared<Counting>();
        o->addComponent(render);
        o->construct();  // links again with every component present
        render->refreshImageState();
        std::vector<std::string> got;
        // The rotation component is recognised by its type, so the expected lists do not depend on
        // its provider id.
        for (auto* p : render->stateProviders())
            got.push_back(dynamic_cast<RotateComponent*>(p) ? "RotateComponent" : p->stateTagProviderId());
        EXPECT_EQ(got, c.asked);
        // The first refresh finds no earlier tags, so it counts as a change.
        EXPECT_EQ(render->changes, 1);
        render->refreshImageState();  // nothing new
        EXPECT_EQ(render->changes, 1);
        // The flag forces a notification although the tags are the same.
        render->refreshImageState(true);
        EXPECT_EQ(render->changes, 2);
    }
}

TEST_F(SceneTest, PositionNotifiesItsObjectWithTheLiveVector) {
    PositionComponent alone;
    alone.setPosition(1, 2, 3);  // no owner: nobody told
    EXPECT_TRUE(alone.getPosition().equals({1, 2, 3}));

    auto o = EngineObject::create<Box>();
    auto* pos = o->lookup<PositionComponent>(PositionComponent::NAME);
    int moved = 0;
    o->addEventListener(PositionComponent::MOVE_EVENT, [&](platform::Event&) { ++moved; });
    pos->setPosition(1, 1, 1);
    pos->setPosition(1, 1, 1);  // also when nothing changes
    // Two calls, two events: listeners cannot take a move event as proof that the position
    // differs.
    EXPECT_EQ(moved, 2);
    pos->setSize(5, 6, 7);
    // Only two coordinates are given, so z becomes 0, and the size stays because the data does not
    // mention it.
    pos->loadObject(Json{{"position", {3, 4}}});
    EXPECT_TRUE(pos->getPosition().equals({3, 4, 0}));
    EXPECT_TRUE(pos->getSize().equals({5, 6, 7}));
    // Position x 3 plus width 5.
    EXPECT_EQ(pos->xEnd(), 8);
}

TEST_F(SceneTest, ASecondRenderComponentIsRefusedAndCleanUpClearsTheLink) {
    auto o = EngineObject::create<Box>();
    ASSERT_NE(o->renderComp(), nullptr);
    auto second = std::make_shared<RenderComponent>();
    // The box already has a render component, and registering another throws instead of replacing
    // it.
    EXPECT_THROW(second->registerWith(o.get()), std::exception);
    o->cleanUp();
    EXPECT_EQ(o->renderComp(), nullptr);
    EXPECT_TRUE(o->components().empty());
}
