/*
 * Implements a family of goal cards that fade in and out and share two header lines. GoalCard
 * holds the common part: declaring the headers, laying them out, and the fades, which start and
 * stop the clips through playAllMovieClip and stopAllMovieClip. The four cards add their own
 * fields, and each setData blanks or overwrites the texts it owns before the layouts run. Friend
 * pictures and goal icons can arrive after the card has moved on, so their callbacks check the
 * current id or address first.
 */
#include "Game/Display/Dialogs/Aspiration/GoalCards.h"

#include <algorithm>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Goal.h"
#include "Game/Display/Dialogs/Aspiration/GoalMath.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Utils/MovieClipUtil.h"
#include "QLocalization/QLoc.h"
#include "config/MathUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
void setText(const std::shared_ptr<platform::TextField>& t, const std::string& s) {
    if (t) t->setText(s);
}
// Null holders are accepted, so cards whose artwork lacks the holder can still be filled.
void clearHolder(platform::DisplayObjectContainer* c) {
    if (c)
        while (c->numChildren() > 0) c->removeChildAt(0);
}
std::string t(const std::string& key) { return QLoc::t("Dialogs", key); }
}  // namespace

// ---- the family -------------------------------------------------------------------

void GoalCard::declareHeaders(const char* layout1, const char* layout2) {
    declareMember("titleTxt1", titleTxt1);
    declareMember("titleTxt2", titleTxt2);
    declareMember(layout1, headerLayOut1);
    declareMember(layout2, headerLayOut2);
}

void GoalCard::layOutHeaders() {
    goalcard::layOut(headerLayOut1);
    goalcard::layOut(headerLayOut2);
}

// The card is made visible before the fade, because hide ends by making it invisible. The tween
// runs to alpha 1 from whatever alpha the card has at that moment.
void GoalCard::show() {
    setVisible(true);
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), FADE_IN, {{"alpha", 1}});
    playAllMovieClip();
}

// The card stays visible and its clips keep playing during the fade; both end in the completion
// callback. That callback holds the card weakly and does nothing if the card is gone.
void GoalCard::hide() {
    std::weak_ptr<GoalCard> weak = std::static_pointer_cast<GoalCard>(shared_from_this());
    platform::TweenVars v;
    v.onComplete = [weak] {
        if (auto self = weak.lock()) {
            self->setVisible(false);
            self->stopAllMovieClip();
        }
    };
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), FADE_OUT, {{"alpha", 0}},
                     v);
}

// ---- pass a friend ----------------------------------------------------------------

TryToPassFriend::TryToPassFriend() {
    declareHeaders("headerLayOut1", "headerLayOut2");
    declareMember("userNameTxt", userNameTxt);
    declareMember("scoreTxt", scoreTxt);
    declareMember("userNameLayOut", userNameLayOut);
    declareMember("scoreLayOut", scoreLayOut);
    declareMember("userPicture", userPicture);
}

void TryToPassFriend::initDisplay() {
    GoalCard::initDisplay();
    // image is a child of userPicture, not a declared member, so it is fetched by name. It stays
    // null if the child is missing or is not a container, and the friend's picture is then left
    // out.
    if (userPicture)
        image = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(userPicture->getChildByName("image"));
    setText(titleTxt1, t("UI_Dialog_TryToPass_Title_1"));
    setText(titleTxt2, t("UI_Dialog_TryToPass_Title_2"));
    layOutHeaders();
}

// The old score, name and picture are cleared before the new lookups, so nothing of the previous
// friend remains if one of them brings no result. m_qid must be set before nameAndPicture, whose
// picture callback compares with it.
void TryToPassFriend::setData(const DAPI::Entry& record) {
    m_record = record;
    m_qid = record.qid;
    setText(scoreTxt, "");
    setText(userNameTxt, "");
    clearHolder(image.get());
    setText(scoreTxt, MathUtil::number_format(static_cast<int32_t>(DAPI::getLeaderboardScoreByQid(record.qid))));
    goalcard::layOut(scoreLayOut);
    std::weak_ptr<TryToPassFriend> weak = std::static_pointer_cast<TryToPassFriend>(shared_from_this());
    goalcard::nameAndPicture(
        record,
        [this](const std::string& n) {
            setText(userNameTxt, n);
            // The name comes through a callback, so its layout is refreshed there and not at the
            // end of setData.
            goalcard::layOut(userNameLayOut);
        },
        [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
            auto self = weak.lock();
            // Drops a picture whose id is no longer the card's, as when the card was refilled with
            // another friend during the load.
            if (!self || !picture || id != self->m_qid || !self->image) return;
            self->image->addChild(picture);
        });
}

// ---- weekly prize -----------------------------------------------------------------

TryToWinWeeklyPrize::TryToWinWeeklyPrize() {
    declareHeaders("headerLayout1", "headerLayout2");
    declareMember("rankTxt", rankTxt);
    declareMember("rankLayout", rankLayout);
    prizes.declare([this](const char* name, auto& slot) { declareMember(name, slot); });
}

void TryToWinWeeklyPrize::initDisplay() {
    GoalCard::initDisplay();
    prizes.fill();
}

