#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Singleton.h"

namespace qrx {

/// The call-to-action strip as the chooser fills it (the score page's strip).
class CallToActionStrip {
public:
    virtual ~CallToActionStrip() = default;
    /// An empty kind or friend is none.
    virtual void setInfo(const std::string& kind, const std::string& text, const std::string& friendQid) = 0;
};

/// Chooses the one thing worth playing for next on the score page (the next
/// level's reward, passing the friend just above, the week's tournament, or
/// beating the player's own best) and hands kind, text and friend to the
/// call-to-action strip. Chosen again whenever the board reloads its scores
/// and whenever the home page slides the board in.
class CallToActionManager : public platform::Singleton<CallToActionManager> {
public:
    static constexpr const char* NEXT_LEVEL = "NEXT_LEVEL";
    static constexpr const char* SUPER_KALITH = "SUPER_KALITH";
    static constexpr const char* PASS_YOUR_FRIEND = "PASS_YOUR_FRIEND";
    static constexpr const char* WEEKLY_TOURNAMENT = "WEEKLY_TOURNAMENT";
    static constexpr const char* PASS_YOUR_SELF = "PASS_YOUR_SELF";
    static constexpr const char* CASH = "CASH";
    static constexpr const char* COIN = "COIN";
    static constexpr const char* ENERGY = "ENERGY";
    static constexpr const char* EMERALD = "EMERALD";
    static constexpr const char* SAPPHIRE = "SAPPHIRE";

    static CallToActionManager& getInstance() {
        if (!hasInstance()) setInstance(std::unique_ptr<CallToActionManager>(new CallToActionManager()));
        return Singleton::getInstance();
    }

    /// The strip registers itself (a later one replaces it).
    void hookDialog(std::weak_ptr<CallToActionStrip> strip) { m_dialog = std::move(strip); }
    /// Chooses and shows.
    void caculateCurrentCTA();

    /// The gems still missing when at most half of the way from the current
    /// level's experience to the goal is left; none without a positive span.
    static std::optional<int> nextLevelKaliths(const std::optional<nlohmann::ordered_json>& goal, int currentLevelXP);
    /// Points needed to pass a friend with `friendScore`, when it is under
    /// 1.5 times `myScore` (and above it).
    static std::optional<int> passFriendMargin(int friendScore, int myScore);
    /// Whole days in a span of milliseconds.
    static int wholeDays(double ms);
    /// The award kind of the next level's first item, or "" for none.
    static std::string getNextLevelUpFirstAward();

    bool m_saved_cta_enabled = false;
    std::string m_saved_cta_type;
    int m_saved_kaliths_to_level_up = 0;
    std::string m_saved_qid_to_pass;
    int m_saved_score_need_to_pass_friend = 0;
    double m_saved_weekly_tournament_reset_time = 0;
    int m_saved_my_score_to_pass = 0;

private:
    CallToActionManager() = default;
    friend class platform::Singleton<CallToActionManager>;
    bool checkCTANextLevel();
    bool checkCTASuperKalith() { return false; }
    bool checkCTAPassYourFriend();
    bool checkCTAWeeklyTournament();
    bool checkCTAPassYourSelf();
    void updateDisplay();

    std::weak_ptr<CallToActionStrip> m_dialog;
};

}  // namespace qrx
