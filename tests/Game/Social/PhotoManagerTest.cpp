// Friends' photos against the loopback picture service: one download per
// uid, the attempts over the picture types, and what is never stored.
#include "Engine/Config.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/PhotoManager.h"
#include "Game/Utils/FacebookPhotoLoader.h"
#include "SocialFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "support/NetworkWait.h"
#include "support/SocialTestService.h"

using qrx::FacebookPhotoLoader;
using qrx::PhotoManager;
using qrxtest::SocialTestService;

namespace {

// The base constructor has already started the app when this constructor runs, so the local
// database is there to take the friends' rows. The picture address can be read only once svc is
// constructed.
struct PhotoTest : qrxtest::SocialFixture {
    PhotoTest() : svc(options()) {
        engine::Config::PICTURE_SERVICE_URL = svc.pictureUrl();
        auto& db = engine::LocalDataManager::getInstance();
        // A photo is asked for by the first number and downloaded under the second, which is why
        // waitFor takes both.
        db.receiveFacebookUserInfo("10000105", "100105", "Fay");
        db.receiveFacebookUserInfo("10000106", "100106", "Gus");
    }
    static SocialTestService::Options options() {
        SocialTestService::Options o;
        o.appConstant = qrx::BaseMobileRequest::appConstant();
        o.withDataService = false;
        return o;
    }
    std::vector<std::string> pictureQueries(const std::string& uid) {
        std::vector<std::string> out;
        // The closing slash ends the uid, so a longer uid that begins with the same digits is not
        // counted.
        for (const auto& r : svc.requests("/graph/" + uid + "/")) out.push_back(r.query);
        return out;
    }
    /// Asks until the loader of `uid` is done (or a photo came).
    std::shared_ptr<platform::BitmapData> waitFor(const std::string& qid, const std::string& uid) {
        auto& pm = PhotoManager::getInstance();
        std::shared_ptr<platform::BitmapData> got;
        qrxtest::pumpNetworkUntil(
            [&] {
                // Each poll repeats the request. When no loader exists yet this call also starts
                // the download, so a test may call waitFor without asking first.
                got = pm.getPhotoData(qid);
                auto l = pm.loaderOf(uid);
                // A finished loader without a photo ends the wait early. The null check covers a
                // uid that has no loader yet.
                return got || (l && l->done());
            },
            2000);
        // Null means either that the attempts failed or that the limit ran out; callers that care
        // look at the recorded queries.
        return got;
    }
    SocialTestService svc;
};

}  // namespace

TEST_F(PhotoTest, ManyCallersOneDownloadAndThePhotoIsStoredForItsId) {
    auto& pm = PhotoManager::getInstance();
    EXPECT_EQ(pm.getPhotoData("10000105"), nullptr);
    EXPECT_EQ(pm.getPhotoData("10000105"), nullptr);
    auto photo = waitFor("10000105", "100105");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 50);
    EXPECT_EQ(pictureQueries("100105"), (std::vector<std::string>{"type=normal"}));
    // Stored: the next callers get it without asking the service again.
    EXPECT_EQ(pm.getPhotoData("10000105"), photo);
    // Each call makes a display object of its own, while both share the one stored bitmap data.
    auto a = pm.getPhotoByQid("10000105"), b = pm.getPhotoByQid("10000105");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_EQ(svc.requests("/graph/").size(), 1u);
    // A friend without a stored row: nothing asked.
    EXPECT_EQ(pm.getPhotoData("99999999"), nullptr);
    EXPECT_EQ(svc.requests("/graph/").size(), 1u);
}

TEST_F(PhotoTest, StreamErrorsWalkTheTypesThenTheBareAddressSevenAttemptsAtMost) {
    // The count of 100 is well above the seven attempts, so the walk cannot end in a good picture.
    svc.inject("picture", SocialTestService::Fault::Missing, 100);
    EXPECT_EQ(waitFor("10000106", "100106"), nullptr);
    EXPECT_EQ(pictureQueries("100106"), (std::vector<std::string>{"type=normal", "type=square", "type=small",
                                                                  "type=large", "type=thumbnail", "type=album", ""}));
    // Given up for this run: no new download.
    PhotoManager::getInstance().getPhotoData("10000106");
    EXPECT_EQ(svc.requests("/graph/").size(), 7u);
}

TEST_F(PhotoTest, PicturesThatAreNotPicturesAreNeverStored) {
    for (auto fault :
         {SocialTestService::Fault::ZeroWide, SocialTestService::Fault::Junk, SocialTestService::Fault::Oversize}) {
        // Every fault needs a run in which this uid has not been tried. The new device has an
        // empty database, so the friend's row and the picture address are set again.
        freshDevice();
        engine::Config::PICTURE_SERVICE_URL = svc.pictureUrl();
        engine::LocalDataManager::getInstance().receiveFacebookUserInfo("10000105", "100105", "Fay");
        // Only one answer is spoiled, so a second attempt would bring a good picture. Getting null
        // therefore also shows that a bad picture, unlike a stream error, is not tried again.
        svc.inject("picture", fault, 1);
        EXPECT_EQ(waitFor("10000105", "100105"), nullptr) << static_cast<int>(fault);
        EXPECT_FALSE(engine::LocalDataManager::getInstance().getPhotoData("10000105"));
    }
}

TEST_F(PhotoTest, TheUidIsEncodedIntoThePictureAddress) {
    EXPECT_EQ(FacebookPhotoLoader::pictureUrl("https://pics/", "100105", 0), "https://pics/100105/picture?type=normal");
    // Index 6 is one past the six types at 0 to 5, so no type is added. The escaped slashes,
    // question mark and hash keep the uid a single path segment.
    EXPECT_EQ(FacebookPhotoLoader::pictureUrl("https://pics/", "../../x?y#z", 6),
              "https://pics/..%2F..%2Fx%3Fy%23z/picture");
}

TEST_F(PhotoTest, TheDeviceUsersIconIsPickedOnceARun) {
    int draws = 0;
    // A second draw would give 0.9 instead of 0.1; the counter shows that the later call reuses
    // the first pick.
    PhotoManager::random() = [&] { return ++draws == 1 ? 0.1 : 0.9; };
    auto& pm = PhotoManager::getInstance();
    auto first = pm.getPhotoData("LOCAL_DEVICE");
    EXPECT_EQ(pm.getPhotoData("LOCAL_DEVICE"), first);
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(svc.requests("/graph/").empty());
}
