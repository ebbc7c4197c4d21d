// The result page on a stage from the shipped art: what it draws for a
// record, its photo passes, and Later and Share pressed where a player would.
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "QLocalization/QLoc.h"
#include "TournamentFixture.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/DialogScreen.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

using namespace tourneytest;
using qrx::ResultPageDialogMobile;
using M = qrx::ResultPageManager;

// Puts the real result page dialog on a 480 x 800 stage and works it with pointer moves, presses
// and releases. A record reaches the page either straight through changeContext or by way of the
// buffered keys and SHOW_PROMPT, which adds the page to the dialog layer. The leaderboard is only
// the flag boardUp, read and set through the manager's screen hooks. Later and Share both end in
// the processed key, the state that decides whether a buffered week is still to be shown. Stage,
// art, fonts and the device must be in place before a test asks for the shared page.
struct ResultPageScreenTest : TournamentFixture {
    ResultPageScreenTest() {
        // Design units times this ratio give picture pixels: 320 x 568 units become 480 x 852, the
        // canvas size checked below.
        qrx::Defines::Offset_Ratio = 1.5;
        qrx::Defines::scaleXY = 1;
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::Global::preferredLocale = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrxtest::loadDialogArt({"LeaderBoard_mobile"});
        localizer = qrxtest::installEnglish();
        qrx::Global::stage = &driver.stage();
        layer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(layer);
        qrx::ResultPageDialogMobile::installPrompt(qrxtest::wiringKey());
        auto& s = M::screens();
        // Only the two board hooks are wired by hand. Showing a record goes to the real dialog, so
        // tests look for the page under the layer instead of in a list.
        s.leaderboardVisible.install(qrxtest::wiringKey(), [this] { return boardUp; });
        s.showLeaderboard.install(qrxtest::wiringKey(), [this](bool on) { boardUp = on; });
        qrx::Defines::IsRunOnDevice = true;
        // The simulated device has to be registered under the extension's id before startKit,
        // whose success is checked on the next line.
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, device);
        EXPECT_TRUE(qrx::NativeServices::startKit());
        FacebookManager::getInstance().namesByQid = {{me, "Sim Player"}, {friends[0], "Ada"}, {friends[1], "Ben"}};
    }
    // These are globals that outlive the fixture. The two stage pointers refer to the stage inside
    // the driver member, which is destroyed right after this body, so they are cleared first.
    ~ResultPageScreenTest() override {
        qrx::Defines::IsRunOnDevice = false;
        QLocalization::QLoc::setInstance(nullptr);
        norvo2::RadStage::stage = nullptr;
        qrx::Global::stage = nullptr;
    }
    // The metric text and the entry count of 6 are fixed, whatever the top list holds; a test
    // varies only rank, score and the top rows.
    static std::string recordOf(int rank, int score, const std::vector<std::pair<std::string, int>>& top) {
        Json t = Json::array();
        for (const auto& [q, v] : top) t.push_back({{"qid", q}, {"score", v}});
        return Json{{"metric", "score_1"}, {"my_rank", rank}, {"my_score", score}, {"top_3", t}, {"num", 6}}.dump();
    }
    void buffer(const std::string& record) {
        setCoreText(M::KEY_LATEST_BUFFERED_METRIC, week(1));
        setCoreText(M::KEY_LATEST_BUFFERED_DATA, record);
        // An empty processed key makes the week count as not yet dealt with. Without this a second
        // buffer() in the same test, which stores week(1) again, would be skipped by SHOW_PROMPT.
        setCoreText(M::KEY_LAST_PROCESSED_METRIC, "");
    }
    // Bounds are taken in stage coordinates, the same ones the driver uses, so the centre is hit
    // whatever the scale or offset of the parents.
    void tap(const platform::DisplayObject& o) {
        const auto b = o.getBounds(&driver.stage());
        driver.move(b.x + b.width / 2, b.y + b.height / 2);
        driver.press(b.x + b.width / 2, b.y + b.height / 2);
        driver.release(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A null part counts as not shown, so parts the board may lack can be asked about without a
    // check first.
    static bool shows(const std::shared_ptr<platform::DisplayObject>& o) { return o && o->visible(); }
    // One solid colour with full alpha, so that a pixel read back from the picture can be compared
    // with the very same value.
    static std::shared_ptr<platform::BitmapData> photo(uint32_t argb) {
        return std::make_shared<platform::BitmapData>(50, 50, true, argb);
    }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<QLocalization::FastLocalizer> localizer;
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::shared_ptr<vek::SimulatedDeviceSide> device = std::make_shared<vek::SimulatedDeviceSide>();
    // Starts up because SHOW_PROMPT does nothing while the board is away.
    bool boardUp = true;
};

// The records go straight to changeContext here, so neither the stored keys nor the manager take
// part.
TEST_F(ResultPageScreenTest, ThePageDrawsTheOwnRowOrTheMedalNoticeAndSeeksOnlyTheWantedPhotos) {
    logOn(false);
    auto page = ResultPageDialogMobile::getSharedInstance();
    ASSERT_NE(page, nullptr);
    auto& board = *page->baseBoard();
    // Fifth: the own row with rank, score and name; photos never come: ten passes a second apart.
    page->changeContext(recordOf(5, 980, {{friends[0], 1200}, {friends[1], 1100}, {friends[2], 1000}}));
    EXPECT_FALSE(shows(board.prompt_top3));
    EXPECT_TRUE(shows(board.prompt) && shows(board.my_rank_bg) && shows(board.my_icon_blank));
    EXPECT_EQ(board.my_rank->text(), "5");
    EXPECT_EQ(board.my_score->text(), "980");
    EXPECT_EQ(board.my_name->text(), "Sim Player");
    EXPECT_EQ(board.title->text(), localizer->t("Dialogs", "UI_Dialog_ResultPage_IPhone_Title"));
    // changeContext makes the first pass itself, before any time has moved.
    EXPECT_EQ(page->retryCount(), 1);
    // Twelve seconds are more than the passes need: without the limit the count would reach 13, so
    // 10 shows that the seeking stops.
    for (int i = 0; i < 12; ++i) advance(1000);
    EXPECT_EQ(page->retryCount(), 10);
    // Running out of passes does not count as having the photos.
    EXPECT_FALSE(page->photosDone());
    // The picture: 320 x 568 design units, the backdrop where nothing is drawn.
    ASSERT_EQ(page->canvas()->width(), 480);
    EXPECT_EQ(page->canvas()->height(), 852);
    // Translucent black, read near the corner where no part of the board lies.
    EXPECT_EQ(page->canvas()->getPixel32(2, 2), 0x8F000000u);

    // Second, with every photo there: the medal notice, no own photo, one pass.
    local().savePhoto(me, photo(0xFF2050D0));
    local().savePhoto(friends[0], photo(0xFFD02020));
    // Both photos this record names are saved before the context changes, so the first pass finds
    // them. The new record also starts the pass count again: it reads 1 afterwards, not 11.
    page->changeContext(recordOf(2, 300, {{friends[0], 900}, {me, 300}}));
    EXPECT_TRUE(shows(board.prompt_top3) && shows(board.rank2));
    EXPECT_FALSE(shows(board.rank1) || shows(board.my_name) || shows(board.my_rank) || shows(board.prompt));
    EXPECT_TRUE(page->photosDone());
    EXPECT_EQ(page->retryCount(), 1);
    // The player's photo lands in row 2's slot.
    const double r = qrx::Defines::Offset_Ratio;
    // A point 17 units inside the slot, times 1.5, is about 25 pixels in from its edge. Row 2 lies
    // one row gap below row 1, hence the added gap in the y value.
    const int px = static_cast<int>((ResultPageDialogMobile::TOP_3_PHOTO_X + 17) * r);
    const int py =
        static_cast<int>((ResultPageDialogMobile::TOP_3_PHOTO_Y + ResultPageDialogMobile::TOP_3_PHOTO_Y_GAP + 17) * r);
    // The two saved photos differ in colour, so a photo drawn in the wrong row fails here.
    EXPECT_EQ(page->canvas()->getPixel32(px, py), 0xFF2050D0u);
}

TEST_F(ResultPageScreenTest, BeforeItsArtArrivesNoPageIsMadeAndOnceItHasThePageClosesByItsLater) {
    logOn(false);
    // A start before the package has arrived: the parts' classes are registered, their art is not.
    auto& art = platform::ArtLibrary::getInstance();
    // Unloading takes the art away but leaves the class definitions, so a lookup by class name
    // still succeeds. The shared page must therefore come back null on account of the art, not of
    // a missing class.
    art.unload("assets/rad_kalith_dialog/LeaderBoard_mobile.qxa");
    ASSERT_TRUE(art.hasDefinition("ResultPageBtnLater"));
    EXPECT_EQ(ResultPageDialogMobile::getSharedInstance(), nullptr);
    buffer(recordOf(2, 300, {{friends[0], 900}, {me, 300}}));
    M::SHOW_PROMPT();
    EXPECT_EQ(layer->numChildren(), 0);
    // The board is hidden only for a page that really came up; otherwise the player would be left
    // with neither.
    EXPECT_TRUE(boardUp);

    qrxtest::loadDialogArt({"LeaderBoard_mobile"});
    // The week is not buffered again: the failed attempt must have left it unprocessed for this
    // second call to show it.
    M::SHOW_PROMPT();
    auto page = ResultPageDialogMobile::getSharedInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->parent(), layer.get());
    ASSERT_TRUE(page->laterButton());
    tap(*page->laterButton());
    EXPECT_EQ(page->parent(), nullptr) << "Later does not close the page";
    EXPECT_TRUE(boardUp);
    EXPECT_EQ(coreText(M::KEY_LAST_PROCESSED_METRIC), week(1));
}

