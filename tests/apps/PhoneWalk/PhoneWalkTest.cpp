// A new player's walk on the phone, through the real start-up against the
// loopback services, in a window at each screen size and in three locales
// (and a fourth at the smallest layout): the tutorial (played by presses)
// and its login, up to the leaderboard; then a gift sent from the
// leaderboard, an inbox gift accepted, the store and the achievements opened
// from the home, a restart and a round that passes a friend, all pressed by
// the test. At each step what is drawn is looked at as well as the state:
// the lessons and offers whole on the screen, the first lesson's rule and
// the board's colours drawn, the selection lesson's tips over their dimming,
// the second round's clock held through its lesson, the tutorial's
// milestones told to the tracker, no sync-failed notice after the login, her
// own row drawing the tutorial's best, the gift in the friend's inbox and
// her Send cooling down across the restart (drawn without it), the accepted
// energy in the HUD, the store and the achievements whole with their texts
// inside their boxes, and the passed friend's popup with her photo inside
// its frame, closed by its button.
#include <gtest/gtest.h>

#include <httplib.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/View/AchievementView.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/FB/FBLoginSuccessDialog.h"
#include "Game/Display/Dialogs/MSC/MSCPanel.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/InboxManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Models/PlayerData.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "corvane/client/Storage.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/core/Singleton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/StageWebView.h"
#include "platform/display/TextField.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "shell/AppLauncher.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/PhoneRound.h"
#include "support/PhoneWalk.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"

namespace {

using qrx::Guide_iOS_iPhone;

struct Walk {
    const char* locale;
    int w, h;
};

class PhoneWalk : public ::testing::TestWithParam<Walk> {};

std::string callNames() {
    std::set<std::string> names;
    if (auto side = qrxtest::simulatedSide())
        for (const auto& c : side->calls()) names.insert(c.function);
    std::string o;
    for (const auto& n : names) o += n + " ";
    return o;
}
std::string errors() {
    std::string o;
    for (const auto& e : engine::ErrorManager::getInstance().errors()) o += e.message + " | ";
    return o;
}

bool inRound() { return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }

/// A dialog's box once it has slid in: moved, then still for a few frames
/// (a lesson waits above the screen before it slides).
struct AtRest {
    double x = 0, y = 0;
    bool seen = false, moved = false, checked = false;
    int still = 0;
    bool settled(const platform::DisplayObject& o) {
        const bool same = seen && o.x() == x && o.y() == y;
        moved = moved || (seen && !same);
        still = same ? still + 1 : 0;
        seen = true;
        x = o.x(), y = o.y();
        return moved && still >= 5;
    }
};

/// The hue (0 to 360) of a colour bright and strong enough to have one, else -1.
double hueOf(uint32_t c) {
    const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 90 || hi - lo < 0.45 * hi) return -1;
    const double h = hi == r   ? 60 * (g - b) / (hi - lo)
                     : hi == g ? 120 + 60 * (b - r) / (hi - lo)
                               : 240 + 60 * (r - g) / (hi - lo);
    return h < 0 ? h + 360 : h;
}
double hueGap(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

bool inside(const platform::Rectangle& r, double x, double y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

/// The hue each plain colour on the board draws in, read from the picture at
/// the middle of its gems that lie outside `covered`.
std::map<std::string, double> boardHues(const qrxtest::Shot& shot, const platform::Rectangle& covered) {
    std::map<std::string, double> out;
    for (const auto& kind : qrx::TileType::COMMON_GEMS()) {
        std::vector<double> hues;
        for (const auto& t : qrx::FTUEUtil::getTilesByTileType(kind, 0, 1000)) {
            if (!t || !t->parent()) continue;
            // Where the tile's middle is drawn, as a press on it would find it.
            const double ts = qrx::GemBoxModel::TILE_SIZE;
            double x = 0, y = 0;
            t->parent()->localToGlobal(t->col() * ts + ts / 2, t->row() * ts + ts / 2, x, y);
            if (inside(covered, x, y) || x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            if (const double h = hueOf(shot.at(x, y)); h >= 0) hues.push_back(h);
        }
        if (hues.empty()) continue;
        std::sort(hues.begin(), hues.end());
        out[kind] = hues[hues.size() / 2];
    }
    return out;
}

using CD = qrx::CoolDownManagerMobile;

/// Presses a button as a player does: once it is drawn, and the same one
/// again only if it stays up a while (a popup still sliding in).
struct Presser {
    const platform::DisplayObject* last = nullptr;
    int waited = 0;
    void operator()(const platform::DisplayObject& b) {
        if (!b.visible() || !b.stage() || (&b == last && ++waited < 30)) return;
        last = &b;
        waited = 0;
        qrxtest::pressOn(b);
    }
};

/// Closes what lies over the home page: the first screen and last week's
/// result page by their Later, a popup by its close.
void closeWhatLiesOver(Presser& press) {
    if (auto screen = qrxtest::firstScreen(); screen && screen->stage() && screen->visible() && screen->laterBtn)
        press(*screen->laterBtn);
    if (auto page = qrx::ResultPageDialogMobile::getSharedInstance();
        page && page->stage() && page->visible() && page->laterButton())
        press(*page->laterButton());
    auto active = engine::PopupQueueManager::getInstance().getActiveDialog();
    if (auto* popup = dynamic_cast<qrx::PopupDialog*>(active.get()); popup && popup->close_Btn)
        press(*popup->close_Btn);
}

/// The leaderboard's row of `qid` as it is drawn in the list's window, or null.
qrx::LeaderBoardMobileTileWrapper* rowOf(const std::string& qid) {
    auto board = qrx::LeaderBoardDialogMobile::getSharedInstance();
    if (!board || !board->list() || !board->list()->stage()) return nullptr;
    auto& list = *board->list();
    const auto window = list.getBounds(list.stage());
    for (int i = 0; i < list.rendererAmount(); ++i) {
        auto* r = dynamic_cast<qrx::LeaderBoardScrollListRender*>(&list.getRendererAt(static_cast<uint32_t>(i)));
        if (!r || !r->tile() || r->tile()->qid() != qid || !r->tile()->stage()) continue;
        const auto b = r->tile()->getBounds(list.stage());
        if (b.y >= window.y - 0.5 && b.y + b.height <= window.y + window.height + 0.5) return r->tile().get();
    }
    return nullptr;
}

/// The qids of the rows drawn whole in the list's window, top first.
std::vector<std::string> rowsDrawn() {
    std::vector<std::string> out;
    auto board = qrx::LeaderBoardDialogMobile::getSharedInstance();
    if (!board || !board->list()) return out;
    auto& list = *board->list();
    for (int i = 0; i < list.rendererAmount(); ++i)
        if (auto* r = dynamic_cast<qrx::LeaderBoardScrollListRender*>(&list.getRendererAt(static_cast<uint32_t>(i)));
            r && r->tile() && rowOf(r->tile()->qid()))
            out.push_back(r->tile()->qid());
    return out;
}

/// A row's pixels inside the score field of the stamp every row is drawn from.
std::vector<uint32_t> scorePixels(const qrx::LeaderBoardMobileTileWrapper& row) {
    auto stamp = qrx::LeaderBoardMobileTile::getSharedInstance();
    std::vector<uint32_t> out;
    if (!stamp || !stamp->score || !row.canvasData()) return out;
    const auto box = stamp->score->getBounds(stamp.get());
    const auto& canvas = *row.canvasData();
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min<double>(canvas.height(), box.y + box.height); ++y)
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min<double>(canvas.width(), box.x + box.width); ++x)
            out.push_back(canvas.getPixel32(x, y));
    return out;
}

/// Every row the list holds, qid and score, in its order.
std::string rowsListed() {
    std::string o;
    auto board = qrx::LeaderBoardDialogMobile::getSharedInstance();
    if (!board || !board->list()) return o;
    auto& list = *board->list();
    for (int i = 0; i < list.rendererAmount(); ++i)
        if (auto* r = dynamic_cast<qrx::LeaderBoardScrollListRender*>(&list.getRendererAt(static_cast<uint32_t>(i)));
            r && r->tile())
            o += r->tile()->qid() + ":" + std::to_string(r->tile()->score()) + " ";
    return o;
}

/// The drawn texts under `o` that run past their boxes, one a line.
std::string cutTexts(const platform::DisplayObject& o) {
    if (!o.visible()) return "";
    if (const auto* t = dynamic_cast<const platform::TextField*>(&o)) {
        if (t->text().empty()) return "";
        // A box that grows with its text holds it.
        const bool grows = t->autoSize() != platform::TextFieldAutoSize::NONE;
        const bool wide = !grows && !t->wordWrap() && t->textWidth() > t->boxWidth() + 0.5;
        // One line's metrics reach past its glyphs: lines beyond the box are cut.
        const bool tall = !grows && t->numLines() > 1 && t->textHeight() > t->boxHeight() + 0.5;
        if (!wide && !tall) return "";
        return "'" + t->text() + "' " + std::to_string(t->textWidth()) + "x" + std::to_string(t->textHeight()) +
               " in " + std::to_string(t->boxWidth()) + "x" + std::to_string(t->boxHeight()) + "\n";
    }
    std::string out;
    if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto child = c->getChildAt(i)) out += cutTexts(*child);
    return out;
}

