#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "Game/Classes/DAPI.h"
#include "Game/Display/Dialogs/Aspiration/PrizeBlock.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

/// The home page's stand-alone goal cards (the aspiration panel switched
/// off): visible and faded in over 0.5 s by show(), faded out over 0.3 s and
/// then hidden by hide().
class GoalCard : public norvo2::QBaseDialog {
public:
    static constexpr double FADE_IN = 0.5, FADE_OUT = 0.3;
    void show() override;
    void hide() override;
    /// Stops the card's animated clips with everything nested in them.
    virtual void stopAllMovieClip() {}

protected:
    virtual void playAllMovieClip() {}
    std::shared_ptr<platform::TextField> titleTxt1, titleTxt2;
    std::shared_ptr<platform::DisplayObject> headerLayOut1, headerLayOut2;
    void declareHeaders(const char* layout1, const char* layout2);
    void layOutHeaders();
};

/// Beat the friend ranked just above you this week.
class TryToPassFriend : public GoalCard {
public:
    TryToPassFriend();
    void initDisplay() override;
    void setData(const DAPI::Entry& record);
    const std::string& qid() const { return m_qid; }
    std::shared_ptr<platform::TextField> userNameTxt, scoreTxt;
    std::shared_ptr<platform::DisplayObject> userNameLayOut, scoreLayOut;
    std::shared_ptr<platform::DisplayObjectContainer> userPicture, image;

private:
    DAPI::Entry m_record;
    std::string m_qid;
};

/// Your weekly rank and what it takes to win a prize.
class TryToWinWeeklyPrize : public GoalCard {
public:
    TryToWinWeeklyPrize();
    void initDisplay() override;
    void setData(std::optional<int> rank);
    std::shared_ptr<platform::TextField> rankTxt;
    std::shared_ptr<platform::DisplayObject> rankLayout;
    goalcard::PrizeBlock prizes;
    const std::shared_ptr<platform::TextField>& title1() const { return titleTxt1; }
    const std::shared_ptr<platform::TextField>& title2() const { return titleTxt2; }
};

/// The experience left to the next level reward or power-up unlock.
class TryToLevelUp : public GoalCard {
public:
    TryToLevelUp();
    void setData(const std::optional<nlohmann::ordered_json>& goal);
    void stopAllMovieClip() override;
    const std::string& iconAddress() const { return m_iconAddress; }
    const std::shared_ptr<platform::TextField>& title2() const { return titleTxt2; }
    std::shared_ptr<platform::TextField> descTxt, bonusNumTxt;
    std::shared_ptr<platform::DisplayObject> descEmptyContainer;
    std::shared_ptr<platform::DisplayObjectContainer> mcBonusHolder;
    std::shared_ptr<platform::MovieClip> mcLightAnimation;

protected:
    void playAllMovieClip() override;

private:
    std::string m_iconAddress;
};

/// Dig to the nearest super kalith.
class TryToCollectSuperKalith : public GoalCard {
public:
    TryToCollectSuperKalith();
    void initDisplay() override;
    void setData(int depth);
    void stopAllMovieClip() override;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> descLayOut;
    std::shared_ptr<platform::MovieClip> mcSuperKalith, mcLightAnimation;

protected:
    void playAllMovieClip() override;
};

}  // namespace qrx