// There are three outcomes. No rank leaves all three texts blank, rank 1 shows the days left, and
// any other rank names the player to beat when that player is a known friend.
void TryToWinWeeklyPrize::setData(std::optional<int> rank) {
    setText(rankTxt, "");
    setText(titleTxt1, "");
    setText(titleTxt2, "");
    if (rank) {
        setText(rankTxt, QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_YourRank", {{"num", *rank}}));
        if (*rank == 1) {
            const int days = goalcard::daysLeft();
            setText(titleTxt1,
                    QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Title_1_First",
                            {{"number", days},
                             {"day", QLoc::tk("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_DayObject", "", days)}}));
            setText(titleTxt2, t("UI_Dialog_TryToWinWeeklyPrize_Title_2_First"));
        } else {
            setText(titleTxt1, t("UI_Dialog_TryToWinWeeklyPrize_Title_1_NotFirst"));
            // The player to beat: this week's entry at the last prize place within reach.
            const int place = std::min(*rank - 1, 3);
            auto& sn = engine::GlobalEngine::socialNetwork;
            auto entry = place >= 1 ? DAPI::getPlayerAtScoreLeaderboardPosition(place) : std::nullopt;
            // A non-player entry is not looked up among the friends. With no friend found the
            // second title stays blank, while the first title and the rank remain.
            auto friendUser = entry && !entry->isNPC && sn ? sn->getFriendById(entry->qid) : nullptr;
            if (friendUser)
                setText(titleTxt2,
                        QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Title_2_NotFirst",
                                {{"user", QLoc::tn(friendUser->name, friendUser->getLocGender())},
                                 {"rank", t("UI_Dialog_TryToWinWeeklyPrize_Rank" + std::to_string(place))}}));
        }
    }
    // Laid out after every branch, so the layouts also follow texts that were blanked.
    goalcard::layOut(rankLayout);
    layOutHeaders();
}

// ---- level up ---------------------------------------------------------------------

TryToLevelUp::TryToLevelUp() {
    declareHeaders("headerLayOut1", "headerLayOut2");
    declareMember("descTxt", descTxt);
    declareMember("bonusNumTxt", bonusNumTxt);
    declareMember("descEmptyContainer", descEmptyContainer);
    declareMember("mcBonusHolder", mcBonusHolder);
    declareMember("mcLightAnimation", mcLightAnimation);
}

// The first title is the same for any goal; the rest is blanked and then filled only if there is a
// goal. Clearing m_iconAddress also turns away an icon still loading for the earlier goal.
void TryToLevelUp::setData(const std::optional<nlohmann::ordered_json>& goal) {
    setText(titleTxt1, t("UI_Dialog_TryToLevelUp_Title_1"));
    setText(titleTxt2, "");
    clearHolder(mcBonusHolder.get());
    setText(bonusNumTxt, "");
    setText(descTxt, "");
    m_iconAddress.clear();
    if (goal) {
        // The key is tested first because reading a missing key from a const json object with []
        // is undefined. A goal without a type gets the bonus title.
        const bool powerUp = goal->contains("type") && (*goal)["type"] == Goal::POWER_UP;
        setText(titleTxt2,
                t(powerUp ? "UI_Dialog_TryToLevelUp_Title_2_PowerUp" : "UI_Dialog_TryToLevelUp_Title_2_Bonus"));
        const auto texts = goalcard::levelGoalTexts(*goal);
        setText(descTxt, texts.desc);
        setText(bonusNumTxt, texts.bonusNum);
        m_iconAddress = texts.icon;
        if (!m_iconAddress.empty()) {
            std::weak_ptr<TryToLevelUp> weak = std::static_pointer_cast<TryToLevelUp>(shared_from_this());
            goalcard::loadIcon(
                m_iconAddress, mcBonusHolder,
                [weak, asked = m_iconAddress] {
                    // The address asked for is compared with the one held when the icon arrives:
                    // "a" is refused once m_iconAddress is "b" or empty.
                    auto self = weak.lock();
                    return self && self->m_iconAddress == asked;
                },
                52);  // centred on the holder
        }
    }
    layOutHeaders();
    goalcard::layOut(descEmptyContainer);
}

// GoalCard::show calls this as the fade begins; stopAllMovieClip is called when the fade out has
// completed.
void TryToLevelUp::playAllMovieClip() { MovieClipUtil::recursivePlay(mcLightAnimation.get()); }
void TryToLevelUp::stopAllMovieClip() { MovieClipUtil::recursiveStop(mcLightAnimation.get()); }

// ---- super kalith -----------------------------------------------------------------

TryToCollectSuperKalith::TryToCollectSuperKalith() {
    declareHeaders("headerLayOut1", "headerLayOut2");
    declareMember("descTxt", descTxt);
    declareMember("descLayOut", descLayOut);
    declareMember("mcSuperKalith", mcSuperKalith);
    declareMember("mcLightAnimation", mcLightAnimation);
}

// Both titles are fixed, so they are set and laid out once here, and setData deals with the
// description alone.
void TryToCollectSuperKalith::initDisplay() {
    GoalCard::initDisplay();
    setText(titleTxt1, t("UI_Dialog_TryToCollectSuperKalith_Title_1"));
    setText(titleTxt2, t("UI_Dialog_TryToCollectSuperKalith_Title_2"));
    layOutHeaders();
}

// depth is converted by superKalithMeters before it goes into the sentence, so callers pass the
// raw depth and not metres.
void TryToCollectSuperKalith::setData(int depth) {
    setText(descTxt, QLoc::t("Dialogs", "UI_Dialog_TryToCollectSuperKalith_Desc",
                             {{"num", goalcard::superKalithMeters(depth)}}));
    goalcard::layOut(descLayOut);
}

void TryToCollectSuperKalith::playAllMovieClip() {
    MovieClipUtil::recursivePlay(mcSuperKalith.get());
    MovieClipUtil::recursivePlay(mcLightAnimation.get());
}
// Stops the same two clips that playAllMovieClip starts; a clip added to one belongs in the other,
// or it would run on while the card is hidden.
void TryToCollectSuperKalith::stopAllMovieClip() {
    MovieClipUtil::recursiveStop(mcSuperKalith.get());
    MovieClipUtil::recursiveStop(mcLightAnimation.get());
}

}  // namespace qrx
