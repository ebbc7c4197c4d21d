#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/Hook.h"

#include "Game/Classes/DAPI.h"
#include "Game/Display/LeaderBoard3/LB3FriendData.h"
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class SymbolRegistry;
}

namespace qrx {

class LB3BoardScore;
class LB3BoardKalith;
class LB3BoardFlip;
class LeaderBoard3BoardBase;

/// The browser edition's side-panel leaderboard: this week's scores of the
/// player, the friends and the configured characters, or the kalith totals
/// with a goal row; six rows a page, a card flip between the tabs and the
/// week's countdown in the title.
class LeaderBoard3 : public platform::Sprite {
public:
    static constexpr int SLOT_NUM = 6;
    static constexpr int HEIGHT_SLOTS = 59;
    static constexpr int HEIGHT_SLOTS_GAP = -1;
    static constexpr const char* WEEKLY_HIGH_SCORE = "WEEKLY_HIGH_SCORE";
    static constexpr const char* TOTAL_KALITH_COLLECT = "TOTAL_KALITH_COLLECT";
    static constexpr const char* SCORE_TO_KALITH = "SCORE_TO_KALITH";
    static constexpr const char* KALITH_TO_SCORE = "KALITH_TO_SCORE";
    static inline double GLOBAL_X = 510;
    static inline double GLOBAL_Y = 85;
    static constexpr double TWEEN_IN_PERIOD = 0.6;
    static constexpr double TWEEN_OUT_PERIOD = 0.6;
    static constexpr double TWEEN_OFFSET = 300;
    static constexpr int COUNTDOWN_DAY = 0;
    static constexpr int COUNTDOWN_TIME = 1;
    static constexpr int COUNTDOWN_MIX = 2;
    static constexpr int SECS_OF_ONE_DAY = 86400;
    static constexpr int SECS_OF_ONE_HOUR = 3600;
    static constexpr int SECS_OF_ONE_MIN = 60;
    static constexpr int64_t INVITE_GIFT_BAR_CHANGE_DELAY = 5000;
    static constexpr int64_t TIME_OUT_CHECK_PERIOD = 60000;
    /// The art package the panel is drawn from (the address rewrite adds the screen class).
    static constexpr const char* ART_URL = "assets/rad_kalith_dialog/LeaderBoard3.qxa";

    /// The panel, made on first use through the class factory's "LeaderBoard3"
    /// row; none where the table maps it to no such class.
    static LeaderBoard3* getInstance();
    static void setInstance(std::shared_ptr<LeaderBoard3> panel);
    static std::shared_ptr<LeaderBoard3> sharedInstance();
    /// The class registry's maker of the "LeaderBoard3" row: the one panel.
    static std::shared_ptr<LeaderBoard3> makeByFactory();
    /// The classes its art names.
    static void registerArtClasses(platform::SymbolRegistry& r);

    /// Made outside getInstance the panel stays empty.
    LeaderBoard3();
    ~LeaderBoard3() override;

    /// What the panel asks of parts built elsewhere (the cover cooldowns,
    /// the home page); the cover ones stand in with the friends' cooldowns.
    struct Hooks {
        /// Whether the friend's cover could send or collect now.
        platform::Hook<bool(const std::string& qid)> coverCanSendOrCollect{"LeaderBoard3.coverCanSendOrCollect",
                                                                           coverCooldownReady};
        /// The friend's cover cooldown re-checks its time-outs.
        platform::Hook<void(const std::string& qid)> coverCheckTimeout{"LeaderBoard3.coverCheckTimeout",
                                                                       coverCooldownCheck};
        /// The week ended: true when the home page restarted the weekly table
        /// and rebuilt the tab (without one the panel does it itself).
        platform::Hook<bool()> resetLeaderboard{"LeaderBoard3.resetLeaderboard", [] { return false; }};
    };
    /// The friends' cover cooldowns, which the cover hooks call.
    static bool coverCooldownReady(const std::string& qid);
    static void coverCooldownCheck(const std::string& qid);
    static Hooks& hooks();

