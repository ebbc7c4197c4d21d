/*
 * Fills the leaderboard rows, six fixed ones per board, created once and refilled through setData.
 * setData finds the row, fill unpacks the friend record for that kind of row, and setInfo writes
 * the texts and switches parts on or off. Because rows are reused, setInfo must also undo what the
 * previous record showed. Parts missing from the art stay null and the small helpers skip them, so
 * a row without art takes the same calls and simply shows less.
 */
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"

#include "Game/Classes/Goal.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
void show(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}
void setText(const std::shared_ptr<platform::TextField>& t, const std::string& s) {
    if (t) t->setText(s);
}
void noMouse(const std::shared_ptr<platform::TextField>& t) {
    if (t) t->setMouseEnabled(false);
}
template <class T>
std::shared_ptr<T> part(const std::shared_ptr<platform::Sprite>& in, const char* name) {
    return in ? in->findChild<T>(name) : nullptr;
}
std::string dialogs(const char* key) { return QLocalization::QLoc::t("Dialogs", key); }
}  // namespace

LeaderBoard3ItemBase::LeaderBoard3ItemBase() {
    numMc = findChild<platform::MovieClip>("numMc");
    mcFrame = findChild<platform::MovieClip>("mcFrame");
    mcFriendPic = findChild<platform::Sprite>("mcFriendPic");
    mcFriendInfo = findChild<platform::Sprite>("mcFriendInfo");
    if (numMc) {
        mcRank = numMc->findChild<platform::MovieClip>("mcRank");
        rankText = numMc->findChild<platform::TextField>("rank");
    }
    head = part<platform::Sprite>(mcFriendPic, "head");
    circleFriend = part<platform::DisplayObject>(mcFriendPic, "circleFriend");
    circleSelf = part<platform::DisplayObject>(mcFriendPic, "circleSelf");
    // These clips use their frames as states, so they are stopped on the first instead of playing
    // through.
    for (auto* c : {&numMc, &mcRank, &mcFrame})
        if (*c) (*c)->gotoAndStop(1);
}

// A null picture leaves the holder as it was, including a picture from an earlier record.
void LeaderBoard3ItemBase::setHeadIcon(const std::shared_ptr<platform::DisplayObject>& picture) {
    if (head && picture) head->addChild(picture);
}

void LeaderBoard3ItemBase::setRankAndFrame(int rank, bool isMe) {
    setText(rankText, std::to_string(rank));
    if (mcRank) {
        // The first three ranks use the medal frame of the same number, so rank 2 stops on frame
        // 2. Rank 4, or 0, hides the medal and leaves just the number.
        const bool medal = rank >= 1 && rank <= 3;
        mcRank->setVisible(medal);
        if (medal) mcRank->gotoAndStop(rank);
    }
    if (mcFrame) mcFrame->gotoAndStop(isMe ? 2 : 1);
    show(circleSelf, isMe);
    show(circleFriend, !isMe);
}

LeaderBoard3ItemA::LeaderBoard3ItemA() {
    friendName = part<platform::TextField>(mcFriendInfo, "friendName");
    scoreText = part<platform::TextField>(mcFriendInfo, "score");
    no_score = part<platform::TextField>(mcFriendInfo, "no_score");
    viral_cover = findChild<platform::DisplayObject>("viral_cover");
    noMouse(friendName);
    noMouse(scoreText);
    show(circleFriend, true);
    show(circleSelf, false);
    std::vector<platform::TextField*> fields;
    for (auto* t : {&friendName, &scoreText})
        if (*t) fields.push_back(t->get());
    if (!fields.empty()) DialogUtil::getInstance().formateTextFields(fields);
}

