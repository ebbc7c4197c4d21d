/*
 * Runs the side leaderboard: it turns the weekly score list and the kalith list into rows, shows
 * six at a time and counts down to the weekly reset. Each tab keeps its own rows and its own count
 * of skipped rows, and refreshDisplay draws the current tab from them. Lists may arrive before the
 * art, so the data methods work without a display, and assemble draws whatever is there once the
 * art is in. The panel is a single instance in a slot, built through makeByFactory. Listeners, a
 * periodic check and a per-frame countdown keep it current.
 */
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/Goal.h"
#include "Game/Classes/Player.h"
#include "Game/Display/LeaderBoard3/InviteGiftBar.h"
#include "Game/Display/LeaderBoard3/LB3Flip.h"
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/Viral/CoolDownManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayTween.h"
#include "platform/events/Event.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// Holds the one panel. The flag permitted is true only while makeByFactory runs the constructor.
struct Slot {
    std::shared_ptr<LeaderBoard3> panel;
    bool permitted = false;
};
Slot& slot() {
    static Slot s;
    static const platform::ProcessResetHook hook([] { slot() = Slot{}; });
    return s;
}

/// A list value as a 32-bit whole number; anything else gives 0.
int32_t wholeOf(double v) {
    // The range is tested before the cast, because converting a double outside int32_t is
    // undefined. So 12.5, NaN and 3000000000 all give 0.
    if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}
int32_t wholeOf(const nlohmann::json& v) { return v.is_number() ? wholeOf(v.get<double>()) : 0; }

std::string dialogs(const std::string& key, QLocalization::LocMap* map = nullptr) {
    return QLocalization::QLoc::t("Dialogs", key, map);
}

std::shared_ptr<engine::SocialNetworkUser> userOf(const std::string& qid, bool& isMe) {
    isMe = false;
    auto net = engine::GlobalEngine::socialNetwork;
    if (!net) return nullptr;
    // The id is optional; when nobody is logged in it equals no qid, and the lookup goes on to the
    // friends.
    if (net->getLoggedInUserId() == qid) {
        isMe = true;
        return net->getLoggedInUser();
    }
    return net->getFriendById(qid);
}
std::optional<std::string> myId() {
    auto net = engine::GlobalEngine::socialNetwork;
    return net ? net->getLoggedInUserId() : std::nullopt;
}
/// The server clock as the score table reads it (the device's until the server answered).
double serverNowMs() {
    const double ms = engine::GlobalEngine::serverTime();
    return ms > 0 ? ms : static_cast<double>(platform::Scheduler::current().clock().epochMs());
}
// Floored first because wholeOf turns fractions into 0: 1234.7 counts as 1234.
int32_t myXp() { return Global::player ? wholeOf(std::floor(Global::player->xp())) : 0; }
}  // namespace

namespace {
/// A loaded package draws the board (a class registered without art does not count).
bool artArrived() { return platform::ArtLibrary::getInstance().locate("LeaderBoard3BoardBase").symbol != nullptr; }

}  // namespace

bool LeaderBoard3::coverCooldownReady(const std::string& qid) {
    auto* cd = CoolDownManager::getInstance().pool_lbvc.getOrGenCDObj(qid);
    // A friend without a cool-down object counts as not ready, so the automatic scroll passes over
    // that row.
    return cd && cd->canSendOrCollect();
}

void LeaderBoard3::coverCooldownCheck(const std::string& qid) {
    if (auto* cd = CoolDownManager::getInstance().pool_lbvc.getOrGenCDObj(qid)) cd->checkTimeout();
}

LeaderBoard3::Hooks& LeaderBoard3::hooks() {
    // One set of replaceable functions, which the reset hook puts back to their defaults.
    static Hooks h;
    static const platform::ProcessResetHook hook([] { hooks() = Hooks(); });
    return h;
}

LeaderBoard3* LeaderBoard3::getInstance() {
    auto& s = slot();
    if (s.panel) return s.panel.get();
    try {
        // The returned object is dropped and the panel is read back from the slot, so the class
        // the factory makes has to end up there, as makeByFactory sees to.
        GameClassFactory::getInstance().createInstanceByName<LeaderBoard3>("LeaderBoard3");
    } catch (const std::exception&) {
        return nullptr;  // the table maps the name to no such class
    }
    return s.panel.get();
}

