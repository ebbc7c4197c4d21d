#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "Game/Classes/DAPI.h"
#include "Game/Display/Dialogs/Aspiration/PrizeBlock.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform
namespace norvo2 {
class QButton;
}

namespace qrx {

/// The panel's pass-a-friend card: the friend ranked just above the player.
class AspirationScoreEmptycontainer : public norvo2::EmptyContainer {
public:
    AspirationScoreEmptycontainer();
    bool isOpen() const override { return true; }
    void setData(const DAPI::Entry& record);
    void show();
    void hide();
    const std::string& qid() const { return m_qid; }

    std::shared_ptr<platform::DisplayObjectContainer> mcFriendPic, head;
    std::shared_ptr<platform::TextField> friendName, friendScore_Num, trypassScoreText;
    std::shared_ptr<platform::DisplayObject> trypassScoreText_EmptyContainer, text_backing;

private:
    DAPI::Entry m_record;
    std::string m_qid;
};

/// The panel's super-kalith card: the nearest super kalith, in metres.
class AspirationTryToCollectSuperKalithAllEmptycontainer : public norvo2::EmptyContainer {
public:
    AspirationTryToCollectSuperKalithAllEmptycontainer();
    bool isOpen() const override { return true; }
    void setData(int depth);
    void show();
    void hide();
    void stopAllMovieClip();

    std::shared_ptr<platform::TextField> TryToCollectSuperKalith_Text;
    std::shared_ptr<platform::DisplayObject> TryToCollectSuperKalithText_Emptycontainer, descLayOut;
    std::shared_ptr<platform::MovieClip> mcSuperKalith, mcLightAnimation;
};

/// The panel's level-goal card: the experience left to the next reward or unlock.
class AspirationTryToLevelUpEmptyContainer : public norvo2::EmptyContainer {
public:
    AspirationTryToLevelUpEmptyContainer();
    bool isOpen() const override { return true; }
    void setData(const std::optional<nlohmann::ordered_json>& goal);
    void show();
    void hide();
    const std::string& iconAddress() const { return m_iconAddress; }

    std::shared_ptr<platform::TextField> descTxt, bonusNumTxt;
    std::shared_ptr<platform::DisplayObject> descVlayout;
    std::shared_ptr<platform::DisplayObjectContainer> mcBonusHolder;
    std::shared_ptr<platform::MovieClip> mcLightAnimation;

private:
    std::string m_iconAddress;
};

/// The browser home's goal panel: this week's prizes of ranks 1 to 3, the
/// days left, how many playing friends the prize needs, one goal card chosen
/// anew at each showing, and Play.
class AspirationDialog : public norvo2::QBaseDialog {
public:
    static constexpr double SHOW_X = 52;
    static constexpr double SLIDE_SECONDS = 0.6;

    AspirationDialog();
    void initDisplay() override;
    /// Refreshes the days-left line.
    void setData();
    /// Hides the cards, refreshes the days left and shows one card that has data.
    void showProperComponent();
    void show() override;
    void hide() override;
    void stopAllMovieClip();
    /// Which card shows ("" none, "exceed_friend", "super_kalith", "level_up").
    std::string shownCard() const;

    std::shared_ptr<norvo2::QButton> playButton;
    goalcard::PrizeBlock prizes;
    std::shared_ptr<platform::TextField> middleText, winPrizeHeadText;
    std::shared_ptr<platform::DisplayObject> MiddleTextHlayout, winPrizeHeadHcenterLayout;
    std::shared_ptr<AspirationScoreEmptycontainer> days5TrypassScore_Emptycontainer;
    std::shared_ptr<AspirationTryToCollectSuperKalithAllEmptycontainer> TryToCollectSuperKalith_Emptycontainer;
    std::shared_ptr<AspirationTryToLevelUpEmptyContainer> TryToLevelUp_EmptyContainer;

private:
    void initWeeklyPrizeDisplay();
    bool tryCandidate(int which);
};

}  // namespace qrx
