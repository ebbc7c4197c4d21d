// The phone's dialog registry on the built art: its sets by user kind, one
// load a frame, shared instances once a package has arrived, and what a
// failed or refused package does.
#include <fstream>

#include "DialogsFixture.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "norvo2/loaders/MediaLoader.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/ArtLibrary.h"
#include "platform/events/Event.h"

using dialogstest::PhoneDialogs;
using qrx::UIManager;
using qrx::UIManager_iOS_iPhone;

namespace {

std::vector<std::string> names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    // Keeps what follows the last slash. Without a slash rfind gives npos, and adding 1 wraps to
    // 0, so the whole string is kept.
    for (auto& p : paths) out.push_back(p.substr(p.rfind('/') + 1));
    return out;
}

/// The registry with its bookkeeping open to the test.
class Probe : public qrx::UIManager_Android {
public:
    using UIManager::m_attempts;
    using UIManager::m_urlMapping;
    using UIManager::markRequested;
    // Opens the protected load step, so a test can ask for the same list a second time.
    void load(const std::vector<std::string>& urls, Completion c) { loadDialogs(urls, std::move(c)); }
};

// The order counts, since packages are started in list order. These nine are what a returning user
// waits for at start-up.
const std::vector<std::string> kReturningFirst = {
    "LoadingData", "PowerUpSelectionDialog", "HUD",       "HUD_Below", "HomeScreen", "LeaderBoard_mobile",
    "AppUpgrade",  "Panel_Settings",         "ShopDialog"};
// Eight packages: the settings panel and the shop are left for later, and the tutorial tip is
// brought forward.
const std::vector<std::string> kNewFirst = {"LoadingData",        "PowerUpSelectionDialog",
                                            "TutorialTipDialog",  "HUD",
                                            "LeaderBoard_mobile", "HUD_Below",
                                            "HomeScreen",         "AppUpgrade"};

}  // namespace

TEST_F(PhoneDialogs, FirstAndDelayedSetsFollowTheUserKind) {
    struct Case {
        bool isNew;
        std::vector<std::string> delayed;
    };
    const Case cases[] = {
        {false,
         {"TutorialTipDialog", "MSCPanel", "FTUE_LoginFaceBook", "FBLoginSuccess", "ScoreDialog", "TipForTile2",
          "PauseGamePanel", "PopupDialog", "NPSSurveyDialog", "RatingPrompt"}},
        {true,
         {"Panel_Settings", "ShopDialog", "MSCPanel", "FTUE_LoginFaceBook", "FBLoginSuccess", "ScoreDialog",
          "TipForTile2", "PauseGamePanel", "PopupDialog", "NPSSurveyDialog", "RatingPrompt"}},
    };
    for (const auto& c : cases) {
        // The user kind has to be set before the registry is made, because the delayed list is
        // already complete when the constructor returns.
        setNewUser(c.isNew);
        qrx::UIManager_Android m;
        // Each kind splits the same 19 packages between its two phases: 9 and 10 for a returning
        // user, 8 and 11 for a new one.
        EXPECT_EQ(names(m.m_total_urls).size(), 19u);
        // Both first sets are filled in whatever the user kind; among the lists checked here only
        // the delayed one differs.
        EXPECT_EQ(names(m.m_urls), kReturningFirst);
        EXPECT_EQ(names(m.m_urls_ftue), kNewFirst);
        EXPECT_EQ(names(m.m_urls_delay), c.delayed) << "new user: " << c.isNew;
        EXPECT_TRUE(m.m_urls_postLoad.empty());
    }
    // The difference removes one equal entry per entry of the first set.
    EXPECT_EQ(UIManager_iOS_iPhone::listDifference({"a", "b", "a", "c"}, {"a", "c"}),
              (std::vector<std::string>{"b", "a"}));
}

