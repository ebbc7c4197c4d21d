/*
 * Exercises engine objects through their components: adding and refusing them, delivering events
 * and messages, saving and loading, reaching members by text path, and making objects by class
 * name. Bare starts without components of its own and is filled with Recorders, which write into a
 * log or list the test can compare as a whole. Box builds its own position, rotate and render
 * components, so it serves where real components must work together. Errors the engine reports are
 * read back from ErrorManager, which is how a test tells a quiet null from a reported one.
 */
#include "Engine/Managers/StatsManager.h"
#include "Engine/Scene/SceneFixture.h"

using namespace scenetest;
using engine::EngineObject;
using engine::FunctionReference;
using engine::PropertyReference;
using Json = nlohmann::ordered_json;

TEST_F(SceneTest, ADuplicateComponentNameIsReportedAndStillAdded) {
    auto o = EngineObject::create<Bare>();
    std::vector<std::string> log;
    auto first = std::make_shared<Recorder>("rec", &log), second = std::make_shared<Recorder>("rec", &log);
    EXPECT_TRUE(o->addComponent(first));
    EXPECT_TRUE(o->addComponent(second));
    EXPECT_EQ(errorMessages(), std::vector<std::string>{
                                   "A engine object component with name rec already exists on this engine object."});
    // The clash of names is only reported: both components stay in the list, but lookup by name
    // reaches the first one added.
    EXPECT_EQ(o->components().size(), 2u);
    EXPECT_EQ(o->lookupComponentByName("rec"), first.get());
    // The save record holds one entry, from the later one; loading hands it to both.
    first->saved = Json{{"n", 1}};
    second->saved = Json{{"n", 2}};
    const Json rec = o->getSaveObject();
    EXPECT_EQ(rec["components"], (Json{{"rec", {{"n", 2}}}}));
    o->loadObject(rec);
    // Recorder appends on every loadObject call, so a size of one also rules out the record being
    // handed to the same component twice.
    EXPECT_EQ(first->loaded.size(), 1u);
    EXPECT_EQ(second->loaded.size(), 1u);
    // A component that already has an owner is refused and stays with it.
    auto other = EngineObject::create<Bare>();
    EXPECT_FALSE(other->addComponent(first));
    EXPECT_EQ(first->owner(), o.get());
}

TEST_F(SceneTest, ListenersRunLastToFirstOverTheListAsItStoodAtTheStart) {
    auto o = EngineObject::create<Bare>();
    std::vector<std::string> order;
    // Only the addresses of these ints matter. They are the keys by which listeners are removed
    // again; the values play no part.
    int keyA = 0, keyB = 0, keyC = 0;
    o->addEventListener(
        "ping", [&](platform::Event&) { order.push_back("a"); }, &keyA);
    o->addEventListener(
        "ping",
        [&](platform::Event&) {
            order.push_back("b");
            // The lambda goes on using its captured references after this removal, so dispatch has
            // to keep the callable alive until it returns.
            o->removeEventListener("ping", &keyB);  // removes itself
            o->addEventListener(
                "ping", [&](platform::Event&) { order.push_back("late"); }, &keyC);
        },
        &keyB);
    platform::Event e("ping");
    // The walk covers the list as it was, a then b, from the end: b runs, takes itself out and
    // adds late, which must wait for the next dispatch, and then a runs.
    EXPECT_TRUE(o->dispatchEvent(e));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    order.clear();
    // The list is now a, late, so walking it from the end gives late and then a.
    EXPECT_TRUE(o->dispatchEvent(e));
    EXPECT_EQ(order, (std::vector<std::string>{"late", "a"}));
    o->removeEventListener("ping", &keyA);
    o->removeEventListener("ping", &keyC);
    order.clear();
    EXPECT_TRUE(o->dispatchEvent(e));  // a list that was made answers true when empty
    EXPECT_TRUE(order.empty());
    platform::Event never("never");
    EXPECT_FALSE(o->dispatchEvent(never));
    // This still answers true after the last listener has gone, so it does not tell whether
    // anybody would hear the event.
    EXPECT_TRUE(o->hasEventListener("ping"));
}

TEST_F(SceneTest, BroadcastReachesEveryComponentInOrderTheSenderIncluded) {
    auto o = EngineObject::create<Bare>();
    std::vector<std::string> log;
    auto a = std::make_shared<Recorder>("a", &log), b = std::make_shared<Recorder>("b", &log);
    o->addComponent(a);
    o->addComponent(b);
    // b is sender and receiver at once; its entry shows the sender is not skipped, and a coming
    // first shows that delivery follows the order of adding.
    o->broadcastMsg(b.get(), "hello");
    EXPECT_EQ(log, (std::vector<std::string>{"a:hello", "b:hello"}));
}

