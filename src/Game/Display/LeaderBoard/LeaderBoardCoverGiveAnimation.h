#pragma once
#include <array>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class Timer;
}

namespace qrx {

/// The three coins that fly across a row from its Send button to the
/// friend's photo when 10 coins go to a friend without a score. One shared
/// instance: the row attaches it at the tap, the board plays it when the
/// social channel has answered, and every end (played out or cut short)
/// raises ANIMATION_COVER_GIVE_PLAYED on it and takes it off its row.
class LeaderBoardCoverGiveAnimation : public platform::Sprite {
public:
    static constexpr double ANIMATION_INTERNAL = 1.0 / 15;
    static constexpr double ANIMATION_FLY_PERIOD = 0.4;
    static constexpr double ANIMATION_GAP = 1.0 / 6;
    static constexpr int ANIMATION_NUM = 3;
    static constexpr double ANIMATION_ALL_PERIOD = ANIMATION_FLY_PERIOD + (ANIMATION_NUM - 1) * ANIMATION_GAP;
    static constexpr double ANIMATION_ROT = 720;

    LeaderBoardCoverGiveAnimation();
    ~LeaderBoardCoverGiveAnimation() override;

    static std::shared_ptr<LeaderBoardCoverGiveAnimation> getSharedInstance();

    /// Starts (or restarts) the flight now.
    void play();
    /// Ends at once: the event, the coins back at the start, off the row.
    void finishPlayingAnimation();
    bool playing() const;

    /// Layout units times Offset_Ratio (set at construction).
    double ANIMATION_START_X = 213, ANIMATION_START_Y = 22, ANIMATION_END_X = 50;
    /// Coins 1 to 3 (index 0 to 2); coin 3 lies on top.
    const std::array<std::shared_ptr<platform::DisplayObject>, ANIMATION_NUM>& coins() const { return m_coins; }

private:
    void update();
    static std::shared_ptr<platform::DisplayObject> makeCoin();

    std::array<std::shared_ptr<platform::DisplayObject>, ANIMATION_NUM> m_coins;
    std::shared_ptr<platform::Timer> m_timer;
    double m_animation_start_time = 0;
    platform::ScopedConnection m_tick;
};

}  // namespace qrx
