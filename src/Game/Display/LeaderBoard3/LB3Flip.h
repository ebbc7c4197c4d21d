/*
 * Declares the card-flip animation that plays when the panel changes tabs. LB3BoardFlip takes an
 * action name and hands the rows to one of two groups, and each group holds six flip items that
 * carry a tile of either kind. Data goes down through setInfoArr and setInfo, playback goes down
 * through playAnimation, and completion comes back up through the callbacks given to
 * hookAnimationHandlers. The rows are therefore set before playback starts, as
 * LeaderBoard3::onTabChosen does.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Display/LeaderBoard3/LB3FriendData.h"
#include "platform/core/Connection.h"
#include "platform/display/MovieClip.h"

namespace qrx {

class LeaderBoard3ItemA;
class LeaderBoard3ItemB;

/// A timeline clip that remembers its last playback command.
class KalithMovieClip : public platform::MovieClip {
public:
    // The qualified call runs the base clip's own play; an unqualified one would call this wrapper
    // again without end.
    void play() {
        MovieClip::play();
        mPlaying = true;
    }
    void stop() {
        MovieClip::stop();
        mPlaying = false;
    }
    void gotoAndPlay(int frame) {
        MovieClip::gotoAndPlay(frame);
        mPlaying = true;
    }
    void gotoAndStop(int frame) {
        MovieClip::gotoAndStop(frame);
        mPlaying = false;
    }
    // Reports the last command given through these wrappers, not the timeline itself, so a clip
    // that has reached its end still counts as playing until stop or gotoAndStop is called.
    bool isNowPlaying() const { return mPlaying; }

private:
    // Starts true because a timeline clip runs from its creation until something stops it.
    bool mPlaying = true;
};

/// One card of the flip: a score tile turning into a kalith tile (or back).
class LeaderBoard3FlipItem : public KalithMovieClip {
public:
    static constexpr int LAST_FRAME = 24;
    static constexpr int64_t IMMEDIATE_MS = 50;
    LeaderBoard3FlipItem();
    ~LeaderBoard3FlipItem() override;

    // Holds one callback; a second call replaces the first.
    void hookAnimationHandlers(std::function<void()> onItemPlayed) { m_onPlayed = std::move(onItemPlayed); }
    void setInfo(const LB3FriendData* score, const LB3FriendData* kalith);
    void playAnimation(double delayMs = 0);
    void stopAndClearPlayingAnimation();
    /// Whether a delayed start is still pending.
    bool isWaiting() const { return m_startTimer != 0; }

    std::shared_ptr<LeaderBoard3ItemA> tileA;
    std::shared_ptr<LeaderBoard3ItemB> tileB;

private:
    void cancelStart();
    void applyTiles();
    std::function<void()> m_onPlayed;
    // Zero means that no delayed start is pending, which is what isWaiting tests.
    uint64_t m_startTimer = 0;
    bool m_showA = true, m_showB = true;
};

class LeaderBoard3FlipItemRight : public LeaderBoard3FlipItem {};
class LeaderBoard3FlipItemLeft : public LeaderBoard3FlipItem {};

/// Six flip items, started one after another, with a frame watchdog.
class LB3FlipGroup : public platform::Sprite {
public:
    static constexpr int SLOT_NUM = 6;
    // Counted in frames, so the time depends on the frame rate: 3600 frames at 60 per second are
    // 60 seconds.
    static constexpr int TIME_OUT_FRAME_COUNT = 3600;
    static constexpr double FPS = 60;
    static const std::array<double, 6>& DELAY_ARR();

    ~LB3FlipGroup() override;
    void hookAnimationHandlers(std::function<void()> onPlayed, std::function<void()> onTimeOut);
    void setInfoArr(const std::vector<LB3FriendData>* score, const std::vector<LB3FriendData>* kalith);
    void playAnimation();
    void stopAndClearPlayingAnimation();
    bool stopped() const { return m_stopped; }
    int watchdogCount() const { return m_count; }
    // The index goes to the array as it stands, so the caller keeps i between 0 and 5.
    LeaderBoard3FlipItem* item(int i) const { return m_items[static_cast<size_t>(i)].get(); }

protected:
    // Protected, so a group is built only as one of the derived directions, each giving its own
    // symbol and time-out entry.
    LB3FlipGroup(const char* symbol, std::string timeOutEntry);

private:
    void onItemPlayed();
    void onFrame();
    void stopWatchdog();
    // The size repeats SLOT_NUM, as does that of DELAY_ARR, so the three change together.
    std::array<std::shared_ptr<LeaderBoard3FlipItem>, 6> m_items;
    std::function<void()> m_onPlayed, m_onTimeOut;
    std::string m_timeOutEntry;
    platform::Connection m_watchdog;
    int m_count = 0;
    bool m_stopped = true;
};

/// Score to kalith.
class LB3FlipGroupRight : public LB3FlipGroup {
public:
    LB3FlipGroupRight();
};
/// Kalith to score.
class LB3FlipGroupLeft : public LB3FlipGroup {
public:
    LB3FlipGroupLeft();
};

/// The flip between the panel's tabs: the right group, the left above it.
class LB3BoardFlip : public platform::Sprite {
public:
    static constexpr double FPS = 60;
    LB3BoardFlip();
    void hookAnimationHandlers(std::function<void()> onPlayed) { m_onPlayed = std::move(onPlayed); }
    void setInfoArr(const std::string& action, const std::vector<LB3FriendData>& score,
                    const std::vector<LB3FriendData>& kalith);
    // The action is one of the names LeaderBoard3 uses, SCORE_TO_KALITH or KALITH_TO_SCORE.
    void playAnimation(const std::string& action);
    void stopAndClearPlayingAnimation();
    const std::optional<std::string>& playingAction() const { return m_playing_action; }
    LB3FlipGroupRight& right() const { return *m_right; }
    LB3FlipGroupLeft& left() const { return *m_left; }

private:
    LB3FlipGroup* groupOf(const std::string& action) const;
    std::shared_ptr<LB3FlipGroupRight> m_right;
    std::shared_ptr<LB3FlipGroupLeft> m_left;
    std::function<void()> m_onPlayed;
    std::optional<std::string> m_playing_action;
};

}  // namespace qrx