TEST_F(ResultPageScreenTest, LaterAndShareArePressedOnTheStageAndDealWithTheWeek) {
    logOn(false);
    buffer(recordOf(2, 300, {{friends[0], 900}, {me, 300}}));
    M::SHOW_PROMPT();
    auto page = ResultPageDialogMobile::getSharedInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->parent(), layer.get());
    EXPECT_FALSE(boardUp);
    // A press on Later that leaves before the release does nothing.
    const auto b = page->laterButton()->getBounds(&driver.stage());
    driver.move(b.x + 5, b.y + 5);
    driver.press(b.x + 5, b.y + 5);
    // The pointer leaves the button while still pressed, so the release lands at (2, 2), outside
    // it. The page must stay on the layer.
    driver.move(2, 2);
    driver.release(2, 2);
    EXPECT_EQ(page->parent(), layer.get());
    tap(*page->laterButton());
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(boardUp);
    EXPECT_EQ(coreText(M::KEY_LAST_PROCESSED_METRIC), week(1));
    // The board is up again, so only the processed key can hold the page back now.
    M::SHOW_PROMPT();
    EXPECT_EQ(page->parent(), nullptr);  // dealt with

    // The next week's page, shared: the week's story with its medal picture.
    buffer(recordOf(2, 300, {{friends[0], 900}, {me, 300}}));
    M::SHOW_PROMPT();
    // The same shared page object is used again, so the pointer taken for the first showing is
    // still the one to check.
    ASSERT_EQ(page->parent(), layer.get());
    tap(*page->shareButton());
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(coreText(M::KEY_LAST_PROCESSED_METRIC), week(1));
    // The page closes and the week is marked at once, while the story reaches the device later and
    // has to be waited for.
    ASSERT_TRUE(until([&] { return device->feedPosts().size() == 1; }, 500));
    const Json post = device->feedPosts()[0];
    EXPECT_EQ(post["feedName"], localizer->t("Feeds", "ResultPageWinAttachmentName"));
    EXPECT_NE(post["caption"].get<std::string>().find("Sim Player"), std::string::npos) << post.dump();
    // The picture's address may stand under either key; "source" is taken first, and an empty text
    // is left if both are absent.
    const std::string image = post["options"].value("source", post["options"].value("imageUrl", ""));
    EXPECT_EQ(image, social.appUrl() + "week_02.png");
    // The service serves that picture.
    httplib::Client client("127.0.0.1", social.port());
    // The client already holds host and port, so only the path, from "/kalithmobile/" on, is
    // requested.
    auto res = client.Get(image.substr(image.find("/kalithmobile/")));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << image;
    // A PNG file begins with one non-text byte followed by these three letters, so the comparison
    // starts at index 1.
    EXPECT_EQ(res->body.substr(1, 3), "PNG");
}

}  // namespace
