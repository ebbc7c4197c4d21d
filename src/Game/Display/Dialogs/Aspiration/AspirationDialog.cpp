/*
 * Drives a sliding panel that holds the weekly prize texts, a play button and three goal cards, of
 * which showProperComponent leaves at most one visible. It hides the cards, refreshes the days
 * left, then tries the cards through tryCandidate, starting from a random one, until one has data.
 * Each card is filled by its setData before its show, and counts its own display there. Pictures
 * and icons may arrive late, so the cards compare them with the id or address they hold now. The
 * panel's show and hide move it by tween and switch the play button on and off.
 */
#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"

#include <algorithm>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Goal.h"
#include "Game/Display/Dialogs/Aspiration/GoalMath.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Utils/MovieClipUtil.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// Removing index 0 until nothing is left empties a holder however many children it has gathered; a
// null holder is ignored.
void clearHolder(platform::DisplayObjectContainer* c) {
    if (c)
        while (c->numChildren() > 0) c->removeChildAt(0);
}
void setText(const std::shared_ptr<platform::TextField>& t, const std::string& s) {
    if (t) t->setText(s);
}
// Neither the card nor its children take mouse input, so a card cannot be pressed.
void displayOnly(norvo2::BaseUI& card) {
    card.setMouseEnabled(false);
    card.setMouseChildren(false);
}
}  // namespace

// ---- pass-a-friend card ---------------------------------------------------------

AspirationScoreEmptycontainer::AspirationScoreEmptycontainer() {
    declareMember("mcFriendPic", mcFriendPic);
    declareMember("head", head);
    declareMember("friendName", friendName);
    declareMember("friendScore_Num", friendScore_Num);
    declareMember("trypassScoreText", trypassScoreText);
    declareMember("trypassScoreText_EmptyContainer", trypassScoreText_EmptyContainer);
    declareMember("text_backing", text_backing);
    norvo2::QuiUtil::setNamedInstances(*this);
    // head may sit inside mcFriendPic and not directly on the card, so it is looked up there by
    // name when it is still null. If that fails too, it stays null and the picture is skipped
    // later.
    if (!head && mcFriendPic)
        head = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mcFriendPic->getChildByName("head"));
    displayOnly(*this);
}

// Clears what the previous friend left before filling in the new one, so a slow or failed name or
// picture shows as blank and not as someone else's. m_qid is stored first because the picture
// callback checks against it.
void AspirationScoreEmptycontainer::setData(const DAPI::Entry& record) {
    m_record = record;
    m_qid = record.qid;
    setText(friendScore_Num, "");
    setText(friendName, "");
    setText(trypassScoreText, QLoc::t("Dialogs", "UI_Dialog_TryToPass_Desc"));
    goalcard::layOut(trypassScoreText_EmptyContainer);
    clearHolder(head.get());
    setText(friendScore_Num, MathUtil::number_format(static_cast<int32_t>(DAPI::getLeaderboardScoreByQid(record.qid))));
    std::weak_ptr<AspirationScoreEmptycontainer> weak =
        std::static_pointer_cast<AspirationScoreEmptycontainer>(shared_from_this());
    goalcard::nameAndPicture(
        record, [this](const std::string& n) { setText(friendName, n); },
        [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
            auto self = weak.lock();
            // The card may have been given another friend while the picture loaded. If A was asked
            // for and m_qid is now B, A's picture fails the id test and is dropped.
            if (!self || !picture || id != self->m_qid || !self->head) return;
            self->head->addChild(picture);
        });
}

void AspirationScoreEmptycontainer::show() {
    StatsTrackingManager::instance().onTryToPassFriendShown();
    setVisible(true);
}

void AspirationScoreEmptycontainer::hide() { setVisible(false); }

// ---- super-kalith card ----------------------------------------------------------