std::shared_ptr<LeaderBoard3> LeaderBoard3::makeByFactory() {
    auto& s = slot();
    if (s.panel) return s.panel;
    s.permitted = true;
    std::shared_ptr<LeaderBoard3> made;
    try {
        made = std::make_shared<LeaderBoard3>();
    } catch (...) {
        // Taken back on failure too, so a constructor that throws does not leave later direct
        // construction permitted.
        s.permitted = false;
        throw;
    }
    s.permitted = false;
    // Stored before the lists are read: filling the rows can reach code that calls getInstance,
    // which must find this panel rather than start a second one.
    s.panel = made;
    made->fillFromTable();
    return made;
}

void LeaderBoard3::setInstance(std::shared_ptr<LeaderBoard3> panel) {
    auto& s = slot();
    // The first panel stays; a later one is ignored.
    if (!s.panel) s.panel = std::move(panel);
}

std::shared_ptr<LeaderBoard3> LeaderBoard3::sharedInstance() {
    getInstance();
    return slot().panel;
}

void LeaderBoard3::registerArtClasses(platform::SymbolRegistry& r) {
    // One name stands for the whole set, so a second call registers nothing.
    if (r.has("LeaderBoard3ItemA")) return;
    r.registerClass<LeaderBoard3ItemA>("LeaderBoard3ItemA");
    r.registerClass<LeaderBoard3ItemB>("LeaderBoard3ItemB");
    r.registerClass<LeaderBoard3FlipItemRight>("LeaderBoard3FlipItemRight");
    r.registerClass<LeaderBoard3FlipItemLeft>("LeaderBoard3FlipItemLeft");
    r.registerClass<LeaderBoard3BoardBase>("LeaderBoard3BoardBase");
    r.registerClass<LB3ViralCover>("LB3ViralCover");
    r.registerClass<LeaderBoard3BtnSendEnergy>("LeaderBoard3BtnSendEnergy");
    r.registerClass<LeaderBoard3BtnSendMyst>("LeaderBoard3BtnSendMyst");
    r.registerClass<InviteGiftBar>("InviteGiftBar");
}

LeaderBoard3::LeaderBoard3() {
    // A panel constructed outside makeByFactory stays inert: no art, no listeners, no timer.
    if (!slot().permitted) return;
    LBHeadIconMgr::getInstance().registLeaderBoard3(this);
    m_mode = WEEKLY_HIGH_SCORE;
    m_title_1 = dialogs("UI_Dialog_LeaderBoard_WeeklyTournament");
    if (artArrived()) {
        assemble();
    } else {
        // The registry's first set brings the art; until it (or this load)
        // is in, the panel shows nothing and is assembled at its next showing.
        engine::LoadOptions o;
        o.resourceLoaderClass = engine::ResourceLoader::classOf<engine::URLResourceLoader>();
        // The load can outlast the panel, so the callback tests this before it touches any member.
        std::weak_ptr<int> alive = m_alive;
        o.completeCallback = [this, alive](platform::Event& e, const engine::ResourceLoader::Stats&) {
            // The art may have come by another way and show() may have assembled the panel
            // already; a second assembly would add every child twice.
            if (alive.expired() || assembled()) return;
            if (!artArrived())
                if (auto* binary = dynamic_cast<engine::BinaryLoader*>(e.target())) {
                    const auto& d = binary->data();
                    if (auto st = platform::ArtLibrary::getInstance().load(
                            ART_URL, std::vector<unsigned char>(d.begin(), d.end()));
                        !st.ok())
                        engine::ErrorManager::addError("LeaderBoard3: " + st.error().message);
                }
            if (artArrived()) assemble();
        };
        try {
            engine::LoadingManager::getInstance().loadFromUrl(Global::getURL(ART_URL), std::move(o));
        } catch (const std::exception& e) {
            // A failed load is only reported. The panel goes on collecting rows, and show() tries
            // again to assemble it.
            engine::ErrorManager::addError(std::string("LeaderBoard3: ") + e.what());
        }
    }
    setX(GLOBAL_X);
    setY(GLOBAL_Y);
    // Sending or cancelling a gift changes which friends may receive one, so both events refresh
    // the send buttons.
    m_listeners += MFSManager::getInstance().addEventListener(RequestEvent::REQUEST_SENDING,
                                                              [this](platform::Event& e) { onGiftRequestEvent(e); });
    m_listeners += MFSManager::getInstance().addEventListener(RequestEvent::REQUEST_CANCELLED,
                                                              [this](platform::Event& e) { onGiftRequestEvent(e); });
    // The score table hands over its lists while the panel lives.
    auto& lists = DAPI::webLists();
    m_listeners += lists.homeLeaderboardRebuilt.add([this] { setFriendScoreArray(DAPI::leaderboardListByScore()); });
    m_listeners += lists.kalithList.add([this](const nlohmann::json& list) { setFriendKalithArray(list); });
    // The timer's callback holds a plain this, so the id is kept for the destructor to clear.
    m_timeoutTimer = platform::Scheduler::current().setInterval([this] { checkTimeOut(); }, TIME_OUT_CHECK_PERIOD);
    // On the page the panel counts down; off it, it rests.
    m_listeners += addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        // The target test passes over events that belong to a child. A countdown already running
        // is left alone, since startCountDown would reset its state.
        if (e.target() == this && !countingDown()) startCountDown();
    });
    m_listeners += addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this) stopCountDown();
    });
}