    // ---- rows, ranking and paging
    void setFriendScoreArray(const std::vector<DAPI::Entry>& list);
    void showFriendScoreArray();
    void setFriendKalithArray(const nlohmann::json& list);
    void rollToNextAvailableItem(const std::string& qid);
    void checkTimeOut();
    /// A picture arrived: the rows fetch it.
    virtual void headIconLoadedCallback(const std::string& qid);
    void recordKalith(double total, double ignored = 0);
    const std::string& mode() const { return m_mode; }
    void refreshDisplay();
    void refreshSendGiftStatus();
    void selectInitPos(const std::string& mode);
    void rollUp();
    void rollDown();
    std::vector<std::string> getFriendQidList() const;

    // ---- panel
    void show();
    void hide();
    void startCountDown();
    void stopCountDown();
    bool countingDown() const { return m_countdown.connected(); }
    /// One frame of the countdown.
    void onCountDownFrame();
    void onTabChosen(const std::string& mode);
    void onFlipPlayed();
    void onPageUp();
    void onPageDown();

    const std::vector<LB3FriendData>& scoreRows() const { return m_data_score_arr; }
    const std::vector<LB3FriendData>& kalithRows() const { return m_data_kalith_arr; }
    int selfRankScore() const { return m_self_rank_score; }
    int selfRankKalith() const { return m_self_rank_kalith; }
    int skippedScore() const { return m_skipped_slots_score; }
    int skippedKalith() const { return m_skipped_slots_kalith; }
    const std::string& title1() const { return m_title_1; }
    const std::string& title2() const { return m_title_2; }
    LB3BoardScore* boardScore() const { return m_board_score.get(); }
    LB3BoardKalith* boardKalith() const { return m_board_kalith.get(); }
    LB3BoardFlip* boardFlip() const { return m_board_flip.get(); }
    LeaderBoard3BoardBase* boardBase() const { return m_board_base.get(); }
    LB3BtnBoardEnergy* energyColumn() const { return m_btn_energy.get(); }
    LB3BtnBoardMyst* mystColumn() const { return m_btn_myst.get(); }
    bool assembled() const { return m_board_base != nullptr; }

private:
    void assemble();
    void fillFromTable();
    int& skipOf(const std::string& mode);
    const std::vector<LB3FriendData>& rowsOf(const std::string& mode) const;
    std::vector<LB3FriendData> pageOf(const std::string& mode) const;
    void count(const std::string& what, const std::string& action) const;
    void updateTitleAndPanels(int64_t t);
    void onGiftRequestEvent(platform::Event& e);

    std::string m_mode = WEEKLY_HIGH_SCORE;
    std::string m_title_1, m_title_2;
    std::vector<LB3FriendData> m_data_score_arr, m_data_kalith_arr;
    int m_self_rank_score = 1;
    int m_self_rank_kalith = 1;
    int m_skipped_slots_score = 0;
    int m_skipped_slots_kalith = 0;
    std::optional<std::vector<DAPI::Entry>> m_buffered_score_arr;
    int64_t m_resetTime = -1;
    int64_t m_timeToChangeBar = 0;
    /// The last second and tab the titles were written for.
    int64_t m_shownSecond = -1;
    std::string m_shownMode;

    std::shared_ptr<LeaderBoard3BoardBase> m_board_base;
    std::shared_ptr<LB3BtnBoardMyst> m_btn_myst;
    std::shared_ptr<LB3BtnBoardEnergy> m_btn_energy;
    std::shared_ptr<LB3BoardScore> m_board_score;
    std::shared_ptr<LB3BoardKalith> m_board_kalith;
    std::shared_ptr<LB3BoardFlip> m_board_flip;
    platform::Connection m_countdown;
    platform::ConnectionBag m_listeners;
    uint64_t m_timeoutTimer = 0;
    /// Expires with the panel: a late art answer and the score table's hooks skip it.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qrx