/// A friend's inbox page, read at the service in her own session.
std::string inboxAtTheService(const qrxtest::SocialTestService& svc, const std::string& qid) {
    httplib::Client client("127.0.0.1", svc.port());
    httplib::Params q{{"qid", qid}, {"authToken", qrxtest::SocialTestService::friendAuthToken(qid)}};
    auto page = client.Get("/msc/kalith_msc.php", q, httplib::Headers{});
    return page && page->status == 200 ? page->body : std::string("no page");
}

/// `box` drawn whole inside `frame`.
::testing::AssertionResult insideFrame(const platform::Rectangle& box, const platform::Rectangle& frame) {
    if (box.width > 0 && box.height > 0 && box.x >= frame.x - 0.5 && box.y >= frame.y - 0.5 &&
        box.x + box.width <= frame.x + frame.width + 0.5 && box.y + box.height <= frame.y + frame.height + 0.5)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box.x << "," << box.y << " " << box.width << "x" << box.height
                                         << " outside " << frame.x << "," << frame.y << " " << frame.width << "x"
                                         << frame.height;
}

bool overlap(const platform::Rectangle& a, const platform::Rectangle& b) {
    const double e = 0.5;  // touching edges are no overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

/// Pixels in `box` of the picture within `tolerance` of `rgb` on each channel.
int pixelsNear(const qrxtest::Shot& s, const platform::Rectangle& box, uint32_t rgb, int tolerance = 24) {
    int n = 0;
    for (double y = box.y; y < box.y + box.height; y += 1)
        for (double x = box.x; x < box.x + box.width; x += 1) {
            if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) continue;
            const uint32_t c = s.at(x, y);
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                        static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
            n += near;
        }
    return n;
}

/// Pixels in `box` of the picture whose green stands well above red and
/// blue (a Send button's face).
int greenPixels(const qrxtest::Shot& s, const platform::Rectangle& box) {
    int n = 0;
    for (double y = box.y; y < box.y + box.height; y += 1)
        for (double x = box.x; x < box.x + box.width; x += 1) {
            if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) continue;
            const uint32_t c = s.at(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            n += g > r + 40 && g > b + 40;
        }
    return n;
}

/// One turn of the loop as the application turns it (the leaderboard's
/// list takes its rows on the stage's frame), then the network.
void playerFrame(qrxtest::GameChain& chain) {
    chain.frame();
    platform::NetworkPump::getInstance().poll(5);
}

/// Such turns until `done` holds; false when `limit` turns pass first.
template <class F>
bool turnsUntil(qrxtest::GameChain& chain, F done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        playerFrame(chain);
    }
    return done();
}

/// Such turns until `done` holds, for at most `seconds` of real time (the
/// services answer in real time).
template <class F>
bool answeredUntil(qrxtest::GameChain& chain, F done, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        playerFrame(chain);
    }
    return done();
}

/// Frames until `done` holds, for at least `frames` turns and at least
/// `seconds` of real time: the virtual clock can spend a frame budget in a
/// second while an art package still loads on its thread.
template <class F>
bool framesAndSecondsUntil(qrxtest::GameChain& chain, F done, int frames, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int i = 0; i < frames || std::chrono::steady_clock::now() < end; ++i) {
        if (done()) return true;
        chain.frame();
    }
    return done();
}

}  // namespace