void LeaderBoard3::fillFromTable() {
    // What the score table holds already, then both lists asked of the page
    // (at most once per metric every 10 s; nothing without a page).
    if (auto list = DAPI::leaderboardListByScore(); !list.empty()) setFriendScoreArray(list);
    DAPI::queryLeaderboardByScore();
    DAPI::queryLeaderboardByKalith();
}

LeaderBoard3::~LeaderBoard3() {
    if (m_timeoutTimer) platform::Scheduler::current().clearInterval(m_timeoutTimer);
    m_countdown.disconnect();
    // Asks for an existing manager only, so that teardown does not create one, and leaves the
    // registration alone if another panel has taken it over.
    if (auto* icons = LBHeadIconMgr::existing(); icons && icons->leaderBoard3() == this)
        icons->registLeaderBoard3(nullptr);
}

void LeaderBoard3::assemble() {
    // Builds the display tree once the art is in. Children added later draw above earlier ones, so
    // the flip, added last, covers both boards while it plays.
    m_board_base = platform::ArtLibrary::getInstance().createAs<LeaderBoard3BoardBase>("LeaderBoard3BoardBase");
    if (!m_board_base) m_board_base = std::make_shared<LeaderBoard3BoardBase>();
    addChild(m_board_base);
    m_btn_myst = std::make_shared<LB3BtnBoardMyst>();
    m_btn_energy = std::make_shared<LB3BtnBoardEnergy>();
    for (const std::shared_ptr<platform::Sprite>& c :
         std::initializer_list<std::shared_ptr<platform::Sprite>>{m_btn_myst, m_btn_energy}) {
        c->setX(-61);
        c->setY(100);
        addChild(c);
    }
    m_board_score = std::make_shared<LB3BoardScore>();
    m_board_kalith = std::make_shared<LB3BoardKalith>();
    m_board_flip = std::make_shared<LB3BoardFlip>();
    for (const std::shared_ptr<platform::Sprite>& b :
         std::initializer_list<std::shared_ptr<platform::Sprite>>{m_board_score, m_board_kalith, m_board_flip}) {
        b->setX(8);
        b->setY(99);
        addChild(b);
    }
    // The handlers go by position: score tab, kalith tab, page up, page down, and a last one that
    // is left empty.
    m_board_base->hookHandlers({[this] { onTabChosen(WEEKLY_HIGH_SCORE); },
                                [this] { onTabChosen(TOTAL_KALITH_COLLECT); }, [this] { onPageUp(); },
                                [this] { onPageDown(); }, [] {}});
    m_board_flip->hookAnimationHandlers([this] { onFlipPlayed(); });
    m_board_flip->setVisible(false);
    // Rows may have arrived before the art, and this draws them.
    refreshDisplay();
}

int& LeaderBoard3::skipOf(const std::string& mode) {
    // Every mode but the kalith one falls back to the score tab's counter; rowsOf follows the same
    // rule, so rows and offset belong together.
    return mode == TOTAL_KALITH_COLLECT ? m_skipped_slots_kalith : m_skipped_slots_score;
}
const std::vector<LB3FriendData>& LeaderBoard3::rowsOf(const std::string& mode) const {
    return mode == TOTAL_KALITH_COLLECT ? m_data_kalith_arr : m_data_score_arr;
}

// ---- rows -------------------------------------------------------------------

void LeaderBoard3::setFriendScoreArray(const std::vector<DAPI::Entry>& list) {
    // The raw list is kept beside the rows: getFriendQidList reads it, and the rows can be rebuilt
    // from it.
    m_buffered_score_arr = list;
    showFriendScoreArray();
}