AspirationTryToCollectSuperKalithAllEmptycontainer::AspirationTryToCollectSuperKalithAllEmptycontainer() {
    declareMember("TryToCollectSuperKalith_Text", TryToCollectSuperKalith_Text);
    declareMember("TryToCollectSuperKalithText_Emptycontainer", TryToCollectSuperKalithText_Emptycontainer);
    declareMember("descLayOut", descLayOut);
    declareMember("mcSuperKalith", mcSuperKalith);
    declareMember("mcLightAnimation", mcLightAnimation);
    norvo2::QuiUtil::setNamedInstances(*this);
    displayOnly(*this);
}

void AspirationTryToCollectSuperKalithAllEmptycontainer::setData(int depth) {
    setText(TryToCollectSuperKalith_Text, QLoc::t("Dialogs", "UI_Dialog_TryToCollectSuperKalith_Desc",
                                                  {{"num", goalcard::superKalithMeters(depth)}}));
    goalcard::layOut(TryToCollectSuperKalithText_Emptycontainer);
}

// The display is counted on each call, but a card that is already visible returns before its clips
// are started again.
void AspirationTryToCollectSuperKalithAllEmptycontainer::show() {
    StatsTrackingManager::instance().onTryToCollectSuperKalithShown();
    if (visible()) return;
    setVisible(true);
    MovieClipUtil::recursivePlay(mcSuperKalith.get());
    MovieClipUtil::recursivePlay(mcLightAnimation.get());
}

// The early return means a hidden card's clips are not stopped here; initDisplay therefore calls
// stopAllMovieClip directly after hiding the card.
void AspirationTryToCollectSuperKalithAllEmptycontainer::hide() {
    if (!visible()) return;
    setVisible(false);
    stopAllMovieClip();
}

void AspirationTryToCollectSuperKalithAllEmptycontainer::stopAllMovieClip() {
    MovieClipUtil::recursiveStop(mcSuperKalith.get());
    MovieClipUtil::recursiveStop(mcLightAnimation.get());
}

// ---- level-goal card ------------------------------------------------------------

AspirationTryToLevelUpEmptyContainer::AspirationTryToLevelUpEmptyContainer() {
    declareMember("descTxt", descTxt);
    declareMember("bonusNumTxt", bonusNumTxt);
    declareMember("descVlayout", descVlayout);
    declareMember("mcBonusHolder", mcBonusHolder);
    declareMember("mcLightAnimation", mcLightAnimation);
    norvo2::QuiUtil::setNamedInstances(*this);
    displayOnly(*this);
}

// Everything is blanked first, so an empty goal leaves an empty card. Clearing m_iconAddress also
// makes the check of an icon still loading fail, because its address no longer matches.
void AspirationTryToLevelUpEmptyContainer::setData(const std::optional<nlohmann::ordered_json>& goal) {
    clearHolder(mcBonusHolder.get());
    setText(bonusNumTxt, "");
    setText(descTxt, "");
    m_iconAddress.clear();
    if (goal) {
        const auto texts = goalcard::levelGoalTexts(*goal);
        setText(descTxt, texts.desc);
        setText(bonusNumTxt, texts.bonusNum);
        m_iconAddress = texts.icon;
        if (!m_iconAddress.empty()) {
            std::weak_ptr<AspirationTryToLevelUpEmptyContainer> weak =
                std::static_pointer_cast<AspirationTryToLevelUpEmptyContainer>(shared_from_this());
            // A late icon of an earlier goal is dropped.
            goalcard::loadIcon(
                m_iconAddress, mcBonusHolder,
                [weak, asked = m_iconAddress] {
                    // asked is the address copied when the load began. If "a" was asked for and a
                    // newer goal has set "b", the comparison is false.
                    auto self = weak.lock();
                    return self && self->m_iconAddress == asked;
                },
                52);  // centred on the holder
        }
    }
    // Runs for an empty goal too, so the layout follows the blanked text.
    goalcard::layOut(descVlayout);
}

void AspirationTryToLevelUpEmptyContainer::show() {
    StatsTrackingManager::instance().onTryToLevelUpShown();
    if (visible()) return;
    setVisible(true);
    MovieClipUtil::recursivePlay(mcLightAnimation.get());
}

void AspirationTryToLevelUpEmptyContainer::hide() {
    if (!visible()) return;
    setVisible(false);
    MovieClipUtil::recursiveStop(mcLightAnimation.get());
}