TEST_P(PhoneWalk, FromTheTutorialToARoundPastAFriendAsANewPlayerMeetsThem) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Walk walk = GetParam();
    const std::string tag = std::string(walk.locale) + "-" + std::to_string(walk.w) + "x" + std::to_string(walk.h);
    auto phone = qrxtest::playScriptPhone();
    // A slow network's services, by hand: every answer waits this long.
    if (const char* delay = std::getenv("QRX_WALK_ANSWER_DELAY_MS")) phone->svc.setAnswerDelay(std::atoi(delay));
    qrxtest::ProcessReset reset;
    // The walk's frames outrun real time while the services answer in real
    // time: a loaded machine's token must not meet the wait for one that
    // never comes, which runs on the game's clock.
    const int64_t tokenWait = corvane::Storage::s_tokenTimeoutMs;
    corvane::Storage::s_tokenTimeoutMs = 10 * 60 * 1000;
    struct RestoreTokenWait {
        int64_t ms;
        ~RestoreTokenWait() { corvane::Storage::s_tokenTimeoutMs = ms; }
    } restoreTokenWait{tokenWait};
    // This week before she plays: two friends ahead, the others yet to play,
    // so her own row lies among the first the board draws.
    phone->svc.withState([&](qrxtest::SocialState& s) {
        auto& week = s.values[phone->svc.weekMetric(0)];
        for (size_t i = 0; i < s.friends.size(); ++i)
            if (s.friends[i].plays) week[s.friends[i].qid] = i < 2 ? 90000 - static_cast<int64_t>(i) : 0;
        return 0;
    });
    // The device's folder outlives the first start: the restart reads it.
    platform::File::setStorageRoot(phone->dir.path() / "device");
    auto first = std::make_unique<qrxtest::GameChain>(walk.w, walk.h, std::string(walk.locale));
    auto& chain = *first;
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& stage = *chain.stage;

    // ---- The tutorial, pressed through by the unattended player; the test
    // presses the login prompt's button itself. Every lesson and offer is
    // looked at once it rests.
    std::map<const void*, AtRest> rest;
    std::string promptSeen;
    int successFrames = 0;
    bool welcomeLooked = false, shareLooked = false, successLooked = false, loginPressed = false;
    int roundTwoClock = -1, clockAfterUnlock = -1;
    std::shared_ptr<qrx::UnlockPowerUpDialog> unlock;
    // The board's colours, read as the welcome lesson comes (still above the
    // screen): beside the lesson at rest a random board may show no gem of a
    // colour it holds.
    std::map<std::string, double> boardColours;
    auto look = [&](const std::shared_ptr<norvo2::QBaseDialog>& d) {
        if (!d || !d->stage() || !d->visible()) return;
        auto& r = rest[d.get()];
        if (auto welcome = std::dynamic_pointer_cast<qrx::WelcomeDialog>(d); welcome && !r.seen)
            if (auto shot = qrxtest::takeShot(*window, "phonewalk-welcome-board-" + tag + ".png"))
                boardColours = boardHues(*shot, welcome->getBounds(&stage));
        if (r.checked || !r.settled(*d)) return;
        r.checked = true;
        EXPECT_TRUE(qrxtest::wholeOnScreen(*d, stage)) << typeid(*d).name() << " is cut";
        if (auto welcome = std::dynamic_pointer_cast<qrx::WelcomeDialog>(d); welcome && !welcomeLooked) {
            welcomeLooked = true;
            ASSERT_TRUE(welcome->txt2);
            EXPECT_EQ(welcome->txt2->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Text1"))
                << "the first lesson teaches the tap rule";
            auto shot = qrxtest::takeShot(*window, "phonewalk-welcome-" + tag + ".png");
            ASSERT_TRUE(shot);
            EXPECT_GT(qrxtest::brightPixels(*shot, welcome->txt2->getBounds(&stage)), 40) << "its text is drawn";
            // The lesson's row draws the game's five colours: every colour of
            // the board is among them and the row draws no other. The first
            // board deals no Green, so the row's Green (its fill) is allowed too.
            auto gems = welcome->getChildByName("gems");
            ASSERT_TRUE(gems) << "the welcome lesson's gems";
            const auto& hues = boardColours;
            auto allowed = hues;
            allowed.try_emplace(qrx::TileType::GREEN, hueOf(0x2FB845));
            EXPECT_GE(hues.size(), 3u) << "the board's gems are drawn as the lesson comes";
            for (const auto& kind : qrx::TileType::COMMON_GEMS()) {
                if (!qrx::FTUEUtil::getTilesByTileType(kind, 0, 1000).empty()) {
                    EXPECT_TRUE(hues.count(kind)) << kind << " is on the board but not drawn";
                }
            }
            std::map<std::string, int> matched;
            int strong = 0, foreign = 0;
            const auto g = gems->getBounds(&stage);
            for (double y = g.y; y < g.y + g.height; y += 1)
                for (double x = g.x; x < g.x + g.width; x += 1) {
                    const double h = hueOf(shot->at(x, y));
                    if (h < 0) continue;
                    ++strong;
                    const auto near = std::min_element(
                        allowed.begin(), allowed.end(),
                        [&](const auto& a, const auto& b) { return hueGap(a.second, h) < hueGap(b.second, h); });
                    if (near == allowed.end() || hueGap(near->second, h) > 12)
                        ++foreign;
                    else
                        ++matched[near->first];
                }
            EXPECT_LE(foreign * 10, strong) << "the lesson draws a colour the board does not have";
            for (const auto& [kind, hue] : hues) EXPECT_GE(matched[kind], 20) << kind << " is missing from the lesson";
        }
        if (auto share = std::dynamic_pointer_cast<qrx::FtueShare>(d); share && !shareLooked) {
            shareLooked = true;
            ASSERT_TRUE(share->closeBtn);
            EXPECT_TRUE(qrxtest::wholeOnScreen(*share->closeBtn, stage)) << "the share offer's close";
        }
    };
    // The selection lesson's tips, each looked at once it has faded in: the
    // text it shows, whether Super was chosen then, and whether it lies above
    // the dimming (drawn after the sheet in the same layer, its pixels bright).
    struct TipSeen {
        std::string text;
        bool superChosen = false;
        bool aboveSheet = false;
        int bright = 0;
    };
    std::vector<TipSeen> selectionTips;
    std::vector<std::string> roundTwoTips;
    std::set<const void*> tipsLooked;
    auto lookAtTips = [&] {
        if (!qrx::Global::guide) return;
        for (const auto& d : qrx::Global::guide->dialogs()) {
            auto tip = std::dynamic_pointer_cast<qrx::TutorialTipDialog>(d);
            if (!tip || !tip->stage() || !tip->shown() || tip->alpha() < 0.999 || !tip->tipText ||
                tipsLooked.count(tip.get()))
                continue;
            auto selection = qrx::RoundScreens::selectionDialog();
            const bool inSelection = Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_FIRST && !inRound() &&
                                     selection && selection->stage() && selection->visible();
            const bool inRoundTwo = Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_SECOND && inRound();
            if (!inSelection && !inRoundTwo) continue;
            tipsLooked.insert(tip.get());
            if (inRoundTwo) {
                roundTwoTips.push_back(tip->tipText->text());
                continue;
            }
            TipSeen seen;
            seen.text = tip->tipText->text();
            seen.superChosen = selection->checkPurpleSelected();
            const auto& sheet = qrx::Global::guide->mask();
            auto* layer = tip->parent();
            seen.aboveSheet = sheet && sheet->parent() == layer && layer &&
                              layer->getChildIndex(tip.get()) > layer->getChildIndex(sheet.get());
            auto shot = qrxtest::takeShot(
                *window, "phonewalk-selection-tip-" + std::to_string(selectionTips.size()) + "-" + tag + ".png");
            // Its white text: under the sheet it would draw grey.
            if (shot) seen.bright = qrxtest::brightPixels(*shot, tip->tipText->getBounds(&stage));
            selectionTips.push_back(seen);
        }
    };
    // Once the player has pressed the login, the test presses everything
    // itself: nothing plays on and leaves the home page.
    bool held = false;
    Presser press;
    // What the held player closes: the share offer once looked at, the
    // popups and last week's result page.
    auto closeAsAPlayer = [&] {
        if (!held) return;
        auto active = engine::PopupQueueManager::getInstance().getActiveDialog();
        if (auto share = std::dynamic_pointer_cast<qrx::FtueShare>(active);
            share && share->closeBtn && rest[share.get()].checked)
            press(*share->closeBtn);
        closeWhatLiesOver(press);
    };
    auto& fb = qrx::FacebookManager::getInstance();
    auto watch = [&] {
        lookAtTips();
        if (qrx::Global::guide)
            for (const auto& d : qrx::Global::guide->dialogs()) look(d);
        auto active =
            std::dynamic_pointer_cast<norvo2::QBaseDialog>(engine::PopupQueueManager::getInstance().getActiveDialog());
        look(active);
        // The second round: its clock as it starts, and once the unlock lesson has gone.
        if (Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_SECOND && inRound() && qrx::Global::guide) {
            roundTwoClock = std::max(roundTwoClock, qrx::GemBoxModel::timeLeft);
            std::shared_ptr<qrx::UnlockPowerUpDialog> shown;
            for (const auto& d : qrx::Global::guide->dialogs())
                if (auto u = std::dynamic_pointer_cast<qrx::UnlockPowerUpDialog>(d); u && u->stage()) shown = u;
            if (shown && !unlock) {
                unlock = shown;
            } else if (unlock && !unlock->stage() && clockAfterUnlock < 0) {
                clockAfterUnlock = qrx::GemBoxModel::timeLeft;
            }
        }
        // The first login's reward: the player looks at it and closes it.
        if (auto success = std::dynamic_pointer_cast<qrx::FBLoginSuccessDialog>(active);
            success && success->close_btn && success->close_btn->stage() && success->mouseChildren()) {
            look(success);
            successLooked = successLooked || rest[success.get()].checked;
            if (++successFrames == 90) qrxtest::pressOn(*success->close_btn);
        }
        // The login prompt (the registry's own): the player logs in once it takes input.
        if (qrx::Global::uiManager)
            if (auto p =
                    qrx::Global::uiManager->getSingleDialogAs<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
                p && p->stage()) {
                look(p);
                promptSeen = std::string(p->visible() ? "v" : "-") + (p->mouseChildren() ? "m" : "-") +
                             (rest[p.get()].checked ? "c" : "-") + std::to_string(p->x());
            }
        if (qrx::Global::uiManager && !loginPressed)
            if (auto prompt =
                    qrx::Global::uiManager->getSingleDialogAs<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
                prompt && prompt->stage() && prompt->visible() && prompt->mouseChildren() && prompt->fb_btn) {
                if (rest[prompt.get()].checked) loginPressed = qrxtest::pressOn(*prompt->fb_btn);
            }
        if (loginPressed && !held) {
            held = true;
            chain.app->rounds().setAutoplay(false);
        }
        closeAsAPlayer();
    };
    // Where a walk that never reaches the prompt stands: what is shown and
    // what the round and the unattended player would take next.
    auto standing = [&] {
        std::string out =
            "; state " + (qrx::Global::gameBoard ? qrx::Global::gameBoard->GameState() : std::string("none"));
        out += " clock " + std::to_string(qrx::GemBoxModel::timeLeft);
        out += std::string(" clickable ") + (qrx::GemBoxModel::clickable() ? "1" : "0");
        out += " active '" + engine::PopupQueueManager::getInstance().getActiveDialogName() + "'";
        if (auto score = qrx::ScoreDialog_iOS_iPhone::shownInstance())
            out += " score step " + std::to_string(static_cast<int>(score->step()));
        if (qrx::Global::guide)
            for (const auto& d : qrx::Global::guide->dialogs())
                if (d && d->stage()) out += std::string(" guide ") + typeid(*d).name() + (d->visible() ? "+" : "-");
        if (auto* home = qrx::McHome_iOS_iPhone::installed()) out += " home " + home->uiState();
        if (auto d = qrx::RoundScreens::selectionDialog(); d && d->stage())
            out += std::string(" selection") + (d->visible() ? "+" : "-");
        if (qrx::LoadingViewManager::getInstance().showing()) out += " loading";
        return out;
    };
    // The guided rounds run on the device alone, on the virtual clock.
    ASSERT_TRUE(framesAndSecondsUntil(
        chain,
        [&] {
            watch();
            return loginPressed;
        },
        60000, 30))
        << "no login prompt; section " << Guide_iOS_iPhone::curSection << " prompt closed "
        << qrxtest::trackedMilestone("login_friend_board") << " score 2 "
        << qrxtest::trackedMilestone("score_board_2_close") << " seen " << promptSeen << standing();
    // The login and its sync take the services' real time.
    ASSERT_TRUE(chain.runUntilAnswered(
        [&] {
            watch();
            return fb.LoginState == qrx::FacebookManager::LoginState_Logon && !qrx::GameModelManager::userIsNew() &&
                   shareLooked && qrxtest::boardIn() && !qrx::LoadingViewManager::getInstance().showing() &&
                   !engine::PopupQueueManager::getInstance().hasActiveDialog();
        },
        90))
        << "login " << fb.LoginState << " share " << shareLooked << " board " << qrxtest::boardIn() << " dialog "
        << engine::PopupQueueManager::getInstance().getActiveDialogName();
    EXPECT_TRUE(welcomeLooked);
    EXPECT_TRUE(successLooked) << "the login reward was not seen at rest";
    // The first merge of a new account may ask to sync again (its notice goes
    // with the success); a save in flight or a failure must not show it.
    ASSERT_TRUE(qrxtest::homePage());
    EXPECT_FALSE(qrxtest::homePage()->syncNoticeShowing()) << "a new player is left reading that the sync failed";
    EXPECT_EQ(errors().find("loginSync syncBusy"), std::string::npos) << errors();
    EXPECT_EQ(errors().find("loginSync syncFail"), std::string::npos) << errors();
    ASSERT_TRUE(unlock) << "no unlock lesson in the second round";
    EXPECT_GT(roundTwoClock, 0);
    EXPECT_EQ(clockAfterUnlock, roundTwoClock) << "the clock ran through GO and the unlock lesson";
    EXPECT_TRUE(qrxtest::trackedMilestone("score_board_1_close")) << callNames();
    EXPECT_TRUE(qrxtest::trackedMilestone("score_board_2_close"));
    EXPECT_TRUE(qrxtest::trackedMilestone("login_friend_board"));

    // ---- The selection lesson: "Tap Super" while Super waits, "Now tap
    // Play!" once it is chosen, each above its dimming; the second round's
    // one tip names neither.
    using QLocalization::QLoc;
    const std::string tapSuper = QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Intro_PowerUpSelect_Text2");
    const std::string tapPlay = QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Intro_PowerUpSelect_Text3");
    const std::string fill = QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Click_To_Fill");
    ASSERT_EQ(selectionTips.size(), 2u) << "tips seen in the selection lesson";
    const struct {
        const std::string& text;
        bool superChosen;
    } tipSteps[] = {{tapSuper, false}, {tapPlay, true}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("selection tip " + std::to_string(i));
        const auto& seen = selectionTips[i];
        EXPECT_EQ(seen.text, tipSteps[i].text);
        EXPECT_EQ(seen.superChosen, tipSteps[i].superChosen) << "the tip names another step";
        EXPECT_TRUE(seen.aboveSheet) << "the tip lies under the dimming sheet";
        EXPECT_GT(seen.bright, 40) << "the tip's text is drawn dimmed";
    }
    EXPECT_EQ(roundTwoTips, std::vector<std::string>{fill});

    // ---- On the leaderboard, held there: last week's result page is closed
    // by its Later, as a player closes it.
    auto& popups = engine::PopupQueueManager::getInstance();
    auto pageUp = [] {
        auto page = qrx::ResultPageDialogMobile::getSharedInstance();
        return page && page->stage() && page->visible();
    };
    ASSERT_TRUE(answeredUntil(
        chain,
        [&] {
            closeAsAPlayer();
            return qrxtest::boardIn() && !pageUp() && !popups.hasActiveDialog() && !rowsDrawn().empty();
        },
        60))
        << "page " << pageUp() << " board " << qrxtest::boardIn() << " rows " << rowsDrawn().size() << " dialog " <<
        [&] {
            auto a = popups.getActiveDialog();
            return a ? std::string(typeid(*a).name()) : std::string("none");
        }()
        << " home " << (qrxtest::homePage() ? qrxtest::homePage()->uiState() : std::string("-")) << " friends "
        << fb.getFriendQids().size() << " ordered "
        << qrx::LeaderBoardManager::getInstance().getFriendQidsOrderByScore().size() << " me '"
        << qrx::LeaderBoardManager::getInstance().myQid() << "' renderers " <<
        [] {
            auto b = qrx::LeaderBoardDialogMobile::getSharedInstance();
            if (!b) return std::string("no board");
            const auto& l = b->list();
            return std::to_string(l->rendererAmount()) + " touching " + std::to_string(l->touching()) + " rebuilds " +
                   std::to_string(b->rebuilds()) + " on stage " + std::to_string(l->stage() != nullptr) + " size " +
                   std::to_string(l->width()) + "x" + std::to_string(l->height()) + " pointer down " +
                   std::to_string(l->stage() && l->stage()->pointerDown());
        }()
        << (qrxtest::takeShot(*window, "phonewalk-board-" + tag + ".png") ? "" : " (no shot)");
    // The home page takes presses again once the last dialog has gone; the
    // result page may come as the board settles.
    for (int i = 0; i < 60; ++i) {
        closeAsAPlayer();
        playerFrame(chain);
    }
    ASSERT_TRUE(answeredUntil(
        chain,
        [&] {
            closeAsAPlayer();
            return qrxtest::boardIn() && !pageUp() && !popups.hasActiveDialog();
        },
        30))
        << "the leaderboard does not stay up; page " << pageUp() << " dialog " << popups.getActiveDialogName();
    auto& svc = phone->svc;
    qrxtest::SocialUser me;
    std::map<std::string, qrxtest::SocialUser> friends;  // who plays, by qid
    svc.withState([&](qrxtest::SocialState& s) {
        me = s.me;
        for (const auto& f : s.friends)
            if (f.plays) friends[f.qid] = f;
        return 0;
    });

    // ---- Her own row, as soon as she is logged in: the tutorial's best,
    // which her record holds, drawn as a row with that figure draws it.
    {
        auto* record = qrx::Player::record();
        ASSERT_TRUE(record);
        const int best = static_cast<int>(record->maxScore());
        ASSERT_GT(best, 0) << "the tutorial scored nothing";
        ASSERT_TRUE(turnsUntil(
            chain, [&] { return rowOf(me.qid) != nullptr; }, 120))
            << "her own row is not drawn with her best (she ranks last with none): " << rowsListed();
        auto* mine = rowOf(me.qid);
        EXPECT_EQ(mine->score(), best) << "her row shows another best than her record's";
        EXPECT_EQ(static_cast<int>(qrx::LeaderBoardManager::getInstance().myScore()), best);
        auto drawnWith = [&](int score) {
            auto row = std::make_shared<qrx::LeaderBoardMobileTileWrapper>();
            row->changeContent(1, me.name, score, 0, me.qid, true, true, 0, 0, 0);
            return scorePixels(*row);
        };
        const auto withBest = drawnWith(best);
        EXPECT_NE(withBest, drawnWith(0)) << "the score field draws no figure";
        EXPECT_EQ(scorePixels(*mine), withBest) << "her row draws another figure";
    }

    // ---- A gift sent from a friend's row reaches her inbox at the service.
    std::string gifted;
    for (const auto& q : rowsDrawn())
        if (auto* row = rowOf(q); friends.count(q) && row && row->btnSend() && row->btnSend()->visible() &&
                                  !(row->btnCoverGive() && row->btnCoverGive()->visible())) {
            gifted = q;
            break;
        }
    ASSERT_FALSE(gifted.empty()) << "no friend's Send on the leaderboard";
    ASSERT_EQ(CD::GET_STATUS(gifted, CD::MYST), CD::FREE);
    // Her row as drawn: her photo in, the Send inside the row.
    ASSERT_TRUE(answeredUntil(
        chain, [&] { return rowOf(gifted) && rowOf(gifted)->photoDrawn(); }, 30))
        << "her photo never came";
    EXPECT_TRUE(insideFrame(rowOf(gifted)->btnSend()->getBounds(&stage), rowOf(gifted)->getBounds(&stage)))
        << "the Send runs out of her row";
    ASSERT_NE(inboxAtTheService(svc, gifted).find("#count=0"), std::string::npos);
    ASSERT_TRUE(qrxtest::pressOn(*rowOf(gifted)->btnSend()));
    auto giftCalls = [&] {
        size_t n = 0;
        for (const auto& r : svc.requests("/msc/"))
            if (r.query.find("action=sendRequest") != std::string::npos) ++n;
        return n;
    };
    ASSERT_TRUE(answeredUntil(
        chain, [&] { return giftCalls() > 0; }, 30))
        << "the gift never left the phone";
    // The service logs a call as it arrives, before it has stored the gift.
    std::string herInbox;
    answeredUntil(
        chain,
        [&] {
            herInbox = inboxAtTheService(svc, gifted);
            return herInbox.find("#count=0") == std::string::npos;
        },
        30);
    EXPECT_NE(herInbox.find("#count=1"), std::string::npos) << herInbox;
    EXPECT_NE(herInbox.find(" from " + me.qid + "<"), std::string::npos) << herInbox;
    ASSERT_TRUE(turnsUntil(
        chain,
        [&] {
            auto* row = rowOf(gifted);
            return CD::GET_STATUS(gifted, CD::MYST) == CD::IN_COOL_DOWN && row && !row->btnSend()->visible();
        },
        600))
        << "her Send does not cool down: " << CD::GET_STATUS(gifted, CD::MYST);

    // ---- A waiting gift accepted in the inbox: its energy in the HUD once it closes.
    auto& inbox = qrx::InboxManager::getInstance();
    auto hud = [] { return qrxtest::homePage() ? qrxtest::homePage()->hud() : nullptr; };
    auto lbBoard = qrx::LeaderBoardDialogMobile::getSharedInstance();
    ASSERT_TRUE(lbBoard && lbBoard->msgCenter());
    auto msc = lbBoard->msgCenter();
    ASSERT_TRUE(answeredUntil(
        chain, [&] { return inbox.count > 0 && msc->count->visible(); }, 30))
        << "no waiting gift shown; count " << inbox.count;
    const int waiting = inbox.count;
    EXPECT_EQ(msc->count->text(), std::to_string(waiting)) << "the button's count";
    auto& player = *qrx::Global::player;
    // A reward never fills energy past its top: the player has spent some
    // (as rounds spend it), so the gift's 3 show.
    if (player.energy() + 3 > player.energyMax()) {
        player.addEnergy(static_cast<int>(player.energyMax() - player.energy()) - 10, "spend|test", false);
        qrx::PlayerManager::send(qrx::PlayerEvent::HUD_DATA_CHANGED);
    }
    const int energyBefore = static_cast<int>(player.energy());
    ASSERT_TRUE(turnsUntil(
        chain, [&] { return hud() && hud()->energyTxt->text() == std::to_string(energyBefore); }, 120));
    ASSERT_TRUE(qrxtest::pressOn(*msc));
    std::shared_ptr<platform::TextField> accept;
    ASSERT_TRUE(answeredUntil(
        chain,
        [&] {
            auto view = inbox.webView();
            if (!inbox.showing || !view || !view->view() || !view->view()->stage()) return false;
            for (const auto& c : view->view()->children())
                if (auto f = std::dynamic_pointer_cast<platform::TextField>(c);
                    f && f->text().rfind("Accept", 0) == 0) {
                    accept = f;
                    return true;
                }
            return false;
        },
        30))
        << "the inbox shows no gift to accept";
    ASSERT_NE(accept->text().find("energy_3"), std::string::npos) << accept->text();
    ASSERT_TRUE(qrxtest::pressOn(*accept));
    ASSERT_TRUE(answeredUntil(
        chain, [&] { return inbox.count == waiting - 1; }, 30))
        << "count " << inbox.count;
    auto panel = std::dynamic_pointer_cast<qrx::MSCPanel>(qrx::HomeParts::get().dialog("MSCPanel"));
    ASSERT_TRUE(panel && panel->close_Btn && panel->close_Btn->stage());
    ASSERT_TRUE(qrxtest::pressOn(*panel->close_Btn));
    auto* home = qrxtest::homePage();
    ASSERT_TRUE(home && home->hud());
    ASSERT_TRUE(answeredUntil(
        chain,
        [&] {
            return static_cast<int>(player.energy()) == energyBefore + 3 &&
                   hud()->energyTxt->text() == std::to_string(energyBefore + 3);
        },
        30))
        << "energy " << player.energy() << " drawn '" << hud()->energyTxt->text() << "', before " << energyBefore
        << "; deltas waiting at the service " << (svc.dataService() ? svc.dataService()->deltas(me.qid).size() : 0u)
        << "; errors " << errors();
    for (int i = 0; i < 30; ++i) playerFrame(chain);
    {
        auto shot = qrxtest::takeShot(*window, "phonewalk-inbox-energy-" + tag + ".png");
        ASSERT_TRUE(shot);
        const auto e = hud()->energyTxt->getBounds(&stage);
        EXPECT_LE(hud()->energyTxt->textWidth() + 4, hud()->energyTxt->boxWidth()) << "the energy figure is cut";
        EXPECT_TRUE(insideFrame(e, hud()->energyTxt->parent()->getChildAt(0)->getBounds(&stage)))
            << "the energy figure runs out of its capsule";
        for (const auto& other : {hud()->goldTxt, hud()->cashTxt, hud()->TreasureTxtBlue, hud()->TreasureTxtGreen}) {
            if (other && other->visible() && other->stage()) {
                EXPECT_FALSE(overlap(e, other->parent()->getBounds(&stage))) << "a figure lies over the energy";
            }
        }
        EXPECT_GT(pixelsNear(*shot, e, 0xFFFFFF, 0), 10) << "the energy figure draws";
    }

    // ---- The store and the achievements, opened from the home as a new
    // player opens them: each drawn whole, every text inside its box, and
    // closed by its own button, back to the home.
    auto homeUp = [&] {
        auto* h = qrxtest::homePage();
        return h && h->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD && h->leaderboardShown() &&
               h->leaderBoard()->x() == 0 && !popups.hasActiveDialog() && !pageUp();
    };
    {
        auto bar = home->hudBelow();
        ASSERT_TRUE(bar && bar->shoppingBtn && bar->close_Btn);
        ASSERT_TRUE(answeredUntil(chain, [&] {
            closeAsAPlayer();
            return homeUp() &&
                   qrx::UIManager::getInstance().packageArrived(qrx::UIManager_iOS_iPhone::RAD_SHOP_DIALOG_URL);
        })) << "the home is not back, or the store's art never came";
        ASSERT_TRUE(qrxtest::pressOn(*bar->shoppingBtn));
        ASSERT_TRUE(answeredUntil(chain, [&] { return !bar->locked() && bar->shopPanel(); })) << "no store";
        auto shop = std::dynamic_pointer_cast<qrx::ShopDialog_iOS_iPhone>(bar->shopPanel());
        ASSERT_TRUE(shop);
        auto grid = shop->grid(shop->currentTab());
        ASSERT_TRUE(answeredUntil(chain, [&] {
            grid = shop->grid(shop->currentTab());
            return grid && !grid->m_items.empty() && shop->mouseChildren();
        })) << "the store shows no offer";
        for (int i = 0; i < 30; ++i) playerFrame(chain);
        ASSERT_TRUE(qrxtest::takeShot(*window, "phonewalk-store-" + tag + ".png"));
        // The tab ring and the border's stroke reach a few pixels past the panel's face.
        auto box = shop->getBounds(&stage);
        EXPECT_TRUE(insideFrame(
            box, {-8, 0, static_cast<double>(stage.stageWidth()) + 16, static_cast<double>(stage.stageHeight())}))
            << "the store runs off the screen";
        EXPECT_EQ(cutTexts(*shop), "") << "texts cut in the store";
        // Each tab reads the locale's name of what it sells, as the items are named elsewhere.
        for (auto [tab, word] : {std::pair{shop->type1.get(), QLoc::t("Items", "cash")},
                                 {shop->type2.get(), QLoc::t("Dialogs", "PATxtCoins")},
                                 {shop->type3.get(), QLoc::t("Items", "energy_friendlyName")},
                                 {shop->type4.get(), QLoc::t("Items", "treasure1_friendlyName")},
                                 {shop->type5.get(), QLoc::t("Items", "treasure2_friendlyName")}}) {
            auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(tab);
            auto label = clip ? clip->findChild<platform::TextField>(qrx::ShopDialog_iOS_iPhone::TAB_LABEL) : nullptr;
            ASSERT_TRUE(label) << "a tab without its word";
            EXPECT_EQ(label->text(), word);
        }
        ASSERT_TRUE(qrxtest::pressOn(*bar->close_Btn));
        ASSERT_TRUE(answeredUntil(chain, [&] { return !shop->stage() && !bar->locked(); }))
            << "the store does not close";
    }
    {
        // Back on the leaderboard, the tutorial's award waits: the panel
        // comes by itself, is collected and closed; then the leaderboard's
        // button opens it again, with Close.
        auto& achievements = qrx::AchievementController::getInstance();
        auto view = achievements.view();
        ASSERT_TRUE(view);
        auto panelIn = [&] { return view->stage() && view->visible() && view->x() == 0 && !achievements.busy(); };
        auto lookAtPanel = [&](const std::string& name) {
            for (int i = 0; i < 10; ++i) playerFrame(chain);
            auto shot = qrxtest::takeShot(*window, "phonewalk-" + name + "-" + tag + ".png");
            ASSERT_TRUE(shot);
            // The list's window is full of rows, each with its title drawn:
            // a row scrolled to near the end must not leave one row alone.
            const auto& list = *view->list();
            const auto corner = list.localToGlobal({0, 0}), far = list.localToGlobal({list.width(), list.height()});
            const platform::Rectangle frame{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
            const auto rows = list.renderers();
            ASSERT_FALSE(rows.empty());
            // The rows' pitch on the stage; a row's flare may reach past it.
            const double rowHeight = list.row(0)->itemHeight() * (frame.height / list.height());
            const size_t fits = std::min(rows.size(), static_cast<size_t>(frame.height / rowHeight));
            size_t drawn = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                auto row = list.row(static_cast<int>(i));
                if (!insideFrame(row->title()->getBounds(&stage), frame)) continue;
                EXPECT_GT(qrxtest::brightPixels(*shot, row->title()->getBounds(&stage)), 20)
                    << "row " << i << " '" << row->title()->text() << "' is not drawn";
                ++drawn;
            }
            EXPECT_GE(drawn, fits) << "rows in the list's window, of " << rows.size();
            // Its parts, the list's rows aside: they scroll behind the list's frame.
            for (int i = 0; i < view->numChildren(); ++i)
                if (auto part = view->getChildAt(i); part && part != view->list() && part->visible()) {
                    EXPECT_TRUE(qrxtest::wholeOnScreen(*part, stage)) << "the achievements are cut";
                }
            EXPECT_EQ(cutTexts(*view), "") << "texts cut in the achievements";
        };
        ASSERT_TRUE(answeredUntil(chain, panelIn)) << "the waiting award's panel never came";
        ASSERT_EQ(view->buttonStatus(), qrx::AchievementView::BUTTON_COLLECT);
        lookAtPanel("achievement-award");
        const double gold = player.gold();
        ASSERT_TRUE(qrxtest::pressOn(*view->collectButton()));
        ASSERT_TRUE(turnsUntil(
            chain, [&] { return view->buttonStatus() == qrx::AchievementView::BUTTON_CLOSE && !achievements.busy(); },
            600))
            << "the award is not collected";
        EXPECT_GT(player.gold(), gold) << "the award paid nothing";
        ASSERT_TRUE(qrxtest::pressOn(*view->closeButton()));
        ASSERT_TRUE(answeredUntil(chain, [&] {
            closeAsAPlayer();
            return !view->visible() && homeUp();
        })) << "the achievements do not close to the home";
        // The flip to the board's achievement page, where its button lies.
        auto board = qrxtest::homePage()->leaderBoard();
        ASSERT_TRUE(board && board->baseBoard());
        auto& parts = *board->baseBoard();
        auto flipTo = [&](const platform::DisplayObject& button, const std::string& page) {
            ASSERT_TRUE(qrxtest::pressOn(button));
            ASSERT_TRUE(turnsUntil(
                chain, [&] { return !board->flipping() && board->currentPage() == page; }, 300))
                << "no flip to " << page;
        };
        ASSERT_TRUE(parts.btnScorePage() && parts.btnAchievementPage() && parts.btnAchievementList());
        flipTo(*parts.btnScorePage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
        ASSERT_TRUE(parts.btnAchievementList()->visible());
        ASSERT_TRUE(qrxtest::pressOn(*parts.btnAchievementList()));
        ASSERT_TRUE(turnsUntil(chain, panelIn, 300))
            << "the leaderboard's button opens no achievements: button " << parts.btnAchievementList()->visible()
            << " view " << (view->stage() != nullptr) << view->visible() << " at " << view->x() << " busy "
            << achievements.busy() << " home " << qrxtest::homePage()->uiState() << " dialog "
            << popups.getActiveDialogName()
            << (qrxtest::takeShot(*window, "phonewalk-achievements-button-" + tag + ".png") ? "" : " (no shot)");
        EXPECT_EQ(view->buttonStatus(), qrx::AchievementView::BUTTON_CLOSE);
        lookAtPanel("achievements");
        ASSERT_TRUE(qrxtest::pressOn(*view->closeButton()));
        ASSERT_TRUE(answeredUntil(chain, [&] {
            closeAsAPlayer();
            return !view->visible() && homeUp();
        })) << "the achievements do not close to the home";
        flipTo(*parts.btnAchievementPage(), qrx::LeaderBoardDialogMobile::SCORE);
    }

    // ---- This week: eight friends far ahead (the gifted one first, so her
    // row is on the first page) and one just above the player's best; the
    // others have no score. The next start brings it.
    auto& board = qrx::LeaderBoardManager::getInstance();
    // Her best since the login: the tutorial's, on her row and her record.
    const int64_t myBest = static_cast<int64_t>(std::max(0.0, board.myScore()));
    std::string passed;
    for (const auto& [q, f] : friends)
        if (q != gifted && q >= "10000120") {
            passed = q;
            break;
        }
    ASSERT_FALSE(passed.empty());
    svc.withState([&](qrxtest::SocialState& s) {
        auto& week = s.values[svc.weekMetric(0)];
        int ahead = 0;
        for (const auto& [q, f] : friends) week[q] = q != passed && ahead++ < 8 ? 50000000 + ahead : 0;
        week[gifted] = 60000000;
        week[passed] = myBest + 1;
        week[me.qid] = myBest;
        return 0;
    });

    // ---- The restart: the same device later on (the clock goes on from
    // where it was), logged in by itself, pressed by the test alone. In this
    // process, every singleton anew: a process of its own could not be
    // looked at (its rows, its popups, its window).
    const int64_t epochNow = platform::Scheduler::current().clock().epochMs();
    {
        platform::Event away(platform::Event::DEACTIVATE);
        chain.stage->dispatchEvent(away);
    }
    window.reset();
    first.reset();
    platform::ProcessState::resetAll();
    auto clockAfter = platform::Scheduler::installVirtual(epochNow + 60 * 1000);
    corvane::Storage::s_tokenTimeoutMs = 10 * 60 * 1000;
    qrxtest::seedRuntimeDraws();
    auto second =
        std::make_unique<qrxtest::GameChain>(walk.w, walk.h, std::string(walk.locale), 0, qrxtest::packageDir(), false);
    auto& again = *second;
    auto& popupsNow = engine::PopupQueueManager::getInstance();
    auto& fbNow = qrx::FacebookManager::getInstance();
    auto& boardNow = qrx::LeaderBoardManager::getInstance();
    ASSERT_TRUE(again) << again.error;
    window = qrxtest::hiddenWindow(again.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& stage2 = *again.stage;
    // From its first frame on, as a player looks for what lies over the
    // home page (last week's result page may come before its art).
    Presser press2;
    ASSERT_TRUE(answeredUntil(
        again,
        [&] {
            closeWhatLiesOver(press2);
            return qrx::Global::initComplete && qrxtest::boardIn() &&
                   fbNow.LoginState == qrx::FacebookManager::LoginState_Logon &&
                   !qrx::LoadingViewManager::getInstance().showing() && !popupsNow.hasActiveDialog() && !pageUp() &&
                   boardNow.getScoreByQid(passed) == myBest + 1 && rowOf(gifted);
        },
        90))
        << "login " << fbNow.LoginState << " board " << qrxtest::boardIn() << " page " << pageUp() << " dialog "
        << popupsNow.getActiveDialogName() << " passed " << boardNow.getScoreByQid(passed) << " first screen "
        << (qrxtest::firstScreen() && qrxtest::firstScreen()->stage() && qrxtest::firstScreen()->visible())
        << (qrxtest::takeShot(*window, "phonewalk-restart-" + tag + ".png") ? "" : " (no shot)");
    ASSERT_EQ(static_cast<int64_t>(boardNow.myScore()), myBest) << "the week was set around another best";
    for (int i = 0; i < 60; ++i) playerFrame(again);
    // Her Send still cools down, drawn without it; another friend's is free
    // (no clock set back) and drawn.
    EXPECT_EQ(CD::GET_STATUS(gifted, CD::MYST), CD::IN_COOL_DOWN);
    auto* her = rowOf(gifted);
    ASSERT_TRUE(her);
    EXPECT_FALSE(her->btnSend()->visible()) << "her Send is offered again after the restart";
    qrx::LeaderBoardMobileTileWrapper* free = nullptr;
    for (const auto& q : rowsDrawn())
        if (auto* row = rowOf(q); !free && q != gifted && friends.count(q) && row->btnSend()->visible()) free = row;
    ASSERT_TRUE(free) << "no other friend's Send: every Send is held";
    {
        auto shot = qrxtest::takeShot(*window, "phonewalk-cooldown-" + tag + ".png");
        ASSERT_TRUE(shot);
        // The Send's place in each row: the free row's Send, moved to her row.
        const auto freeSend = free->btnSend()->getBounds(&stage2);
        auto herSend = freeSend;
        herSend.y += her->getBounds(&stage2).y - free->getBounds(&stage2).y;
        const int drawn = greenPixels(*shot, freeSend);
        EXPECT_GT(drawn, static_cast<int>(freeSend.width * freeSend.height / 4)) << "the free Send is not drawn";
        EXPECT_LT(greenPixels(*shot, herSend), drawn / 10) << "a Send is drawn on her row";
    }

    // ---- A round past a friend, played by presses: the passed-friend
    // popup is drawn whole with her photo inside its frame, and closes by
    // its button.
    home = qrxtest::homePage();
    ASSERT_TRUE(home && home->leaderBoard() && home->leaderBoard()->btnPlay);
    ASSERT_TRUE(qrxtest::pressOn(*home->leaderBoard()->btnPlay));
    auto selection = std::dynamic_pointer_cast<qrx::PowerUpSelectionDialog_iOS_iPhone>(home->powerUpSelection());
    ASSERT_TRUE(selection);
    ASSERT_TRUE(turnsUntil(
        again, [&] { return selection->visible() && selection->mouseChildren(); }, 300));
    ASSERT_TRUE(qrxtest::pressOn(*selection->playBtn));
    ASSERT_TRUE(turnsUntil(
        again, [] { return inRound(); }, 600))
        << "the round never started";
    int n = 0;
    std::shared_ptr<qrx::PopupExceedFriend_iOS_iPhone> popup;
    std::set<std::string> shown;  // the dialogs that came before it
    ASSERT_TRUE(turnsUntil(
        again,
        [&] {
            if (++n % 20 == 0 && qrx::GemBoxModel::clickable() && !qrx::GemBoxModel::isTimeUp())
                if (const qrx::Tile* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*again.stage, *t);
            auto active = popupsNow.getActiveDialog();
            if (active) shown.insert(typeid(*active).name());
            popup = std::dynamic_pointer_cast<qrx::PopupExceedFriend_iOS_iPhone>(active);
            if (popup) return popup->stage() != nullptr;
            if (auto* other = dynamic_cast<qrx::PopupDialog*>(active.get()); other && other->close_Btn)
                press2(*other->close_Btn);
            return false;
        },
        12000))
        << "no passed-friend popup; score " << boardNow.myScore() << " best before " << myBest << " rank "
        << boardNow.getMyRankByScore() << " home "
        << (qrxtest::homePage() ? qrxtest::homePage()->uiState() : std::string("-")) << " dialogs " <<
        [&] {
            std::string o;
            for (const auto& d : shown) o += d + " ";
            return o;
        }()
        << " errors " << errors()
        << (qrxtest::takeShot(*window, "phonewalk-round-" + tag + ".png") ? "" : " (no shot)");
    EXPECT_EQ(popup->friendId(), passed);
    ASSERT_TRUE(popup->friendItem && popup->friendItem->userImage);
    ASSERT_TRUE(answeredUntil(again, [&] {
        return popup->friendItem->userImage->getChildByName(qrx::PopupUserItem_iOS_iPhone::PICTURE_NAME) != nullptr;
    })) << "her photo never came";
    AtRest popupRest;
    ASSERT_TRUE(turnsUntil(
        again, [&] { return popupRest.settled(*popup) || (popupRest.still >= 5 && popupRest.seen); }, 300));
    EXPECT_TRUE(qrxtest::wholeOnScreen(*popup, stage2)) << "the passed-friend popup is cut";
    ASSERT_TRUE(popup->tipTxt);
    EXPECT_NE(popup->tipTxt->text().find(friends[passed].name), std::string::npos) << popup->tipTxt->text();
    EXPECT_TRUE(insideFrame(popup->tipTxt->getBounds(&stage2), popup->getBounds(&stage2))) << "its text";
    auto photo = popup->friendItem->userImage->getChildByName(qrx::PopupUserItem_iOS_iPhone::PICTURE_NAME);
    const auto photoBox = photo->getBounds(&stage2);
    EXPECT_FALSE(overlap(popup->tipTxt->getBounds(&stage2), photoBox)) << "the text lies over her photo";
    {
        auto shot = qrxtest::takeShot(*window, "phonewalk-passed-friend-" + tag + ".png");
        ASSERT_TRUE(shot);
        // Her picture, as the service's picture page draws it (one colour per uid).
        const uint32_t colour = static_cast<uint32_t>(std::hash<std::string>{}(friends[passed].snUid)) & 0xFFFFFFu;
        const double inner = 0.5;
        const platform::Rectangle middle{photoBox.x + photoBox.width * inner / 2,
                                         photoBox.y + photoBox.height * inner / 2, photoBox.width * inner,
                                         photoBox.height * inner};
        EXPECT_GT(pixelsNear(*shot, middle, colour) * 2, static_cast<int>(middle.width * middle.height))
            << "her photo is not drawn";
    }
    // The slot's frame without the photo holds the photo.
    popup->friendItem->userImage->removeChild(photo.get());
    const auto frame = popup->friendItem->getBounds(&stage2);
    popup->friendItem->userImage->addChild(photo);
    EXPECT_TRUE(insideFrame(photoBox, frame)) << "her photo runs over its frame";
    // Closed by its button, as a player closes it.
    ASSERT_TRUE(popup->close_Btn && popup->close_Btn->stage());
    ASSERT_TRUE(qrxtest::pressOn(*popup->close_Btn));
    EXPECT_TRUE(turnsUntil(
        again, [&] { return !popup->stage() && popupsNow.getActiveDialog() != popup; }, 300))
        << "the passed-friend popup does not close";
}

std::string walkName(const testing::TestParamInfo<Walk>& p) {
    return std::string(p.param.locale) + "_" + std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

INSTANTIATE_TEST_SUITE_P(Walks, PhoneWalk,
                         // zh_TW once more at the smallest layout, where text is tightest.
                         ::testing::Values(Walk{"en_US", 480, 800}, Walk{"ja_JP", 540, 960}, Walk{"ko_KR", 720, 1280},
                                           Walk{"zh_TW", 480, 800}),
                         walkName);