void LeaderBoard3::showFriendScoreArray() {
    m_data_score_arr.clear();
    if (m_buffered_score_arr) {
        // Entries with an empty id, an unknown user or an NPC without a record are left out, so
        // the rows can be fewer than the list.
        for (const auto& e : *m_buffered_score_arr) {
            if (e.qid.empty()) continue;
            LB3FriendData d;
            if (e.isNPC) {
                const NPCRecord* npc = GameConfig::getNPC(e.qid);
                if (!npc) continue;
                d.qid = npc->qid;
                d.name = npc->name;
                d.score = wholeOf(npc->score);
                d.isNPC = true;
                d.canSendEnergy = d.canSendMystGift = false;
            } else {
                bool me = false;
                auto user = userOf(e.qid, me);
                if (!user) continue;
                d.qid = e.qid;
                d.name = user->name;
                d.score = wholeOf(e.value);
                d.isMe = me;
                d.canSendEnergy = d.canSendMystGift = !me;
            }
            m_data_score_arr.push_back(std::move(d));
        }
    }
    // The list's order is kept as it came. Ranks are given after the filtering, so dropped entries
    // leave no gaps.
    for (size_t i = 0; i < m_data_score_arr.size(); ++i) m_data_score_arr[i].rank = static_cast<int>(i) + 1;
    if (const auto me = myId())
        for (const auto& d : m_data_score_arr)
            if (d.qid == *me) {
                m_self_rank_score = d.rank;
                break;
            }
    // Needs the ranks and the player's own rank from the steps above.
    selectInitPos(WEEKLY_HIGH_SCORE);
    auto& icons = LBHeadIconMgr::getInstance();
    // Copied: an answer at once redraws the panel from these rows.
    const auto rows = m_data_score_arr;
    for (const auto& d : rows) {
        if (d.isNPC)
            icons.loadNPCIcon(d);
        else
            icons.loadHeadIcon(d.qid);
    }
    // Puts the real eligibility in place of the flags set during the build, before refreshDisplay
    // passes them to the buttons.
    refreshSendGiftStatus();
    refreshDisplay();
    checkTimeOut();
}

// Builds the kalith tab in a fixed order: friends, the player's own row, the goal row, then sort,
// ranks and starting position. The list's order does not matter, since the rows are sorted here.
void LeaderBoard3::setFriendKalithArray(const nlohmann::json& list) {
    WebDebug::jslog({"LeaderBoard3.setFriendKalithArray", list});
    m_data_kalith_arr.clear();
    const auto me = myId();
    if (list.is_array()) {
        for (const auto& e : list) {
            if (!e.is_object() || e.empty()) continue;
            if (e.value("isNPC", false)) continue;
            const std::string qid = e.contains("qid") && e["qid"].is_string() ? e["qid"].get<std::string>() : "";
            if (qid.empty()) continue;
            // The player's own row is added below from the player's own total.
            if (me && qid == *me) continue;
            bool isMe = false;
            auto user = userOf(qid, isMe);
            if (!user) continue;
            LB3FriendData d;
            d.qid = qid;
            d.name = user->name;
            d.kalith = e.contains("value") ? wholeOf(e["value"]) : 0;
            // The kalith total also serves as the XP from which the level is derived.
            d.lv = GameConfig::getLevelByXP(d.kalith);
            m_data_kalith_arr.push_back(std::move(d));
        }
    }
    // The player's total comes from Global::player, not from the list, and is 0 while there is no
    // player.
    const int32_t xp = myXp();
    if (me) {
        bool isMe = false;
        auto user = userOf(*me, isMe);
        LB3FriendData d;
        d.qid = *me;
        if (user) d.name = user->name;
        d.kalith = xp;
        d.lv = GameConfig::getLevelByXP(xp);
        d.isMe = true;
        d.canSendEnergy = d.canSendMystGift = false;
        m_data_kalith_arr.push_back(std::move(d));
    }
    const bool withGoal = Goal::getGoalObject().has_value();
    if (withGoal) {
        LB3FriendData d;
        d.isGoal = true;
        d.name = "Goal";
        // The goal takes the player's own total, so the sort places it next to the player's row.
        d.kalith = xp;
        d.canSendEnergy = d.canSendMystGift = false;
        m_data_kalith_arr.push_back(std::move(d));
    }
    // Most kalith first. On a tie the goal leads, the player follows and the friends come after;
    // the stable sort keeps tied friends in list order.
    std::stable_sort(m_data_kalith_arr.begin(), m_data_kalith_arr.end(),
                     [](const LB3FriendData& a, const LB3FriendData& b) {
                         if (a.kalith != b.kalith) return a.kalith > b.kalith;
                         if (a.isGoal != b.isGoal) return a.isGoal;
                         return a.isMe && !b.isMe;
                     });
    for (size_t i = 0; i < m_data_kalith_arr.size(); ++i) {
        auto& d = m_data_kalith_arr[i];
        // The goal row takes up a position but no rank, so rows at or below the player's total
        // move up by one. With totals of 900, goal 500, player 500 and 300, the ranks are 1, 1, 2
        // and 3.
        d.rank = static_cast<int>(i) + 1 - (withGoal && d.kalith <= xp ? 1 : 0);
    }
    nlohmann::json logged = nlohmann::json::array();
    for (const auto& d : m_data_kalith_arr) logged.push_back({d.qid, d.kalith, d.rank});
    WebDebug::jslog({"LeaderBoard3.setFriendKalithArray", "rows", logged});
    int32_t mine = 0;
    if (me)
        for (const auto& d : m_data_kalith_arr)
            if (d.qid == *me) {
                mine = d.kalith;
                break;
            }
    // This is the player's position in the list with the goal row just above, not the rank shown.
    // With four rows ahead, the goal is fifth and the player sixth: 2 + 4 = 6. The goal ties with
    // the player and so is not in the count.
    m_self_rank_kalith = 2 + static_cast<int>(std::count_if(m_data_kalith_arr.begin(), m_data_kalith_arr.end(),
                                                            [&](const LB3FriendData& d) { return d.kalith > mine; }));
    selectInitPos(TOTAL_KALITH_COLLECT);
    refreshSendGiftStatus();
    refreshDisplay();
}

