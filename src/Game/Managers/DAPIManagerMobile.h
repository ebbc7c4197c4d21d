#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The leaderboard's requests to the score service ("Score"/"Default" of the
/// mobile web service): the player's and the friends' weekly scores and
/// achievement points, and the player's own values. Results arrive as
/// DAPIEvents dispatched here; every request stands alone.
class DAPIManagerMobile : public platform::EventDispatcher, public platform::Singleton<DAPIManagerMobile> {
public:
    using Json = nlohmann::json;
    /// Tells a "set" sender whether the service took the value.
    using SetDone = std::function<void(bool ok)>;
    static constexpr const char* WEB_DAPI_KALITH_KEY = "kalith_001";
    static constexpr const char* ACHIEVEMENT_POINT_KEY = "achievement_point_test_005";
    static constexpr const char* FALL_BACK_SCORE_METRIC = "fall_back_score_metric";

    /// "score_" and the next reset on the device clock.
    static std::string weekMetric();
    /// The leading integer of a service value (a JSON number, or decimal
    /// text with a fraction cut), wrapped to 32 bits; none without one.
    static std::optional<int32_t> readValue(const Json& value);

    void queryMyScoreFromDAPI();
    void queryMyAchievementPointFromDAPI();
    void queryFriendScoreFromDAPI();
    void queryFriendAchievementPointFromDAPI();
    /// Submit the current user's values. Nothing is sent for the device's
    /// anonymous user: its values belong to nobody on the service.
    void updateMyDAPIScore(int32_t score, SetDone done = nullptr);
    void updateMyDAPIKalith(int32_t total, SetDone done = nullptr);
    void updateMyDAPIAchievementPoint(int32_t points, SetDone done = nullptr);

    void onMyScoreReply(const Json& reply);
    void onMyAchievementPointReply(const Json& reply);
    void onFriendScoreReply(const Json& reply);
    void onFriendAchievementPointReply(const Json& reply);

private:
    static bool loggedOn();
    static std::vector<std::string> friendIds(const char* op);
    void send(const Json& params, std::function<void(const Json&)> onReply, std::function<void()> onError);
    void set(const std::string& metric, int32_t value, SetDone done);
};

}  // namespace qrx