void LeaderBoard3ItemA::setInfo(const std::string& scoreStr, const std::string& name, int rank, bool isMe, int score,
                                const std::string& qid) {
    setText(scoreText, scoreStr);
    setText(friendName, name);
    setRankAndFrame(rank, isMe);
    // Both branches set both fields, since the reused row may have held a friend of the other sort
    // before.
    if (score == 0) {
        show(scoreText, false);
        setText(no_score, dialogs("UI_Dialog_LeaderBoard_No_Score_Hint"));
        show(no_score, true);
    } else {
        show(scoreText, true);
        show(no_score, false);
    }
    // By this point the texts, rank and frame are written, so a row without the slot loses only
    // the cover.
    if (!viral_cover) {
        WebDebug::errorlog({"LeaderBoard3ItemA.setInfo", "viral_cover not exists"});
        return;
    }
    coverQid = qid;
    // The slot may hold a plain display object; the id and the status update go only to a real
    // LB3ViralCover.
    if (auto* cover = dynamic_cast<LB3ViralCover*>(viral_cover.get())) {
        cover->setQid(qid);
        cover->updateStatus();
    }
    // Set last, so this test has the final word on visibility whatever updateStatus did. The
    // player's own row is never covered.
    viral_cover->setVisible(!isMe && score <= 0 && GameConfig::LEADER_BOARD_VIRAL_COVER_MODE == 2);
}

// A dynamic_cast of a null pointer gives null, so an empty slot needs no test of its own.
void LeaderBoard3ItemA::checkTimeOut() {
    if (auto* cover = dynamic_cast<LB3ViralCover*>(viral_cover.get())) cover->updateStatus();
}

LeaderBoard3ItemB::LeaderBoard3ItemB() {
    fname = part<platform::TextField>(mcFriendInfo, "fname");
    num = part<platform::TextField>(mcFriendInfo, "num");
    goal_hint = part<platform::TextField>(mcFriendInfo, "goal_hint");
    mcLevel = findChild<platform::Sprite>("mcLevel");
    tfNumber = part<platform::TextField>(mcLevel, "tfNumber");
    mcGoal = findChild<platform::Sprite>("mcGoal");
    goalIcon = part<platform::MovieClip>(mcGoal, "icon");
    goalNum = part<platform::TextField>(mcGoal, "num");
    arrow = findChild<platform::DisplayObject>("arrow");
    goalCover = findChild<platform::DisplayObject>("goalCover");
    if (goalIcon) goalIcon->gotoAndStop(1);
    setText(goalNum, "");
    noMouse(fname);
    noMouse(num);
    noMouse(goal_hint);
}

// The numbers are frames of the icon clip. The 0 for an unknown name is not a frame, so setInfo
// raises it to 1 before using it.
int LeaderBoard3ItemB::getIconFrame(const std::string& type) {
    static const std::pair<const char*, int> frames[] = {
        {Goal::ENERGY, 1},
        {Goal::COIN, 2},
        {Goal::CASH, 3},
        {Goal::TREASURE1, 4},
        {Goal::TREASURE2, 5},
        {Goal::POWER_UP_SUPER, 6},
        {Goal::POWER_UP_STAR_FALL_BOMB, 7},
        {Goal::POWER_UP_SCRAMBLE_BOMB, 8},
        {Goal::POWER_UP_FIRE_BALL, 9},
        {Goal::POWER_UP_SPLATTER_BOMB, 10},
    };
    for (const auto& [name, frame] : frames)
        if (type == name) return frame;
    return 0;
}

