/*
 * Checks how experiment records turn into variant numbers, how the host page's answer comes in
 * through GlobalEngine's handler, and how ServiceLocator files services under an interface type. A
 * variant lookup gives 0 when there is no host page, no manager or no usable value, so callers
 * need no separate check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/Managers/ServiceLocator.h"
#include "support/ProcessReset.h"

using engine::ExperimentManager;
using engine::GlobalEngine;
using Json = nlohmann::ordered_json;

class ExperimentManagerTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(ExperimentManagerTest, PhoneHasNoExperimentsEveryVariantZero) {
    ExperimentManager m;
    m.init();  // no host page
    EXPECT_TRUE(m.experiments().empty());
    EXPECT_EQ(m.getVariant("qx_ftue_v1"), 0);
    EXPECT_EQ(m.getExperiment("qx_ftue_v1"), nullptr);
    EXPECT_EQ(ExperimentManager::currentVariant("qx_ftue_v1"), 0);  // no manager yet
}

TEST_F(ExperimentManagerTest, LoadingRecords) {
    struct Case {
        Json variant;
        int expect;
    };
    // Numbers and numeric strings convert, and fractions are cut toward zero: 2.9 gives 2 and -2.9
    // gives -2. Other text, null and booleans give 0, so true does not count as 1.
    const Case cases[] = {{2, 2}, {"2", 2}, {2.9, 2}, {-2.9, -2}, {"abc", 0}, {"", 0}, {nullptr, 0}, {true, 0}};
    for (const auto& c : cases) {
        ExperimentManager m;
        m.initWithArray(Json::array({Json{{"name", "e"}, {"variant", c.variant}}}));
        EXPECT_EQ(m.getVariant("e"), c.expect) << c.variant.dump();
    }
    ExperimentManager m;
    m.initWithArray(Json::array({Json{{"name", "e"}, {"variant", 1}}, Json{{"name", "e"}, {"variant", 3}}}));
    EXPECT_EQ(m.getVariant("e"), 3);                       // the later record wins
    // A refused load does not clear what an earlier one stored, so the variant is still 3
    // afterwards.
    m.initWithArray(Json{{"name", "e"}, {"variant", 4}});  // not a list: nothing
    EXPECT_EQ(m.getVariant("e"), 3);
}

TEST_F(ExperimentManagerTest, HostPageAnswerThroughHandler) {
    // Plays the host page: init() calls it by name and loads the array it returns. The manager
    // must be in GlobalEngine before currentVariant is asked, because that static call reads it
    // from there.
    GlobalEngine::externalCallHandler = [](const std::string& name) {
        EXPECT_EQ(name, "getExperiments");
        return Json::array({Json{{"name", "qx_vorshmode_v1"}, {"variant", "3"}}});
    };
    GlobalEngine::experimentManager = std::make_shared<ExperimentManager>();
    GlobalEngine::experimentManager->init();
    EXPECT_EQ(ExperimentManager::currentVariant("qx_vorshmode_v1"), 3);
}

namespace {
struct IStorage {
    virtual ~IStorage() = default;
};
struct Storage : IStorage {};
// Polymorphic but unrelated to IStorage, so the checked registration has a type it must turn down
// at run time.
struct NotStorage {
    virtual ~NotStorage() = default;
};
}  // namespace

TEST_F(ExperimentManagerTest, ServiceLocatorRegistersByInterface) {
    auto& loc = engine::ServiceLocator::getInstance();
    auto a = std::make_shared<Storage>(), b = std::make_shared<Storage>();
    EXPECT_EQ(loc.getService<IStorage>(), nullptr);
    loc.setService<IStorage>(a);
    // Registering again under the same interface replaces the first service, which is why the list
    // below holds one entry.
    loc.setService<IStorage>(b);
    EXPECT_EQ(loc.getService<IStorage>(), b);
    loc.setServiceChecked<IStorage>(std::make_shared<NotStorage>());  // wrong type: reported, not stored
    EXPECT_EQ(loc.getService<IStorage>(), b);
    EXPECT_EQ(loc.getServiceList().size(), 1u);
    // The locator above was a stand-in: the first real install still wins, a second one does not.
    EXPECT_TRUE(engine::ServiceLocator::setInstance(std::make_unique<engine::ServiceLocator>()));
    EXPECT_FALSE(engine::ServiceLocator::setInstance(std::make_unique<engine::ServiceLocator>()));
}
