// A player's walk through the game in the window, by presses where the art
// draws its buttons: home, selection, a round with a pause, time-up, the
// score dialog and home again. Each screen's picture holds what must be there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Classes/SoundObject.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sound/Sound.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/RoundCredit.h"
#include "support/SilentWav.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"

namespace {

using qrx::McHome_iOS_iPhone;

// Drives the phone interface by mouse events put into SDL's queue, and judges each screen both by
// game state and by counting coloured pixels in a picture. Predicates given to runUntil wait for a
// state to be reached, while fixed runs of frames let movement settle before a picture is taken.
// The steps depend on their order: each starts from the screen the previous one left, and values
// kept on the way (playRect, rowX, before, credited) are compared again later. The locale and size
// here also name the test cases and the picture files, which keeps the four walks apart.
struct Walk {
    const char* locale;
    int w, h;
};

class WalkWindow : public ::testing::TestWithParam<Walk> {};

// Null both before the interface exists and while its home page is of another type, so predicates
// can poll it from the first frame. The pointer is borrowed from the interface.
McHome_iOS_iPhone* home() {
    return qrx::Global::ui ? dynamic_cast<McHome_iOS_iPhone*>(qrx::Global::ui->homePage().get()) : nullptr;
}
// A dynamic_cast passes null through, so this is null without an interface or with one of another
// type. The walk dereferences the result directly and so calls it only after the round has
// started.
qrx::UI_iOS_iPhone* hud() { return dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get()); }

/// A press and release of the window's mouse, as the player's finger.
void pressWindow(platform::SdlBackend& backend, double x, double y) {
    // The events go in as a real mouse gives them: motion to the spot, button down, button up.
    // SDL_PushEvent copies the event, which is why one variable can be reused for all three.
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = static_cast<int>(x);
    ev.motion.y = static_cast<int>(y);
    SDL_PushEvent(&ev);
    // SDL_Event is a union, so without this reset the motion's bytes would remain in the button
    // fields that are not set below.
    ev = SDL_Event{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>(x);
    ev.button.y = static_cast<int>(y);
    SDL_PushEvent(&ev);
    // Only the type changes, so the release carries the same button and position as the press.
    ev.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&ev);
    // Takes the events in here rather than at some later frame; the walk reads powerUpSelection()
    // straight after a press, with no frame between.
    backend.pollInput();
}
void pressWindow(platform::SdlBackend& backend, const platform::DisplayObject& o) {
    const auto p = qrxtest::middleOf(o);
    pressWindow(backend, p.x, p.y);
}

/// Pixels of a rectangle of the picture that `match` accepts.
template <class F>
int count(const qrxtest::Shot& shot, const platform::Rectangle& r, F match) {
    int n = 0;
    // The rectangle is clipped to the picture, so a button partly off the edge is counted only
    // where it shows. With x -5.5 and width 20, the columns run from 0 to 13; an empty rectangle
    // counts 0.
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(shot.height(), static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(shot.width(), static_cast<int>(r.x + r.width));
             ++x) {
            const uint32_t c = shot.at(x, y);
            // The predicate's bool adds 1 or 0 to the count.
            n += match(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                       static_cast<int>(c & 0xFF));
        }
    return n;
}
// Green must be strong and also lead both other channels by more than 30. 0x3E8E2F (62, 142, 47)
// passes; a pale (200, 220, 200) does not, so white captions and highlights are left out.
bool greenish(int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; }
bool light(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

using qrxtest::silence;

/// Whether `sound` is playing now.
bool playing(const std::shared_ptr<platform::Sound>& sound) {
    // Compares the Sound objects by identity, so a test has to hold the very object that was
    // registered. Empty channel entries are passed over.
    for (const auto& h : qrx::SoundManager::activeChannels())
        if (h && h->sound == sound) return true;
    return false;
}

}  // namespace