// A friend's row is written from the arguments, while the goal row takes its figures from
// Goal::getGoalObject, whose amount replaces kalithStr. The two branches set the same eight parts
// in opposite ways, so a reused row can turn from one kind into the other.
void LeaderBoard3ItemB::setInfo(const std::string& kalithStr, const std::string& name, int rank, int lv, bool isMe,
                                bool isGoal) {
    setText(num, kalithStr);
    setText(fname, name);
    setRankAndFrame(rank, isMe);
    if (isGoal) {
        for (const auto& o :
             std::initializer_list<std::shared_ptr<platform::DisplayObject>>{mcGoal, arrow, goalCover, goal_hint})
            show(o, true);
        for (const auto& o :
             std::initializer_list<std::shared_ptr<platform::DisplayObject>>{mcFriendPic, numMc, mcLevel, fname})
            show(o, false);
        const auto goal = Goal::getGoalObject();
        // Without a goal the whole row hides itself; the next setData makes it visible again
        // before filling it.
        if (!goal) {
            setVisible(false);
            return;
        }
        // A missing key, or a value of another type, reads as empty text here and as 0 in the
        // helper below, so an incomplete goal object does not throw.
        const auto str = [&](const char* k) {
            return goal->contains(k) && (*goal)[k].is_string() ? (*goal)[k].get<std::string>() : std::string();
        };
        const auto number = [&](const char* k) {
            return goal->contains(k) && (*goal)[k].is_number() ? (*goal)[k].get<double>() : 0.0;
        };
        setText(num, MathUtil::number_format(static_cast<int32_t>(number("kalith"))));
        setText(goal_hint, dialogs("UI_Dialog_LeaderBoard_Goal_Hint"));
        // One line over the row: a longer hint takes a smaller font.
        if (goal_hint) norvo2::QuiUtil::shrinkFontToHSize(*goal_hint);
        const std::string type = str("type");
        // A power-up goal names its icon in subType and shows no count; other goals use type
        // itself and show num.
        if (type == Goal::POWER_UP) {
            // An unknown subtype gives 0, which max turns into frame 1, the same frame energy
            // uses.
            if (goalIcon) goalIcon->gotoAndStop(std::max(1, getIconFrame(str("subType"))));
            setText(goalNum, "");
        } else {
            if (goalIcon) goalIcon->gotoAndStop(std::max(1, getIconFrame(type)));
            setText(goalNum, std::to_string(static_cast<long long>(number("num"))));
        }
        return;
    }
    show(fname, true);
    show(goal_hint, false);
    show(mcGoal, false);
    show(mcFriendPic, true);
    show(numMc, true);
    setText(tfNumber, std::to_string(lv));
    show(mcLevel, true);
    show(arrow, false);
    show(goalCover, false);
}

template <class Row>
std::shared_ptr<Row> makeLB3Row(const char* symbol) {
    auto& lib = platform::ArtLibrary::getInstance();
    // Both a missing definition and a null from createAs end at the plain row below, so the caller
    // gets a row either way.
    if (lib.hasDefinition(symbol))
        if (auto r = lib.createAs<Row>(symbol)) return r;
    return std::make_shared<Row>();
}
// The template's body is in this source file, so the row kinds that other files ask for have to be
// instantiated here.
template std::shared_ptr<LeaderBoard3ItemA> makeLB3Row<LeaderBoard3ItemA>(const char*);
template std::shared_ptr<LeaderBoard3ItemB> makeLB3Row<LeaderBoard3ItemB>(const char*);

namespace {
// Slot 0 sits at y 0, slot 1 at 58 and slot 5 at 290.
constexpr double ROW_PITCH = 59 - 1;
// The pointer only picks the overload by row type; the caller passes null and it is never read.
const char* symbolOf(LeaderBoard3ItemA*) { return "LeaderBoard3ItemA"; }
const char* symbolOf(LeaderBoard3ItemB*) { return "LeaderBoard3ItemB"; }
void fill(LeaderBoard3ItemA& r, const LB3FriendData& d) {
    r.setInfo(d.scoreStr(), d.name, d.rank, d.isMe, d.score, d.qid);
}
void fill(LeaderBoard3ItemB& r, const LB3FriendData& d) {
    r.setInfo(d.kalithStr(), d.name, d.rank, d.lv, d.isMe, d.isGoal);
}
}  // namespace

template <class Row>
LB3Board<Row>::LB3Board() {
    // All six rows are made up front and stay children; afterwards this class only refills, shows
    // or hides them.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i] = makeLB3Row<Row>(symbolOf(static_cast<Row*>(nullptr)));
        m_rows[i]->setX(0);
        m_rows[i]->setY(static_cast<double>(i) * ROW_PITCH);
        addChild(m_rows[i]);
    }
}

template <class Row>
void LB3Board<Row>::setData(int slot, const LB3FriendData& d) {
    Row* r = row(slot);
    if (!r) return;
    // Shown before filling, because a goal row without a goal hides itself in setInfo. The other
    // order would bring that row back up.
    r->setVisible(true);
    fill(*r, d);
    r->setHeadIcon(LBHeadIconMgr::getInstance().getBmp1(d.qid));
}

template <class Row>
void LB3Board<Row>::hideSlot(int slot) {
    // row gives null outside 0 to 5, so a slot off the board is ignored.
    if (Row* r = row(slot)) r->setVisible(false);
}

template class LB3Board<LeaderBoard3ItemA>;
template class LB3Board<LeaderBoard3ItemB>;

void LB3BoardScore::checkTimeOut() {
    for (auto& r : m_rows) r->checkTimeOut();
}

}  // namespace qrx
