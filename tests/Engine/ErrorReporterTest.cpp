/*
 * Checks what installing the engine's error reporter brings about: platform failures are recorded
 * in ErrorManager as well as written to stderr, and a run on the development store key is warned
 * about once. The handler and the store key are process-wide, so the fixture's destructor puts
 * both back for the next test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Managers/ErrorManager.h"
#include "platform/core/ErrorSink.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/time/Scheduler.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using engine::ErrorManager;
using platform::EncryptedLocalStore;

class ErrorReporterTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    ~ErrorReporterTest() override {
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
        EncryptedLocalStore::setKey("");
    }
};

TEST_F(ErrorReporterTest, PlatformFailuresReachTheEngineReporter) {
    ErrorManager::installPlatformReporter(qrxtest::wiringKey());
    // The exception is thrown inside a timer callback that advance(5) runs. It does not reach the
    // test; it arrives as a recorded error with its source, [timer], in front of the message.
    platform::Scheduler::current().setTimeout([] { throw std::runtime_error("timer broke"); }, 5);
    testing::internal::CaptureStderr();
    advance(5);
    const std::string err = testing::internal::GetCapturedStderr();
    const auto& errors = ErrorManager::getInstance().errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "[timer] timer broke");
    EXPECT_EQ(errors[0].type, ErrorManager::ERROR_UNKNOWN);
    EXPECT_NE(err.find("timer broke"), std::string::npos);  // still on stderr too
}

TEST_F(ErrorReporterTest, TheDevelopmentKeyIsWarnedAboutOnceAtStartUp) {
    unsetenv("QRX_ELS_KEY");
    setenv("QRX_ELS_DEVELOPMENT", "1", 1);
    testing::internal::CaptureStderr();
    ErrorManager::installPlatformReporter(qrxtest::wiringKey());
    ErrorManager::installPlatformReporter(qrxtest::wiringKey());
    std::string err = testing::internal::GetCapturedStderr();
    const std::string warning = "development key";
    ASSERT_NE(err.find(warning), std::string::npos);
    // Equal first and last positions mean the text occurs a single time, although the reporter was
    // installed twice.
    EXPECT_EQ(err.find(warning), err.rfind(warning));  // once

    // Starts again from fresh process state, so the silence below comes from the key that was set
    // and not from the warning having been given already.
    platform::ProcessState::resetAll();
    EncryptedLocalStore::setKey("a deployment key");
    testing::internal::CaptureStderr();
    ErrorManager::installPlatformReporter(qrxtest::wiringKey());
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(warning), std::string::npos);

    // A player's run (no developer switch) has its install key, nothing to warn of.
    unsetenv("QRX_ELS_DEVELOPMENT");
    EncryptedLocalStore::setKey("");
    platform::ProcessState::resetAll();
    testing::internal::CaptureStderr();
    ErrorManager::installPlatformReporter(qrxtest::wiringKey());
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(warning), std::string::npos);
    EXPECT_FALSE(EncryptedLocalStore::usingDevelopmentKey());
}
