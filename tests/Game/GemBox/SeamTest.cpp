// The board's three seams share one installer: a default made on first use
// and kept, the last install wins, a process reset brings the default back.
#include <gtest/gtest.h>

#include <memory>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "platform/core/Seam.h"
#include "support/TestWiring.h"

namespace {

template <class T>
class SeamTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ProcessState::resetAll(); }
};
using Seams = ::testing::Types<qrx::BoardServices, qrx::RoundServices, qrx::ExtraTimeOffers>;
TYPED_TEST_SUITE(SeamTest, Seams);

TYPED_TEST(SeamTest, DefaultIsKeptLastInstallWinsAndResetRestoresTheDefault) {
    struct Recorder : TypeParam {};
    platform::ProcessState::resetAll();
    TypeParam* first = &TypeParam::get();
    EXPECT_EQ(&TypeParam::get(), first);
    EXPECT_EQ(dynamic_cast<Recorder*>(first), nullptr);

    auto a = std::make_shared<Recorder>(), b = std::make_shared<Recorder>();
    TypeParam::install(qrxtest::wiringKey(), a);
    EXPECT_EQ(&TypeParam::get(), a.get());
    TypeParam::install(qrxtest::wiringKey(), b);
    EXPECT_EQ(&TypeParam::get(), b.get());
    EXPECT_EQ(a.use_count(), 1);

    platform::ProcessState::resetAll();
    EXPECT_EQ(b.use_count(), 1);
    EXPECT_EQ(dynamic_cast<Recorder*>(&TypeParam::get()), nullptr);
}

}  // namespace