TEST_F(SceneTest, SaveAndLoadRoundTripPositionAndFacing) {
    auto a = EngineObject::create<Box>();
    a->setId(42);
    a->lookup<engine::PositionComponent>("PositionComponent")->setPosition(3, 4, 5);
    a->lookup<engine::RotateComponent>("RotateComponent")->rotate(3);
    const Json rec = a->getSaveObject();
    EXPECT_EQ(rec["className"], "Box");
    EXPECT_EQ(rec["components"],
              (Json{{"PositionComponent", {{"position", {3.0, 4.0, 5.0}}}}, {"RotateComponent", {{"direction", 3}}}}));
    auto b = EngineObject::create<Box>();
    // Going through text checks that the record survives being written out and parsed, not just
    // being handed over in memory. b is never moved or turned by the test, so what it shows below
    // comes from the record.
    b->loadObject(Json::parse(rec.dump()));
    EXPECT_EQ(b->getId(), 42);
    EXPECT_TRUE(b->lookup<engine::PositionComponent>("PositionComponent")->getPosition().equals({3, 4, 5}));
    EXPECT_EQ(b->lookup<engine::RotateComponent>("RotateComponent")->directionId(), "se");
    // The render component heard the facing through "stateChanged".
    EXPECT_EQ(b->renderComp()->stateTags(), (Json{{"dir", "se"}}));
}

TEST_F(SceneTest, TextPathsReachOnlyTheMembersAClassLists) {
    auto o = EngineObject::create<Box>();
    o->setProperty(PropertyReference("PositionComponent.x"), 7);
    EXPECT_EQ(o->getProperty(PropertyReference("PositionComponent.x")), 7);
    // y was never set, yet it resolves, so its stored 0 wins over the default of 99. The default
    // is for paths that lead nowhere, as in the loop below.
    EXPECT_EQ(o->getProperty(PropertyReference("PositionComponent.y"), 99), 0);  // 0 is a real answer
    // Not in any table: internals, hooks and the base's operations.
    for (const char* path :
         {"PositionComponent.m_position", "PositionComponent.loadObject", "RotateComponent.m_direction",
          "RotateComponent.unregister", "Nothing.x", "PositionComponent", "renderComponent.owner"})
        EXPECT_EQ(o->getProperty(PropertyReference(path), "none"), "none") << path;
    // "direction" can be read, not written.
    o->setProperty(PropertyReference("RotateComponent.direction"), 5);
    // The write of 5 is dropped and the box keeps its starting direction, 0.
    EXPECT_EQ(o->getProperty(PropertyReference("RotateComponent.direction")), 0);
    EXPECT_EQ(o->callFunction(FunctionReference("PositionComponent.loadObject"), {Json{{"position", {9, 9}}}}),
              nullptr);
    // Null alone would not prove that the call was refused; x still being 7, and not the 9 of the
    // passed record, does.
    EXPECT_EQ(o->lookup<engine::PositionComponent>("PositionComponent")->x(), 7);
    // A listed function runs with its arguments; a path of three pieces uses the second.
    o->callFunction(FunctionReference("PositionComponent.setPosition2D.extra"), {1, 2});
    // setPosition2D got 1 and 2 and leaves z at 0. The third piece of the path, extra, has no
    // effect.
    EXPECT_EQ(o->callFunction(FunctionReference("PositionComponent.getPosition")), (Json{1.0, 2.0, 0.0}));
    // An error inside a function answers null.
    EXPECT_EQ(o->callFunction(FunctionReference("PositionComponent.setPosition"), {}), nullptr);
    // The two misses differ. An unknown function on a component that exists gives an empty
    // function, which the caller must test before calling; a missing component gives a callable
    // that answers null.
    EXPECT_EQ(o->getFunc("PositionComponent", "nothing"), nullptr);
    EXPECT_EQ(o->getFunc("Missing", "x")({}), nullptr);  // the stand-by function
}

TEST_F(SceneTest, IdsTypesAndTheClassFactory) {
    auto o = EngineObject::create<Bare>();
    EXPECT_FALSE(o->hasValidId());
    // Asked twice on purpose: each question to an object without an id adds one error row to the
    // statistics, hence the two rows counted below.
    EXPECT_FALSE(o->hasValidId());
    o->setId(3);
    EXPECT_TRUE(o->hasValidId());
    size_t counted = 0;
    for (const auto& r : engine::StatsManager::getInstance().rows())
        if (r.counter == "errors" && r.kingdom == "has_valid_id_is_zero") ++counted;
    EXPECT_EQ(counted, 2u);
    // The answers fit a bit test against 1: the masks 1 and 3 contain that bit, while 0 and 2 do
    // not.
    EXPECT_FALSE(o->checkObjectType(0));
    EXPECT_TRUE(o->checkObjectType(1));
    EXPECT_TRUE(o->checkObjectType(3));
    EXPECT_FALSE(o->checkObjectType(2));

    EngineObject::registerClass("Box", [](const std::string&) { return EngineObject::create<Box>(); });
    const std::string item = "crate";
    EXPECT_NE(EngineObject::getInstance("Box", &item), nullptr);
    // A null item gives null without a report, as the empty error list on the next line shows. An
    // unknown class name gives null as well, but is reported with type 6.
    EXPECT_EQ(EngineObject::getInstance("Box", nullptr), nullptr);
    EXPECT_TRUE(errorMessages().empty());
    EXPECT_EQ(EngineObject::getInstance("Nope", &item), nullptr);
    ASSERT_EQ(engine::ErrorManager::getInstance().errors().size(), 1u);
    EXPECT_EQ(engine::ErrorManager::getInstance().errors()[0].message, "Type is not found Nope");
    EXPECT_EQ(engine::ErrorManager::getInstance().errors()[0].type, 6);
    // The registration was made on the class and not on an object, so it is taken back here by
    // name.
    EngineObject::unregisterClass("Box");
}
