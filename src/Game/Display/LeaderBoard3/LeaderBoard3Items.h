#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Game/Display/LeaderBoard3/LB3FriendData.h"
#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// What both row kinds share: rank with medal, own-row frame and rings,
/// and the picture holder.
class LeaderBoard3ItemBase : public platform::MovieClip {
public:
    LeaderBoard3ItemBase();
    /// Adds the picture on top of what the holder shows; a picture stands in
    /// one place only, so this takes it out of any other holder.
    void setHeadIcon(const std::shared_ptr<platform::DisplayObject>& picture);

    std::shared_ptr<platform::MovieClip> numMc, mcRank, mcFrame;
    std::shared_ptr<platform::Sprite> mcFriendPic, mcFriendInfo, head;
    std::shared_ptr<platform::DisplayObject> circleFriend, circleSelf;
    std::shared_ptr<platform::TextField> rankText;

protected:
    void setRankAndFrame(int rank, bool isMe);
};

/// A weekly-score row.
class LeaderBoard3ItemA : public LeaderBoard3ItemBase {
public:
    LeaderBoard3ItemA();
    void setInfo(const std::string& scoreStr, const std::string& name, int rank, bool isMe, int score,
                 const std::string& qid);
    /// Re-reads the cover's state; nothing for a row without one.
    void checkTimeOut();

    std::shared_ptr<platform::TextField> friendName, scoreText, no_score;
    /// The cover prompt's slot for friends without a score.
    std::shared_ptr<platform::DisplayObject> viral_cover;
    std::string coverQid;
};

/// A kalith-total row, or the goal row.
class LeaderBoard3ItemB : public LeaderBoard3ItemBase {
public:
    LeaderBoard3ItemB();
    void setInfo(const std::string& kalithStr, const std::string& name, int rank, int lv, bool isMe, bool isGoal);
    /// The goal icon's frame of a goal type or power-up subtype; 0 for others.
    static int getIconFrame(const std::string& type);
    bool isGoalShown() const { return mcGoal && mcGoal->visible(); }

    std::shared_ptr<platform::TextField> fname, num, goal_hint, tfNumber, goalNum;
    std::shared_ptr<platform::Sprite> mcLevel, mcGoal;
    std::shared_ptr<platform::MovieClip> goalIcon;
    std::shared_ptr<platform::DisplayObject> arrow, goalCover;
};

/// Six rows of one kind in slot order, slot i at y 58 i.
template <class Row>
class LB3Board : public platform::Sprite {
public:
    LB3Board();
    void setData(int slot, const LB3FriendData& d);
    void hideSlot(int slot);
    Row* row(int slot) const { return slot >= 0 && slot < 6 ? m_rows[static_cast<size_t>(slot)].get() : nullptr; }

protected:
    std::array<std::shared_ptr<Row>, 6> m_rows;
};

class LB3BoardScore : public LB3Board<LeaderBoard3ItemA> {
public:
    /// Each row re-reads its cover.
    void checkTimeOut();
};
class LB3BoardKalith : public LB3Board<LeaderBoard3ItemB> {};

/// A row made from its art when the package is loaded, else an empty one.
template <class Row>
std::shared_ptr<Row> makeLB3Row(const char* symbol);

}  // namespace qrx