// Holds the run that both kinds of user share, so the two tests below differ only in the flag they
// pass.
class PhoneStartUp : public PhoneDialogs {
protected:
    /// Phase 1 and phase 2 for one kind of user, as the start-up runs them.
    void loadsBothPhases(bool isNew) {
        setNewUser(isNew);
        auto m = std::make_shared<Probe>();
        // The registry under test is also made the global one, so code that goes through the
        // global reaches this same object.
        qrx::Global::uiManager = m;
        int steps = 0, completions = 0;
        platform::ScopedConnection c = engine::GlobalEngine::initializationManager->addEventListener(
            platform::ProgressEvent::PROGRESS, [&](platform::Event&) { ++steps; });
        EXPECT_EQ(m->getSingleDialog("HUD"), nullptr) << "registered to a package that has not arrived";
        m->init("en_US", [&] { ++completions; });
        // Shared art and fonts first; then the whole first set waits, one start a frame.
        ASSERT_TRUE(framesUntil([&] { return !m->readyToLoadDialogs().empty(); })) << "the fonts never arrived";
        const size_t first = isNew ? 8 : 9;
        EXPECT_EQ(m->readyToLoadDialogs().size(), first - 1) << "the first load starts on the first frame";
        // Steps the stage without polling the network, so no load is answered in this loop. The
        // list still shrinks by one a frame, which shows that starts follow frames and do not wait
        // for earlier loads.
        for (size_t left = first - 1; left > 0; --left) {
            EXPECT_EQ(m->readyToLoadDialogs().size(), left);
            driver.step();
        }
        EXPECT_TRUE(m->readyToLoadDialogs().empty());
        ASSERT_TRUE(framesUntil([&] { return completions == 1; }));
        // Completion is reached with as many progress events as packages, and the preloader's bar
        // depends on that count.
        EXPECT_EQ(steps, static_cast<int>(first)) << "one progress step per package";
        EXPECT_EQ(notices, 0);
        EXPECT_TRUE(m->failedPackages().empty());

        auto hud = m->getSingleDialog("HUD");
        ASSERT_NE(hud, nullptr);
        // The short name and the phone's class name lead to the same instance. Two objects would
        // let one part of the game change a HUD that is not on screen.
        EXPECT_EQ(hud, m->getSingleDialog("HUD_iOS_iPhone")) << "one object under the served class";
        EXPECT_FALSE(hud->visible()) << "built hidden";
        EXPECT_EQ(m->getSingleDialog("OOSDialog"), nullptr) << "a browser package the phone never loads";
        EXPECT_EQ(m->getSingleDialog("ScoreDialog"), nullptr) << "delayed";
        // The tutorial tip belongs to the first phase for a new user and to the delayed one for a
        // returning user.
        EXPECT_EQ(m->getSingleDialog("TutorialTipDialog") != nullptr, isNew);

        // Nothing is requested twice: the same list completes at once.
        bool again = false;
        m->load(isNew ? m->m_urls_ftue : m->m_urls, [&] { again = true; });
        // Checked without running a frame: the completion has to come from within the call itself.
        EXPECT_TRUE(again);
        EXPECT_TRUE(m->readyToLoadDialogs().empty());

        // Phase 2: the rest, the same way.
        bool delayed = false;
        m->init_delay("en_US", [&] { delayed = true; });
        // No frame has run since the call, so the whole delayed set is still waiting: 19 - 8 = 11
        // or 19 - 9 = 10.
        EXPECT_EQ(m->readyToLoadDialogs().size(), (isNew ? 11u : 10u));
        ASSERT_TRUE(framesUntil([&] { return delayed; }));
        auto levelUp = m->getSingleDialog("LevelUpDialog");
        ASSERT_NE(levelUp, nullptr);
        EXPECT_EQ(levelUp, m->getSingleDialog("LevelUpDialog_iOS_iPhone"));
        auto popup = std::dynamic_pointer_cast<norvo2::QBaseDialog>(levelUp);
        if (popup) {
            ASSERT_TRUE(popup->destinationPoint);
            // The offset is scaled to the screen, so it is compared through the ratio and not as a
            // plain 10.
            EXPECT_DOUBLE_EQ(popup->destinationPoint->x, 10 * qrx::Defines::Offset_Ratio);
        }
        EXPECT_NE(m->getSingleDialog("ScoreDialog"), nullptr);
    }
};

TEST_F(PhoneStartUp, AReturningUserLoadsItsFirstSetOneLoadAFrameThenTheRest) { loadsBothPhases(false); }
TEST_F(PhoneStartUp, ANewUserLoadsItsOwnFirstSetThenTheRest) { loadsBothPhases(true); }

TEST_F(PhoneDialogs, AClassInNoPackageRowIsBuiltOnItsFirstRequest) {
    qrx::UIManager_Android m;
    // The loading clip's class is known to the build and named by no package row.
    qrx::DialogArtSetup::registerClasses();
    auto clip = m.getSingleDialog("LoadingDataDialog");
    ASSERT_NE(clip, nullptr);
    // The first request builds the object and keeps it; the second gets the same one back.
    EXPECT_EQ(clip, m.getSingleDialog("LoadingDataDialog"));
    EXPECT_EQ(m.getSingleDialog("NoSuchDialog"), nullptr) << "neither a class nor art";
}