// ---- the panel --------------------------------------------------------------------

AspirationDialog::AspirationDialog() {
    declareMember("playButton", playButton);
    // The prize block names its own slots and hands each one back here, because declareMember has
    // to be called on the dialog that owns them.
    prizes.declare([this](const char* name, auto& slot) { declareMember(name, slot); });
    declareMember("middleText", middleText);
    declareMember("winPrizeHeadText", winPrizeHeadText);
    declareMember("MiddleTextHlayout", MiddleTextHlayout);
    declareMember("winPrizeHeadHcenterLayout", winPrizeHeadHcenterLayout);
    declareMember("days5TrypassScore_Emptycontainer", days5TrypassScore_Emptycontainer);
    declareMember("TryToCollectSuperKalith_Emptycontainer", TryToCollectSuperKalith_Emptycontainer);
    declareMember("TryToLevelUp_EmptyContainer", TryToLevelUp_EmptyContainer);
}

// Puts the panel into its resting state: fixed texts filled, all three cards hidden and the clips
// stopped. No card is chosen here; that is left to showProperComponent.
void AspirationDialog::initDisplay() {
    QBaseDialog::initDisplay();
    initWeeklyPrizeDisplay();
    if (playButton) playButton->setText(QLoc::t("Dialogs", "UI_Dialog_Aspiration_Play"));
    if (days5TrypassScore_Emptycontainer) days5TrypassScore_Emptycontainer->setVisible(false);
    if (TryToCollectSuperKalith_Emptycontainer) {
        TryToCollectSuperKalith_Emptycontainer->setVisible(false);
        TryToCollectSuperKalith_Emptycontainer->stopAllMovieClip();
    }
    if (TryToLevelUp_EmptyContainer) {
        TryToLevelUp_EmptyContainer->setVisible(false);
        // The card's hide would return early now that it is invisible, so the clip is stopped
        // directly.
        MovieClipUtil::recursiveStop(TryToLevelUp_EmptyContainer->mcLightAnimation.get());
    }
    stopAllMovieClip();
}

// The sentence is given one less than the configured number of friends: a setting of 5 would read
// as 4.
void AspirationDialog::initWeeklyPrizeDisplay() {
    prizes.fill();
    setText(middleText, QLoc::t("Dialogs", "UI_Dialog_WeeklyPrizeIntroduction_Desc",
                                {{"num", GameConfig::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE - 1}}));
    goalcard::layOut(MiddleTextHlayout);
}

// days is used twice, as the number shown and as the count passed along when the word for day is
// looked up, so both parts of the sentence agree.
void AspirationDialog::setData() {
    const int days = goalcard::daysLeft();
    setText(
        winPrizeHeadText,
        QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Desc",
                {{"number", days}, {"day", QLoc::tk("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_DayObj", "", days)}}));
    goalcard::layOut(winPrizeHeadHcenterLayout);
}

// Fills and shows one card, 0 for the friend, 1 for the super kalith and any other value for the
// level goal. It returns false before touching the card when the data or the card itself is
// missing, so the caller can go on to the next one.
bool AspirationDialog::tryCandidate(int which) {
    switch (which) {
        case 0: {
            auto& sn = engine::GlobalEngine::socialNetwork;
            const auto me = sn ? sn->getLoggedInUserId() : std::nullopt;
            // Without a social network or a logged-in user there is no id to look up, and above
            // stays empty.
            auto above = me ? DAPI::getAbovePlayerAtScoreLeaderboard(*me) : std::nullopt;
            if (!above || !days5TrypassScore_Emptycontainer) return false;
            days5TrypassScore_Emptycontainer->setData(*above);
            days5TrypassScore_Emptycontainer->show();
            return true;
        }
        case 1: {
            // This is a reference to the model's own list, so the sort below reorders it for its
            // other readers too. Depths of 900, 300 and 500 become 300, 500 and 900, and the card
            // gets 300.
            auto& depths = GemBoxModel::depthOfSuperKaliths;
            if (depths.empty() || !TryToCollectSuperKalith_Emptycontainer) return false;
            std::sort(depths.begin(), depths.end());
            TryToCollectSuperKalith_Emptycontainer->setData(depths.front());
            TryToCollectSuperKalith_Emptycontainer->show();
            return true;
        }
        default: {
            auto goal = Goal::getGoalObject();
            // Both keys must be present; a goal with only one of them is treated as no goal.
            if (!goal || !goal->contains("kalith") || !goal->contains("kalithLeft") || !TryToLevelUp_EmptyContainer)
                return false;
            TryToLevelUp_EmptyContainer->setData(goal);
            TryToLevelUp_EmptyContainer->show();
            return true;
        }
    }
}