// Picks the first visible row so that the player's own row is in view, with a neighbour above it
// where possible.
void LeaderBoard3::selectInitPos(const std::string& mode) {
    const bool kalith = mode == TOTAL_KALITH_COLLECT;
    const int r = kalith ? m_self_rank_kalith : m_self_rank_score;
    const int n = static_cast<int>(rowsOf(mode).size());
    int k = 0;
    // Near the end the last full page is shown. With n = 20, rank 16 is above 15, so 14 rows are
    // skipped and ranks 15 to 20 show. Lists shorter than a page start at 0.
    if (r > n - SLOT_NUM + 1)
        k = std::max(0, n - SLOT_NUM);
    else if (r == 1)
        k = 0;
    else
        k = std::max(0, kalith ? r - 3 : r - 2);
    skipOf(mode) = k;
}

void LeaderBoard3::rollUp() {
    int& k = skipOf(m_mode);
    // Stops at the top: from 4 skipped rows the step leads to 0, not -2.
    k = std::max(0, k - SLOT_NUM);
}

void LeaderBoard3::rollDown() {
    int& k = skipOf(m_mode);
    const int n = static_cast<int>(rowsOf(m_mode).size());
    k += SLOT_NUM;
    // The last page stays full and may repeat rows of the page before. With n = 20, stepping from
    // 12 gives 18, which is pulled back to 14. A list shorter than a page returns to 0.
    if (k + SLOT_NUM > n) k = std::max(0, n - SLOT_NUM);
}

void LeaderBoard3::refreshSendGiftStatus() {
    auto& mfs = MFSManager::getInstance();
    for (auto* rows : {&m_data_score_arr, &m_data_kalith_arr})
        for (auto& d : *rows) {
            // These rows keep the false flags they were built with, as nothing can be sent to
            // them.
            if (d.isGoal || d.isMe || d.isNPC) continue;
            d.canSendEnergy = mfs.isFriendEligibleForRequest(d.qid, MFSManager::TIME_LIMIT_FLAG_PREFIX_0);
            d.canSendMystGift = mfs.isFriendEligibleForRequest(d.qid, MFSManager::TIME_LIMIT_FLAG_PREFIX_1);
        }
}

void LeaderBoard3::refreshDisplay() {
    // Data, timers and picture arrivals call this before the art is in; the rows wait, and
    // assemble draws them.
    if (!assembled()) return;
    const bool kalith = m_mode == TOTAL_KALITH_COLLECT;
    m_board_base->setTitle(m_title_1, m_title_2);
    m_board_base->switchToTab(kalith ? LeaderBoard3BoardBase::TAB_KALITH : LeaderBoard3BoardBase::TAB_SCORE);
    m_board_kalith->setVisible(kalith);
    m_board_score->setVisible(!kalith);
    const auto& rows = rowsOf(m_mode);
    const int k = skipOf(m_mode);
    const int n = static_cast<int>(rows.size());
    for (int s = 0; s < SLOT_NUM; ++s) {
        const int i = k + s;
        if (i >= 0 && i < n) {
            const auto& row = rows[static_cast<size_t>(i)];
            if (kalith)
                m_board_kalith->setData(s, row);
            else
                m_board_score->setData(s, row);
            // Both columns serve both tabs, so they are refilled whichever board is showing.
            m_btn_energy->setData(s, row);
            m_btn_myst->setData(s, row);
        } else {
            // A slot beyond the list is hidden together with its buttons; otherwise the previous
            // row's content would stay.
            if (kalith)
                m_board_kalith->hideSlot(s);
            else
                m_board_score->hideSlot(s);
            m_btn_energy->hideSlot(s);
            m_btn_myst->hideSlot(s);
        }
    }
    m_board_base->enableUp(k != 0);
    // More than a page must remain from the first visible row: with n = 7, down is enabled at k =
    // 0 and disabled at k = 1.
    m_board_base->enableDown(n - k > SLOT_NUM);
}