TEST_P(WalkWindow, HomeSelectionRoundPauseTimeUpScoreAndHomeAgainByPresses) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // Declared ahead of the chain and the window, so it is destroyed after both of them.
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Walk walk = GetParam();
    qrxtest::GameChain chain(walk.w, walk.h, std::string(walk.locale));
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    const std::string tag = std::string(walk.locale) + "-" + std::to_string(walk.w) + "x" + std::to_string(walk.h);
    auto& stage = *chain.stage;

    // The first screen: its later button leads home.
    std::shared_ptr<qrx::HomeScreen_iOS_iPhone> first;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            // The finder is a hook that may not be installed yet, so it is tested before being
            // called; until then the screen stays null and the wait goes on.
            auto& find = qrx::HomeParts::get().homeScreen;
            first = find ? find() : nullptr;
            return qrx::Global::initComplete && first;
        },
        900));
    if (!first->stage()) first->show();
    chain.frame();
    ASSERT_TRUE(first->laterBtn);
    pressWindow(backend, *first->laterBtn);
    ASSERT_TRUE(chain.runUntil(
        [] {
            // Being shown is not enough: the leaderboard and the HUD rest at 0 on the axis tested
            // here, and a press sent before they get there could miss its button.
            auto* h = home();
            return h && h->leaderboardShown() && h->leaderBoard()->x() == 0 && h->hud() && h->hud()->y() == 0;
        },
        200))
        << "home never came in";
    for (int i = 0; i < 20; ++i) chain.frame();
    auto* h = home();
    auto shotHome = qrxtest::takeShot(backend, "walk-home-" + tag + ".png");
    ASSERT_TRUE(shotHome);
    const auto playRect = h->leaderBoard()->btnPlay->getBounds(&stage);
    // A quarter of the area is enough, since the caption and shading are not green: a 200x60
    // button needs more than 3000 of its 12000 pixels. The same rectangle is used again on the
    // last picture.
    EXPECT_GT(count(*shotHome, playRect, greenish), playRect.width * playRect.height / 4) << "the green Play";

    // The row the treasure slot pushes aside sits where the art put it.
    ASSERT_TRUE(h->hud()->moveComponents);
    const double rowX = h->hud()->moveComponents->x();

    // Play on the leaderboard: the selection.
    pressWindow(backend, *h->leaderBoard()->btnPlay);
    auto selection = std::dynamic_pointer_cast<qrx::PowerUpSelectionDialog_iOS_iPhone>(h->powerUpSelection());
    ASSERT_TRUE(selection);
    // Visible comes with mouseChildren because a press on a dialog that does not take input yet
    // would pick nothing.
    ASSERT_TRUE(chain.runUntil([&] { return selection->visible() && selection->mouseChildren(); }, 200))
        << "the selection never came";
    for (int i = 0; i < 40; ++i) chain.frame();
    EXPECT_EQ(h->uiState(), McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
    auto shotSel = qrxtest::takeShot(backend, "walk-selection-" + tag + ".png");
    ASSERT_TRUE(shotSel);
    const auto selPlay = selection->playBtn->getBounds(&stage);
    EXPECT_GT(count(*shotSel, selPlay, greenish), selPlay.width * selPlay.height / 4) << "the selection's Play";

    // Pick the first offered power-up, then Play.
    ASSERT_TRUE(selection->powerUpItem[0]);
    pressWindow(backend, *selection->powerUpItem[0]);
    for (int i = 0; i < 10; ++i) chain.frame();
    ASSERT_EQ(selection->selectedPowerUps().size(), 1u) << "the press picked nothing";
    const std::string picked = selection->selectedPowerUps().front();
    // The round starts; the pick's icon flies to its bar with its own sound.
    const auto entry = silence(300);
    // Puts a sound the test holds under the fly-in's name, so playing() can recognise it by
    // identity. This has to come before the press on Play, which sets the flight going.
    qrx::Sounds::initSoundAssets({{qrx::Sounds::NAME_QRX_SFX_Entry_To_Mine_PowerUps, entry}});
    bool heard = false;
    pressWindow(backend, *selection->playBtn);
    ASSERT_TRUE(chain.runUntil(
        [&] {
            // Kept once true and sampled in both this wait and the next, because the short sound
            // may start before the round counts as started and be over before the icon lands.
            heard = heard || playing(entry);
            auto* s = qrx::Global::gameBoard;
            return s && s->GameState() == qrx::GameBoard::GAME_STARTED;
        },
        600))
        << "the round never started";
    // Taken before the round can earn anything, as the base the credit at the round's end is
    // measured from.
    const auto before = qrxtest::RoundBalance::now();
    const auto& colours = qrx::PowerUpDict::typePowerUpToColors();
    // Checked first because at() below throws on a missing key, which would hide the reason for
    // the failure.
    ASSERT_TRUE(colours.count(picked));
    const auto& bar = hud()->powerUpBar(colours.at(picked));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(chain.runUntil(
        [&] {
            heard = heard || playing(entry);
            return bar->icon() != nullptr;
        },
        240))
        << "the icon never reached its bar";
    EXPECT_TRUE(heard) << "the fly-in's sound";
    ASSERT_TRUE(chain.runUntil([] { return qrx::GemBoxModel::clickable() && !qrx::GemBoxState::inInitializing; }, 600));
    for (int i = 0; i < 30; ++i) chain.frame();
    auto shotRound = qrxtest::takeShot(backend, "walk-round-" + tag + ".png");
    ASSERT_TRUE(shotRound);
    {
        // The picked power-up's bar shows on the HUD with its icon.
        const auto b = bar->getBounds(nullptr);
        EXPECT_GT(b.width, 0);
        EXPECT_TRUE(bar->visible());
    }

    // Pause by its button on the HUD, resume by the panel's.
    auto* scoreBar = dynamic_cast<qrx::ScoreBar_iOS_iPhone*>(hud()->getScoreBar().get());
    ASSERT_TRUE(scoreBar && scoreBar->pauseButton());
    const auto pb = scoreBar->pauseButton()->getBounds(nullptr);
    pressWindow(backend, pb.x + pb.width / 2, pb.y + pb.height / 2);
    std::shared_ptr<qrx::PauseGameDialog> pause;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            // Looked up afresh on each poll, under the name that fits the current layout, since
            // the dialog may not exist when the button is pressed.
            pause = qrx::RoundScreens::pauseDialog(qrx::Defines::is_IPhone5 ? "PauseGame_IPhone" : "PauseGame");
            return pause && pause->panelOpen() && pause->stage();
        },
        120))
        << "the pause button did not pause";
    EXPECT_TRUE(qrx::GemBoxModel::pauseGame);
    for (int i = 0; i < 40; ++i) chain.frame();
    auto shotPause = qrxtest::takeShot(backend, "walk-pause-" + tag + ".png");
    ASSERT_TRUE(shotPause);
    const auto resumeRect = pause->resumeBtn->getBounds(&stage);
    EXPECT_GT(count(*shotPause, resumeRect, greenish), resumeRect.width * resumeRect.height / 4) << "Resume";
    pressWindow(backend, *pause->resumeBtn);
    // Waits for both the closed panel and the cleared flag; a round still paused would never run
    // its time down in the next wait.
    ASSERT_TRUE(chain.runUntil([&] { return !pause->panelOpen() && !qrx::GemBoxModel::pauseGame; }, 120))
        << "resume left the round paused";

    // Time runs out; the score dialog comes; its close leads home.
    ASSERT_TRUE(chain.runUntil([] { return qrx::GemBoxState::inHurrah; }, 6000)) << "time never ran out";
    std::shared_ptr<norvo2::QBaseDialog> score;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            auto& find = qrx::HomeParts::get().dialog;
            score = find ? find("ScoreDialog") : nullptr;
            // The dialog's own state and the home page's state must agree, so a dialog that is
            // merely built or still queued does not end the wait.
            return score && score->stage() && score->visible() &&
                   h->uiState() == McHome_iOS_iPhone::UI_STATE_SCOREDIALOG;
        },
        1200))
        << "the score dialog never came";
    auto* scoreDialog = dynamic_cast<qrx::ScoreDialog_iOS_iPhone*>(score.get());
    ASSERT_TRUE(scoreDialog && scoreDialog->close_btn);
    // The round end's grant credited the round once, before the dialog showed it.
    const auto credited = qrxtest::RoundBalance::now();
    qrxtest::expectCreditedOnceByTheGrant(before, credited);
    // The reward rows count up first; the close button then takes the press.
    for (int i = 0; i < 300; ++i) chain.frame();
    auto shotScore = qrxtest::takeShot(backend, "walk-score-" + tag + ".png");
    ASSERT_TRUE(shotScore);
    const auto face = score->getBounds(&stage);
    EXPECT_GT(count(*shotScore, face, light), 200) << "the score dialog's texts";
    ASSERT_TRUE(chain.runUntil(
        [&] {
            // Pressed again on each poll while the dialog is shown, so a press that comes before
            // the button is ready does no harm. Once the dialog is gone no further press is sent,
            // which could otherwise hit the home page beneath.
            if (scoreDialog->IsShowed()) pressWindow(backend, *scoreDialog->close_btn);
            return !scoreDialog->IsShowed() && h->leaderboardShown() && h->leaderBoard()->x() == 0;
        },
        600))
        << "the score dialog's close did not lead home";
    for (int i = 0; i < 30; ++i) chain.frame();
    qrxtest::expectNothingMoreCredited(credited, qrxtest::RoundBalance::now());

    // Home again, with no page left open over it, and the resource bar's row
    // back in its place over the coin figure's side.
    EXPECT_DOUBLE_EQ(h->hud()->moveComponents->x(), rowX);
    EXPECT_FALSE(engine::PopupQueueManager::getInstance().hasActiveDialog());
    // Passes if the dialog has left the stage or if its panel is closed; it may stay on the stage
    // as long as the panel is shut.
    EXPECT_FALSE(pause->stage() && pause->panelOpen());
    EXPECT_FALSE(selection->visible());
    EXPECT_EQ(h->hudBelow()->currentPage(), qrx::HUDBelowDialog::PAGE_NONE);
    EXPECT_FALSE(qrx::GemBoxModel::pauseGame);
    auto shotBack = qrxtest::takeShot(backend, "walk-home-again-" + tag + ".png");
    ASSERT_TRUE(shotBack);
    EXPECT_GT(count(*shotBack, playRect, greenish), playRect.width * playRect.height / 4) << "the green Play again";
    const auto gold = h->hud()->goldTxt->getBounds(&stage);
    // The limit is low because the figure's thin strokes cover few pixels; it tells text from no
    // text, not one number from another.
    EXPECT_GT(count(*shotBack, gold, light), 10) << "the coin figure reads";
}

// GoogleTest accepts only letters, digits and underscores in a case name, hence en_US_480x800 here
// where the picture files use a dash.
std::string walkName(const testing::TestParamInfo<Walk>& p) {
    return std::string(p.param.locale) + "_" + std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkWindow,
                         ::testing::Values(Walk{"en_US", 480, 800}, Walk{"en_US", 720, 1280}, Walk{"ja_JP", 480, 800},
                                           Walk{"ja_JP", 720, 1280}),
                         walkName);
