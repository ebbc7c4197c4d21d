// The shipped "Guide" section against the reader's own action table.
#include <gtest/gtest.h>

#include <iterator>

#include "Engine/Managers/ErrorManager.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideActionReader.h"
#include "Game/Guide/GuideSequence.h"
#include "Game/Guide/GuideWiring.h"
#include "config/GameConfig.h"
#include "platform/core/ErrorSink.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

class ShippedScript : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    ShippedScript() {
        qrx::GameConfig::reset();
        qrx::GameConfig::setBoardColumnsForValidation(10);
        qrx::GuideWiring::wire();
    }
    ~ShippedScript() override { qrx::GameConfig::reset(); }
};

TEST_F(ShippedScript, TheConfigurationCheckUsesTheReadersTable) {
    struct Case {
        const char* what;
        const char* guide;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown type", R"(<Property name="A" trigger="TutorialStart"><action name="function"/></Property>)",
         "Unknown tutorial action: function"},
        {"a step without its element", R"(<Property name="A" trigger="TutorialStart"><action name="Lock"/></Property>)",
         "XML element named 'lock' not found"},
        {"the phone's own type",
         R"(<Property name="A" trigger="TutorialStart"><action name="TutorialSkip"/></Property>)", nullptr},
    };
    for (const auto& c : cases) {
        qrx::GameConfig::reset();
        platform::ErrorSink::setHandler([](const std::string&, const std::string&) {});
        qrx::GameConfig reader;
        (void)reader.loadConfigWithText(std::string("<Config><BasicConfig name=\"Guide\">") + c.guide +
                                        "</BasicConfig></Config>");
        platform::ErrorSink::setHandler({});
        bool found = false;
        for (const auto& f : qrx::GameConfig::getConfigFaults())
            if (f.element.find("action[1]") != std::string::npos)
                found = !c.message || f.message.find(c.message) != std::string::npos;
        EXPECT_EQ(found, c.message != nullptr) << c.what;
    }
}

TEST_F(ShippedScript, TheShippedScriptReadsCleanlyAndHasThePhoneRoad) {
    qrx::GameConfig reader;
    auto status =
        reader.loadConfigWithText(qrxtest::TempDir::read(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml"));
    ASSERT_TRUE(status.ok()) << status.error().message;
    for (const auto& f : qrx::GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;
    qrx::Guide_iOS_iPhone guide;
    for (const auto& e : engine::ErrorManager::getInstance().errors())
        if (e.message.find("utorial") != std::string::npos || e.message == "Missing game settings!")
            ADD_FAILURE() << e.message;
    // The skip sits on "TutorialStart"; both ways in lead to the guided round, which ends the tutorial.
    auto start = guide.sequence("TutorialStart");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->actions().size(), 2u);
    for (const char* t : {"MobileTutorial", "MobileTutorialSkipHome", "GuidedRound", "IntroFreeDrill"})
        EXPECT_TRUE(guide.sequence(t)) << t;
    // No step of any sequence was dropped.
    for (pugi::xml_node p : qrx::GameConfig::getGuideConfig().children("Property")) {
        const size_t steps =
            static_cast<size_t>(std::distance(p.children("action").begin(), p.children("action").end()));
        EXPECT_EQ(guide.sequence(p.attribute("name").as_string())->actions().size(), steps)
            << p.attribute("name").as_string();
    }
}

}  // namespace