// Hiding comes first for two reasons: no earlier card stays beside the new one, and a card's show
// starts its clips only if the card was hidden.
void AspirationDialog::showProperComponent() {
    if (days5TrypassScore_Emptycontainer) days5TrypassScore_Emptycontainer->hide();
    if (TryToCollectSuperKalith_Emptycontainer) TryToCollectSuperKalith_Emptycontainer->hide();
    if (TryToLevelUp_EmptyContainer) TryToLevelUp_EmptyContainer->hide();
    setData();
    std::vector<int> candidates{0, 1, 2};
    // The clamp keeps the index within the three entries whatever randomIndex returns. The values
    // equal their positions, so the picked index is also the card's number.
    const int picked = candidates[static_cast<size_t>(std::clamp(MathUtil::randomIndex(candidates), 0, 2))];
    // Taking out the picked card keeps it from being tried twice. If 1 is picked and has no data,
    // 0 is tried and then 2; if all three fail, no card shows.
    candidates.erase(std::find(candidates.begin(), candidates.end(), picked));
    if (tryCandidate(picked)) return;
    for (int c : candidates)
        if (tryCandidate(c)) return;
}

// Reads the cards' visibility instead of a stored choice, so the answer cannot drift from the
// display.
std::string AspirationDialog::shownCard() const {
    if (days5TrypassScore_Emptycontainer && days5TrypassScore_Emptycontainer->visible()) return "exceed_friend";
    if (TryToCollectSuperKalith_Emptycontainer && TryToCollectSuperKalith_Emptycontainer->visible())
        return "super_kalith";
    if (TryToLevelUp_EmptyContainer && TryToLevelUp_EmptyContainer->visible()) return "level_up";
    return "";
}

void AspirationDialog::show() {
    DialogCount::count("ui", "main_menu", "show");
    StatsTrackingManager::instance().onTryToWinWeeklyPrizeShown();
    // Made visible before the tween, since hide leaves the panel invisible once its slide has
    // ended.
    setVisible(true);
    platform::TweenVars v;
    v.ease = platform::Ease::cubicOut;
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), SLIDE_SECONDS,
                     {{"alpha", 1}, {"x", SHOW_X}}, v);
    if (playButton) {
        playButton->setEnabled(true);
        playButton->setMouseEnabled(true);
        MovieClipUtil::recursivePlay(playButton.get());
    }
}

// The button is switched off at once, so it cannot be pressed during the slide, while the panel
// itself stays visible until the tween completes.
void AspirationDialog::hide() {
    if (playButton) {
        playButton->setEnabled(false);
        playButton->setMouseEnabled(false);
    }
    platform::TweenVars v;
    v.ease = platform::Ease::cubicOut;
    std::weak_ptr<AspirationDialog> weak = std::static_pointer_cast<AspirationDialog>(shared_from_this());
    v.onComplete = [weak] {
        if (auto self = weak.lock()) {
            self->setVisible(false);
            self->stopAllMovieClip();
        }
    };
    // The target is the panel's own width to the left of zero: a panel 300 wide ends at x -300.
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), SLIDE_SECONDS,
                     {{"x", -width()}}, v);
}

// Covers the play button's clips alone; the cards stop their own when hidden.
void AspirationDialog::stopAllMovieClip() { MovieClipUtil::recursiveStop(playButton.get()); }

}  // namespace qrx