// Called shortly after a bonus is collected, to bring the next friend with an open prompt into the
// same slot. It works on the score rows whichever tab is showing.
void LeaderBoard3::rollToNextAvailableItem(const std::string& qid) {
    const int n = static_cast<int>(m_data_score_arr.size());
    int& k = m_skipped_slots_score;
    int p = -1;
    for (int s = 0; s < SLOT_NUM && p < 0; ++s)
        if (k + s >= 0 && k + s < n && m_data_score_arr[static_cast<size_t>(k + s)].qid == qid) p = k + s;
    // If the friend is no longer on the visible page, the player has moved on and the list stays
    // where it is.
    if (p < 0) return;
    const auto& ready = hooks().coverCanSendOrCollect;
    int q = -1;
    // Searches below the row first and then wraps round to the top, without testing the row itself
    // again.
    for (int i = p + 1; i < n && q < 0; ++i)
        if (ready(m_data_score_arr[static_cast<size_t>(i)].qid)) q = i;
    for (int i = 0; i < p && q < 0; ++i)
        if (ready(m_data_score_arr[static_cast<size_t>(i)].qid)) q = i;
    if (q < 0) return;
    // Shifting by the distance keeps the slot: with k = 3, p = 5 and q = 9, k becomes 7 and the
    // new row again stands in slot 2. After a wrap the result may be negative and is held at 0.
    k = std::max(0, k + (q - p));
    refreshDisplay();
}

// Reads the list as received, so it also holds ids that gave no row, such as those of unknown
// users.
std::vector<std::string> LeaderBoard3::getFriendQidList() const {
    std::vector<std::string> out;
    if (!m_buffered_score_arr) {
        WebDebug::jslog({"LeaderBoard3.getFriendQidList", "no weekly list yet"});
        return out;
    }
    for (const auto& e : *m_buffered_score_arr)
        if (!e.qid.empty()) out.push_back(e.qid);
    return out;
}

void LeaderBoard3::checkTimeOut() {
    // The cool-downs are brought up to date before the board is checked, so the board meets
    // current states. Before assembly there is no board and only this part runs.
    for (const auto& qid : getFriendQidList()) hooks().coverCheckTimeout(qid);
    if (m_board_score) m_board_score->checkTimeOut();
}

void LeaderBoard3::headIconLoadedCallback(const std::string&) { refreshDisplay(); }

void LeaderBoard3::recordKalith(double total, double) { DAPI::setLeaderboardByKalith(total); }

void LeaderBoard3::onGiftRequestEvent(platform::Event& e) {
    auto* re = dynamic_cast<RequestEvent*>(&e);
    auto* gift = re ? dynamic_cast<GiftRequest*>(re->request.get()) : nullptr;
    // Any other request leaves the two send flags untouched, so it causes no redraw.
    if (!gift || (gift->giftName() != "energy_3" && gift->giftType() != GiftRequest::GIFT_TYPE_MYSTERY)) return;
    refreshSendGiftStatus();
    refreshDisplay();
}

// ---- panel ------------------------------------------------------------------

void LeaderBoard3::count(const std::string& what, const std::string& action) const {
    std::string word;
    if (m_mode == WEEKLY_HIGH_SCORE) word = "score";
    if (m_mode == TOTAL_KALITH_COLLECT) word = "kalith";
    if (word.empty()) return;
    TrackManager::getInstance().count("ui", "leaderboard", word, what, action);
}

std::vector<LB3FriendData> LeaderBoard3::pageOf(const std::string& mode) const {
    const auto& rows = rowsOf(mode);
    const int k = mode == TOTAL_KALITH_COLLECT ? m_skipped_slots_kalith : m_skipped_slots_score;
    if (k >= static_cast<int>(rows.size())) return {};
    // Copies from the first visible row to the end of the list, not just six rows. An offset
    // beyond the list gives an empty page.
    return {rows.begin() + std::max(0, k), rows.end()};
}

