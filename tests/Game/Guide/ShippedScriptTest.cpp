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
#include "support/DialogScreen.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace {

// The process-wide state these tests touch is handled in two places: the ProcessReset base, built
// before this constructor body runs, and the configuration reset at both ends of each test. The
// static helpers take all they need from that shared state or from their arguments.
class ShippedScript : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // The configuration is static and outlives a single reader, so it is reset before the board
    // width is set and the wiring is put in.
    ShippedScript() {
        qrx::GameConfig::reset();
        qrx::GameConfig::setBoardColumnsForValidation(10);
        qrx::GuideWiring::wire(qrxtest::wiringKey());
    }
    ~ShippedScript() override { qrx::GameConfig::reset(); }
    /// The shipped configuration, which must read without faults.
    static void loadShipped() {
        // The reader is a local, yet the tests ask for the sections and faults after it is gone:
        // both are reached through static calls.
        qrx::GameConfig reader;
        auto status =
            reader.loadConfigWithText(qrxtest::TempDir::read(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml"));
        // A fatal check leaves just this helper; the calling test runs on to its own checks.
        ASSERT_TRUE(status.ok()) << status.error().message;
        // Faults are kept apart from the status, so a load can return ok and still have some. Each
        // becomes a failure of its own, so one run lists them all.
        for (const auto& f : qrx::GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;
    }
    /// The director read its script without a tutorial error.
    static void expectNoScriptErrors() {
        // Searching for "utorial" matches both "Tutorial" and "tutorial" without folding case.
        // Apart from the missing settings message, other errors are ignored here.
        for (const auto& e : engine::ErrorManager::getInstance().errors())
            if (e.message.find("utorial") != std::string::npos || e.message == "Missing game settings!")
                ADD_FAILURE() << e.message;
    }
    /// Every step of each sequence of `script` made it into `guide`.
    static void expectEveryStepRead(const qrx::Guide& guide, pugi::xml_node script) {
        for (pugi::xml_node p : script.children("Property")) {
            auto seq = guide.sequence(p.attribute("name").as_string());
            ASSERT_TRUE(seq) << p.attribute("name").as_string();
            // Only direct children called "action" are counted. If a property has three and the
            // director kept two, the sizes are 2 and 3 and the property's name is printed.
            EXPECT_EQ(seq->actions().size(),
                      static_cast<size_t>(std::distance(p.children("action").begin(), p.children("action").end())))
                << p.attribute("name").as_string();
        }
    }
};

// Each case loads a tiny configuration with a single action and looks for a fault reported at that
// action.
TEST_F(ShippedScript, TheConfigurationCheckUsesTheReadersTable) {
    struct Case {
        const char* what;
        const char* section;
        const char* guide;
        // Null means that the action must give no fault at all.
        const char* message;
    };
    // TutorialSkip stands under both sections on purpose: "Guide" accepts it and "WebGuide"
    // rejects it, which shows that the two are checked against different tables.
    const Case cases[] = {
        {"an unknown type", "Guide",
         R"(<Property name="A" trigger="TutorialStart"><action name="function"/></Property>)",
         "Unknown tutorial action: function"},
        {"a step without its element", "Guide",
         R"(<Property name="A" trigger="TutorialStart"><action name="Lock"/></Property>)",
         "XML element named 'lock' not found"},
        {"the phone's own type", "Guide",
         R"(<Property name="A" trigger="TutorialStart"><action name="TutorialSkip"/></Property>)", nullptr},
        {"the phone's own type in the browser's script", "WebGuide",
         R"(<Property name="A" trigger="TutorialStart"><action name="TutorialSkip"/></Property>)",
         "Unknown tutorial action: TutorialSkip"},
        {"a browser step without its element", "WebGuide",
         R"(<Property name="A" trigger="TutorialStart"><action name="DisplayDialog"/></Property>)",
         "XML element named 'dialog' not found"},
    };
    for (const auto& c : cases) {
        qrx::GameConfig::reset();
        // The expected faults are swallowed by an empty handler during the load; passing nullptr
        // afterwards takes it out again.
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), [](const std::string&, const std::string&) {});
        qrx::GameConfig reader;
        (void)reader.loadConfigWithText(std::string("<Config><BasicConfig name=\"") + c.section + "\">" + c.guide +
                                        "</BasicConfig></Config>");
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
        bool found = false;
        // rfind with position 0 is a starts-with test. For the section "Guide", an element path
        // starting "WebGuide/" does not match, although it contains "Guide/".
        for (const auto& f : qrx::GameConfig::getConfigFaults())
            if (f.element.rfind(std::string(c.section) + "/", 0) == 0 &&
                f.element.find("action[1]") != std::string::npos)
                found = !c.message || f.message.find(c.message) != std::string::npos;
        EXPECT_EQ(found, c.message != nullptr) << c.what;
    }
}

TEST_F(ShippedScript, TheShippedScriptReadsCleanlyAndHasThePhoneRoad) {
    loadShipped();
    // The director is built after the load because it is handed no script and takes it from the
    // configuration.
    qrx::Guide_iOS_iPhone guide;
    expectNoScriptErrors();
    // The skip sits on "TutorialStart"; both ways in lead to the guided round, which ends the tutorial.
    auto start = guide.sequence("TutorialStart");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->actions().size(), 2u);
    for (const char* t : {"MobileTutorial", "MobileTutorialSkipHome", "GuidedRound", "IntroFreeDrill"})
        EXPECT_TRUE(guide.sequence(t)) << t;
    // No step of any sequence was dropped.
    expectEveryStepRead(guide, qrx::GameConfig::getGuideConfig());
}

TEST_F(ShippedScript, TheShippedBrowserScriptReadsWholeIntoTheBaseDirector) {
    loadShipped();
    qrx::Guide guide;
    expectNoScriptErrors();
    // One sequence on the play scene's trigger, every step read, ending in the tutorial's end.
    pugi::xml_node script = qrx::GameConfig::getWebGuideConfig();
    // Without this check an empty section would pass unnoticed, as the loop over its properties
    // would run zero times.
    ASSERT_TRUE(script.child("Property"));
    expectEveryStepRead(guide, script);
    EXPECT_STREQ(script.child("Property").attribute("trigger").as_string(), "TutorialStart");
    // The lessons' texts are shipped.
    auto english = qrxtest::installEnglish();
    ASSERT_TRUE(english);
    // A leading // searches from the root of the document that holds the node, not just below it.
    // Dialogs without a text attribute are left out.
    for (auto x : script.select_nodes("//dialog[@text]")) {
        const std::string key = x.node().attribute("text").as_string();
        EXPECT_TRUE(english->exists("Dialogs", key)) << key;
    }
    // A missing node or attribute reads as an empty string in pugixml, so a script without its
    // last step fails the comparison instead of crashing.
    EXPECT_STREQ(script.child("Property").last_child().attribute("name").as_string(), "TutorialEnd");
}

}  // namespace
