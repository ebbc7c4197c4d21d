/*
 * Exercises the engine's static logging calls together with the error reporter. The fixture
 * switches verbose logging on and points the debug output at a vector, so a test sets a threshold,
 * logs, and compares the captured lines. Errors do not arrive in that vector; they are read back
 * from the ErrorManager singleton. The switches in Config, the registered secrets and the error
 * list are process-wide state, and the exact counts below hold only if a test starts with an empty
 * error list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "support/ProcessReset.h"

using engine::Config;
using engine::ErrorManager;
using engine::GlobalEngine;

namespace {
// Neither this method nor the free function below passes a section, so the logger has to take it
// from the call site: a member function yields its class name, a free function its own name.
struct Probe {
    static void fromMethod() { GlobalEngine::log(std::nullopt, "hello"); }
};
void freeFunction() { GlobalEngine::log(std::nullopt, "free"); }
}  // namespace

class LoggingTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    std::vector<std::string> lines;
    void SetUp() override {
        Config::verboseLogging = true;
        // The sink captures the fixture by pointer, so it may be called only while this fixture
        // object is alive.
        GlobalEngine::setDebugOutput([this](const std::string& l) { lines.push_back(l); });
    }
    // The text after "hh:mm:ss ".
    std::string body(size_t i) const { return lines.at(i).substr(9); }
};

TEST_F(LoggingTest, MasterSwitchOffLogsNothingNotEvenErrors) {
    Config::verboseLogging = false;
    // With the threshold wide open, the silence can come from the master switch alone.
    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_ALL;
    GlobalEngine::log("A", "x");
    GlobalEngine::error("A", "boom");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(ErrorManager::getInstance().errors().empty());
}

TEST_F(LoggingTest, ThresholdsBySectionAndLevel) {
    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_WARNING;  // "Model" stays at LEVEL_ALL
    GlobalEngine::info("Model", "model info");
    GlobalEngine::info("Other", "other info");
    GlobalEngine::warning("Other", "careful");
    GlobalEngine::error("Other", "boom");
    // Of the four calls two arrive here: "Other" info lies below the warning threshold, and the
    // error takes the other route.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(body(0), "Model: model info");
    EXPECT_EQ(body(1), "Other: **WARNING** careful");
    // The error goes to the error reporter only, with its caller's trace.
    ASSERT_EQ(ErrorManager::getInstance().errors().size(), 1u);
    const auto& rec = ErrorManager::getInstance().errors()[0];
    EXPECT_NE(rec.message.find("Other: **ERROR** boom\r\n"), std::string::npos);
    EXPECT_EQ(rec.type, 1);
    EXPECT_NE(rec.fields["trace"].get<std::string>().find("LoggingTest"), std::string::npos);

    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_NONE;
    GlobalEngine::warning("Other", "silent");
    // A section's own level wins over the default: LEVEL_NONE has just swallowed a warning, yet
    // info from the same section now passes.
    GlobalEngine::addTraceLevel("Other", GlobalEngine::LEVEL_INFO);
    GlobalEngine::info("Other", "now shown");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(body(2), "Other: now shown");
}

TEST_F(LoggingTest, SectionFromCallerAndEmptySectionKept) {
    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_INFO;
    Probe::fromMethod();
    freeFunction();
    // An empty string counts as a given section, unlike nullopt, so no caller name replaces it.
    GlobalEngine::log("", "empty");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(body(0), "Probe: hello");
    EXPECT_EQ(body(1), "freeFunction: free");
    EXPECT_EQ(body(2), ": empty");
}

TEST_F(LoggingTest, MsgJoinsValuesAndAssertReports) {
    Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_INFO;
    GlobalEngine::msg({1, "a", true, std::nullopt, 0.07});
    ASSERT_EQ(lines.size(), 1u);
    // The missing value becomes empty text between two separators, hence the two spaces before
    // 0.07. The search starts at the colon, which leaves the section name open.
    EXPECT_NE(lines[0].find(": 1 a true  0.07"), std::string::npos) << lines[0];
    GlobalEngine::assert_(true, "fine");
    GlobalEngine::assert_(false, "bad thing");
    ASSERT_EQ(ErrorManager::getInstance().errors().size(), 1u);
    EXPECT_NE(ErrorManager::getInstance().errors()[0].message.find("Assert: **ERROR** ASSERTION FAILED - bad thing"),
              std::string::npos);
}

TEST_F(LoggingTest, ShortTimeHasTwoDigitFields) {
    std::tm t{};
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(GlobalEngine::dateToShortTime(t), "09:05:03");
}

TEST_F(LoggingTest, ExternalCallsFailWithoutBridge) {
    auto r = GlobalEngine::callExternal("getExperiments");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "No external calls supported.");
    // The call returns no value and also files an error, which is why the newest record is checked
    // next.
    EXPECT_FALSE(GlobalEngine::quickLocalize("k", "b").has_value());
    EXPECT_EQ(ErrorManager::getInstance().errors().back().message,
              "GlobalEngine.quickLocalize() has been deprecated. Please use QLoc classes instead.");
}

TEST_F(LoggingTest, ErrorReporterKeepsNoSecret) {
    GlobalEngine::registerSecret("s3cr3t-hash");
    ErrorManager::addError("login failed for s3cr3t-hash", ErrorManager::ERROR_UNKNOWN,
                           {{"trace", "at auth(s3cr3t-hash)"}, {"count", 2}});
    // This is a reference to the live list, so errors.back() further down sees the record added
    // later.
    const auto& errors = ErrorManager::getInstance().errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "login failed for [secret]");
    EXPECT_EQ(errors[0].fields["trace"], "at auth([secret])");
    EXPECT_EQ(errors[0].fields["count"], 2);

    // Nested anywhere in the fields, as a name or as a number, it is masked too.
    GlobalEngine::registerSecret("20000042");
    ErrorManager::addError("reply refused", ErrorManager::ERROR_UNKNOWN,
                           {{"reply", {{"data", {{"token", "s3cr3t-hash"}, {"ids", {1, 20000042}}}}}},
                            {"s3cr3t-hash", true},
                            {"list", {"x", {{"k", "user s3cr3t-hash"}}}}});
    // Dumping the whole tree to text lets one search cover keys and values at any depth.
    const std::string record = errors.back().fields.dump();
    EXPECT_EQ(record.find("s3cr3t-hash"), std::string::npos) << record;
    EXPECT_EQ(record.find("20000042"), std::string::npos) << record;
    // Masking turns the number into a string, while its neighbour 1 keeps its type.
    EXPECT_EQ(errors.back().fields["reply"]["data"]["ids"], (ErrorManager::Json{1, "[secret]"}));
    EXPECT_EQ(errors.back().fields["list"][1]["k"], "user [secret]");
}

// A short credential (a test server's key, a hand-set hash) is masked where
// it stands alone; inside a longer word it is ordinary text.
TEST_F(LoggingTest, ShortSecretsAreMaskedWhereTheyStandAlone) {
    GlobalEngine::registerSecret("k3y");
    EXPECT_EQ(GlobalEngine::maskSecrets("key=k3y&x=1 (k3y) k3y"), "key=[secret]&x=1 ([secret]) [secret]");
    // A letter or digit touching either end is enough to leave the text alone.
    EXPECT_EQ(GlobalEngine::maskSecrets("ak3yb k3y9"), "ak3yb k3y9");
    GlobalEngine::registerSecret("secret");  // inside its own mask: no endless replacing
    EXPECT_EQ(GlobalEngine::maskSecrets("a secret"), "a [secret]");
}
