// The paid ad removal on a real player, bought through the store when cash
// is short, and its device record across runs.
#include <gtest/gtest.h>

#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/RemoveAdManager.h"
#include "Game/Player/PlayerFixture.h"
#include "StoreFixture.h"
#include "corvane/client/LocalFiles.h"
#include "platform/io/Amf3.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"

using qrx::RemoveAdManager;
using storetest::json;

namespace {

struct AdRemovalTest : playertest::PlayerFixture {
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    storetest::StoreBoot run{svc, dir.path()};
    void start() {
        startUp(json{{"corvane", "1"}, {"app_url", svc.url()}});
        run.attach({}, {{"dialogButton", 0}});
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, run.side);
        ASSERT_TRUE(qrx::NativeServices::startKit());
        qrx::BuySuitableProductManager::getInstance();
        ASSERT_TRUE(run.start());
        RemoveAdManager::checkAdRemove() = [this] { ++checks; };
        qrx::wireDialogSource(qrxtest::wiringKey());
    }
    /// The manager as a new run makes it, from the device record.
    RemoveAdManager& restarted() {
        RemoveAdManager::resetInstance();
        return RemoveAdManager::getInstance();
    }
    int checks = 0;
};

}  // namespace

TEST_F(AdRemovalTest, ShortOfCashTheRestIsBoughtThenTheRemovalIsPaidOnce) {
    start();
    record().setKeyValue("cash", 4);
    int done = 0;
    RemoveAdManager::getInstance().removeAd([&] { ++done; });
    // 6 missing: the pack of 12 arrives, then 10 are taken.
    ASSERT_TRUE(run.pump([&] { return done > 0; }, 800));
    EXPECT_DOUBLE_EQ(player().cash(), 4 + 12 - 10);
    EXPECT_EQ(run.events.back().productId, "quarrix.cash.small");
    EXPECT_TRUE(RemoveAdManager::getInstance().isPaid());
    EXPECT_TRUE(RemoveAdManager::readRecord().paid);
    EXPECT_TRUE(player().getOption(RemoveAdManager::PAID_OPTION));
    EXPECT_EQ(checks, 1);
    // A second removal is refused: no cash taken, no second record.
    record().setKeyValue("cash", 50);
    RemoveAdManager::getInstance().removeAd([&] { ++done; });
    run.settle();
    EXPECT_DOUBLE_EQ(player().cash(), 50);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(checks, 1);
    // The next run, even for a player without the option, has no ads.
    player().setOption(RemoveAdManager::PAID_OPTION, false);
    EXPECT_TRUE(restarted().isPaid());
    EXPECT_TRUE(RemoveAdManager::removed());
}

TEST_F(AdRemovalTest, TheClosedAdsAreCountedAcrossRuns) {
    start();
    for (int i = 0; i < 7; ++i) RemoveAdManager::getInstance().onFullScreenAdClosed();
    EXPECT_EQ(restarted().adTimes(), 7);
    EXPECT_FALSE(RemoveAdManager::getInstance().isPaid());
    // Once paid, closes count no more.
    RemoveAdManager::writeRecord({7, true});
    restarted().onFullScreenAdClosed();
    EXPECT_EQ(RemoveAdManager::readRecord().times, 7);
}

TEST_F(AdRemovalTest, TheDeviceRecordRoundTripsAndADamagedOneReadsZeroAndFalse) {
    ASSERT_TRUE(RemoveAdManager::writeRecord({12, true}));
    EXPECT_EQ(RemoveAdManager::readRecord().times, 12);
    EXPECT_TRUE(RemoveAdManager::readRecord().paid);
    corvane::LocalFiles files;
    const std::vector<platform::AmfValue> damaged = {
        platform::AmfValue::byteArray({0x0a, 0x0b, 0x01, 0x0b}),  // an object cut short
        platform::AmfValue::string("times=3"),
        platform::AmfValue::byteArray(platform::Amf3::encode(platform::AmfValue::object(
            {{"times", platform::AmfValue::string("3")}, {"paid", platform::AmfValue::integer(1)}}))),
    };
    for (const auto& v : damaged) {
        ASSERT_TRUE(files.setPersistentFileValue(RemoveAdManager::RECORD, v));
        EXPECT_EQ(RemoveAdManager::readRecord().times, 0);
        EXPECT_FALSE(RemoveAdManager::readRecord().paid);
    }
    // Beside the user's folder: a sign-out's clearing of it keeps the record.
    ASSERT_TRUE(RemoveAdManager::writeRecord({1, true}));
    files.clearData();
    EXPECT_TRUE(RemoveAdManager::readRecord().paid);
}