// Switches tabs by playing the flip over both boards. The arriving board stays hidden until
// onFlipPlayed draws it.
void LeaderBoard3::onTabChosen(const std::string& mode) {
    if (mode == m_mode || !assembled()) return;
    const bool toKalith = mode == TOTAL_KALITH_COLLECT;
    // Counted with the tab chosen; the count helper would use m_mode, which still names the tab
    // being left.
    TrackManager::getInstance().count("ui", "leaderboard", toKalith ? "kalith" : "score", "tab", "click");
    // Hides the whole columns rather than single buttons, so a refreshDisplay during the flip,
    // which sets only the single buttons, does not bring them back.
    m_btn_energy->setVisible(false);
    m_btn_myst->setVisible(false);
    const std::string action = toKalith ? SCORE_TO_KALITH : KALITH_TO_SCORE;
    // Both pages are temporaries that end with this statement, so setInfoArr has to take what it
    // needs during the call.
    m_board_flip->setInfoArr(action, pageOf(WEEKLY_HIGH_SCORE), pageOf(TOTAL_KALITH_COLLECT));
    m_board_flip->playAnimation(action);
    m_board_flip->setVisible(true);
    (toKalith ? static_cast<platform::Sprite*>(m_board_score.get()) : m_board_kalith.get())->setVisible(false);
    m_board_base->switchToTab(toKalith ? LeaderBoard3BoardBase::TAB_KALITH : LeaderBoard3BoardBase::TAB_SCORE);
    // From here refreshDisplay draws the new tab, and the next countdown frame notices the changed
    // mode and renews the title.
    m_mode = mode;
    m_title_1 =
        dialogs(toKalith ? "UI_Dialog_LeaderBoard_Kalith_Leader_Board" : "UI_Dialog_LeaderBoard_WeeklyTournament");
}

void LeaderBoard3::onFlipPlayed() {
    // The resting board is drawn before the flip is hidden, so the rows do not vanish in between.
    refreshDisplay();
    m_btn_energy->setVisible(true);
    m_btn_myst->setVisible(true);
    m_board_flip->setVisible(false);
}

void LeaderBoard3::onPageUp() {
    // Counted before the scroll, under the current tab's name.
    count("up", "click");
    rollUp();
    Sounds::play("UI_LEADER_BORARD_UP_SOUND");
    refreshDisplay();
}

void LeaderBoard3::onPageDown() {
    count("down", "click");
    rollDown();
    refreshDisplay();
    Sounds::play("UI_LEADER_BORARD_DOWN_SOUND");
}

void LeaderBoard3::show() {
    // Picks up art that arrived by another way than the panel's own load.
    if (!assembled() && artArrived()) assemble();
    setVisible(true);
    startCountDown();
    std::vector<platform::TweenValue> to{{"x", GLOBAL_X}};
    platform::TweenVars v;
    v.ease = &platform::Ease::cubicOut;
    // shared_from_this needs a panel held by a shared_ptr, as the slot's panel is; on any other it
    // throws.
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), TWEEN_IN_PERIOD, to, v);
}

void LeaderBoard3::hide() {
    stopCountDown();
    std::vector<platform::TweenValue> to{{"x", GLOBAL_X + TWEEN_OFFSET}};
    platform::TweenVars v;
    v.ease = &platform::Ease::cubicOut;
    // Hidden only when the slide has ended, so the panel stays visible on its way out.
    v.onComplete = [this] { setVisible(false); };
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), TWEEN_OUT_PERIOD, to, v);
}

void LeaderBoard3::startCountDown() {
    // A negative value makes the first frame read the reset time from the score table.
    m_resetTime = -1;
    // The remaining time is never negative, so -1 matches no second and forces the first text
    // update.
    m_shownSecond = -1;
    m_timeToChangeBar = platform::Scheduler::current().getTimer() + INVITE_GIFT_BAR_CHANGE_DELAY;
    // Dropped before it is added again, so repeated calls leave one frame listener.
    m_countdown.disconnect();
    m_countdown = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onCountDownFrame(); });
}

void LeaderBoard3::stopCountDown() { m_countdown.disconnect(); }