TEST_F(PhoneDialogs, ABrokenPackageIsAskedAgainThenReportedAndCountedAsArrived) {
    {
        // Overwrites the fixture's own copy, not the built package. The inner block closes the
        // stream, so the bytes are on disk before the load begins.
        std::ofstream broken(artFile("HUD_Below"), std::ios::binary | std::ios::trunc);
        broken << "CQX\x01 not a package";
    }
    auto m = std::make_shared<Probe>();
    qrx::Global::uiManager = m;
    int steps = 0;
    bool done = false;
    platform::ScopedConnection c = engine::GlobalEngine::initializationManager->addEventListener(
        platform::ProgressEvent::PROGRESS, [&](platform::Event&) { ++steps; });
    m->init("en_US", [&] { done = true; });
    ASSERT_TRUE(framesUntil([&] { return done; })) << "a broken package must not hold start-up";
    // No user kind is set here, and the count is that of the returning user's first set of 9. The
    // broken package raises its step as well, or the preloader's bar would stop short.
    EXPECT_EQ(steps, 9) << "its progress step is raised all the same";
    EXPECT_EQ(m->failedPackages(), (std::vector<std::string>{UIManager_iOS_iPhone::RAD_HUD_BELOW_URL}));
    EXPECT_EQ(notices, 1) << "the player is told once";
    int attempts = 0;
    // The attempts are kept by URL, so the entry is found by the package name within it.
    for (auto& [url, n] : m->m_attempts)
        if (url.find("HUD_Below") != std::string::npos) attempts = n;
    EXPECT_EQ(attempts, UIManager::MAX_LOAD_ATTEMPTS);
    // Arrived here means that waiting for the package is over, not that its art can be used.
    // Callers who need to know the difference have to look at failedPackages.
    EXPECT_TRUE(m->packageArrived(UIManager_iOS_iPhone::RAD_HUD_BELOW_URL));
    bool reported = false;
    for (auto& e : engine::ErrorManager::getInstance().errors())
        reported = reported || e.message.find("HUD_Below") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(PhoneDialogs, AMissingFontPackageIsReportedAndStartUpGoesOn) {
    // The fixture has already looked for this file and set haveArt, so removing it now does not
    // make the test skip.
    std::filesystem::remove(pkg / "assets/fonts/SharedFonts_en_US.qxa");
    auto m = std::make_shared<Probe>();
    qrx::Global::uiManager = m;
    bool done = false;
    m->init("en_US", [&] { done = true; });
    ASSERT_TRUE(framesUntil([&] { return done; })) << "start-up stalled on the missing font package";
    EXPECT_EQ(notices, 1);
    // The first set waits for the fonts, so it must be released when the font package fails as
    // well as when it arrives.
    EXPECT_NE(m->getSingleDialog("HUD"), nullptr) << "the first set still loads";
}

TEST_F(PhoneDialogs, OnlyPathsUnderTheAssetBaseAndInTheIndexAreLoaded) {
    // A path must begin with assets/ and be made of plain segments joined by single forward
    // slashes. Refused are absolute paths, full URLs, backslashes, empty or dot segments, the
    // platform's own prefix and the empty string. Folders below the base may be nested.
    const std::pair<const char*, bool> paths[] = {
        {"assets/rad_kalith_dialog/HUD", true},
        {"assets/rad_kalith_dialog/sub/HUD", true},
        {"/etc/passwd", false},
        {"assets/../../home/x", false},
        {"assets/rad_kalith_dialog/./HUD", false},
        {"http://example.com/assets/x", false},
        {"assets\\rad_kalith_dialog\\HUD", false},
        {"Android/assets/x", false},
        {"assets//x", false},
        {"", false},
    };
    for (auto& [p, ok] : paths) EXPECT_EQ(UIManager::isAllowedPackagePath(p), ok) << p;

    // With an index (a hashed build), a package it does not list is never fetched.
    qrx::Global::testMode = false;
    // With the test and debug flags off, package paths are resolved through the index created
    // next.
    qrx::Global::localDebug = false;
    // The index holds one row, a hash and the path it stands for. A listed package is fetched
    // under its hash, while the second package asked for below has no row.
    engine::AssetUrlManager::create("assets/", "https://cdn.example.com/h/",
                                    std::string("0123abcd:rad_kalith_dialog/HUD-800x480.qxa\n"));
    Probe m;
    // Returns the URLs that still have to be fetched. The unlisted package is left out and goes
    // straight to the failed list, with a notice and without a request.
    const auto fresh = m.markRequested({qrx::UIManager::RAD_HUD_URL, UIManager_iOS_iPhone::RAD_HUD_BELOW_URL});
    EXPECT_EQ(fresh, (std::vector<std::string>{"https://cdn.example.com/h/0123abcd.qxa"}));
    EXPECT_EQ(m.failedPackages(), (std::vector<std::string>{UIManager_iOS_iPhone::RAD_HUD_BELOW_URL}));
    EXPECT_EQ(notices, 1);
    // The index sits in a process-wide instance, so it is dropped here and cannot affect how later
    // tests resolve their paths.
    engine::AssetUrlManager::resetInstance();
}