// Runs on every frame. Times here are whole seconds, except for the gift bar's timer, which uses
// the scheduler's own clock.
void LeaderBoard3::onCountDownFrame() {
    if (m_resetTime < 0) m_resetTime = std::max<int64_t>(0, static_cast<int64_t>(DAPI::getLeaderboardResetTime()));
    const auto now = [] { return static_cast<int64_t>(std::llround(serverNowMs() / 1000.0)); };
    int64_t t = m_resetTime - now();
    // The round is over. A new one starts only when the table gives a later reset time; until then
    // the display stays at 0 and each frame asks again. With a reset at 1000, now at 1001 and a
    // next reset at 605800, the remaining time becomes 604799.
    if (t < 0) {
        const auto next = static_cast<int64_t>(DAPI::getLeaderboardResetTime());
        if (next > m_resetTime) {
            // Stored before the reset is carried out, so the same new time does not start it again
            // on the next frame.
            m_resetTime = next;
            // A hook that returns true has dealt with the reset itself; otherwise the table is
            // cleared and its rows are loaded again here.
            if (!hooks().resetLeaderboard()) {
                DAPI::resetScoreLeaderboard();
                setFriendScoreArray(DAPI::leaderboardListByScore());
            }
            DAPI::queryLeaderboardByScore();
            DAPI::queryLeaderboardByKalith();
        }
        t = std::max<int64_t>(0, m_resetTime - now());
    }
    updateTitleAndPanels(t);
    const int64_t clock = platform::Scheduler::current().getTimer();
    if (clock >= m_timeToChangeBar) {
        // Advances by the fixed delay instead of restarting from now, so a late frame does not
        // shift the later changes.
        m_timeToChangeBar += INVITE_GIFT_BAR_CHANGE_DELAY;
        if (m_board_base) m_board_base->changeInviteGiftBarStatus();
    }
}

void LeaderBoard3::updateTitleAndPanels(int64_t t) {
    // The texts change once a second or with the tab.
    if (t == m_shownSecond && m_mode == m_shownMode) return;
    m_shownSecond = t;
    m_shownMode = m_mode;
    // Each remainder feeds the next smaller unit: 93784 seconds split into 1 day, 2 hours, 3
    // minutes and 4 seconds.
    const int days = static_cast<int>(t / SECS_OF_ONE_DAY);
    const int hours = static_cast<int>((t % SECS_OF_ONE_DAY) / SECS_OF_ONE_HOUR);
    const int minutes = static_cast<int>((t % SECS_OF_ONE_HOUR) / SECS_OF_ONE_MIN);
    const int seconds = static_cast<int>(t % SECS_OF_ONE_MIN);
    const bool kalith = m_mode == TOTAL_KALITH_COLLECT;
    if (kalith) {
        m_title_2 = dialogs("UI_Dialog_LeaderBoard_Kalith_Title_2");
    } else {
        // The title names only the largest unit that is not zero: "1 day" in that example, and
        // seconds during the last minute, including 0.
        int n = seconds;
        const char* unit = "UI_Dialog_LeaderBoard_Time_Sec";
        if (days) {
            n = days;
            unit = "UI_Dialog_LeaderBoard_Time_Day";
        } else if (hours) {
            n = hours;
            unit = "UI_Dialog_LeaderBoard_Time_Hour";
        } else if (minutes) {
            n = minutes;
            unit = "UI_Dialog_LeaderBoard_Time_Min";
        }
        // The unit is translated with its number, so it can take the right plural form before it
        // goes into the sentence.
        QLocalization::LocMap map{{"num", n}, {"timeStr", QLocalization::QLoc::tk("Dialogs", unit, "", n)}};
        m_title_2 = dialogs("UI_Dialog_LeaderBoard_Time_Remain", &map);
    }
    // The text is already stored at this point, so a later refreshDisplay shows it once the art is
    // in.
    if (!assembled()) return;
    auto& base = *m_board_base;
    if (kalith) {
        base.showPanels(true, false, false);
    } else {
        switch (GameConfig::LEADER_BOARD_COUNTDOWN_TYPE) {
            case COUNTDOWN_TIME:
                base.showPanels(false, true, false);
                base.setCountDownTime(days, hours, minutes, seconds);
                break;
            case COUNTDOWN_MIX:
                // Keeps the first panel while a full day or more remains, and changes to the third
                // one for the last 24 hours.
                if (days >= 1) {
                    base.showPanels(true, false, false);
                } else {
                    base.showPanels(false, false, true);
                    base.setCountDownTime(days, hours, minutes, seconds);
                }
                break;
            default:
                base.showPanels(true, false, false);
                break;
        }
    }
    base.setTitle(m_title_1, m_title_2);
}

}  // namespace qrx
