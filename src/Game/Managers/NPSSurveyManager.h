#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace qrx {

/// The survey prompt: while armed, a tick every minute shows the survey
/// panel once the player, at level 4 or above, has sat a minute untouched
/// on the home page's leaderboard in a session at least a minute old; then
/// it disarms. Armed once start-up has completed, when the survey address
/// (setting QRX_NPS_SURVEY_URL, else the maker's site + "/survey") is an
/// http(s) link; disarmed when the app is put away, and not armed again
/// in that run.
class NPSSurveyManager : public platform::Singleton<NPSSurveyManager> {
public:
    static constexpr int64_t INTERVAL_MS = 60000;
    static constexpr double INTERVAL_S = 60;

    ~NPSSurveyManager();
    /// On every activation after start-up: takes the survey address from the setting.
    void requestUrl();
    /// Start-up has completed: the address is taken and, when it is an
    /// http(s) link, the prompt is armed.
    void onInitComplete();
    /// Arms: the 60 s tick, and every click on the stage sets the last click time.
    void startTimer();
    /// Disarms: no tick, no watching of clicks.
    void stopTimer();
    bool armed() const { return m_timer != 0; }
    const std::string& surveyUrl() const { return m_url; }
    void setSurveyUrl(const std::string& url) { m_url = url; }

private:
    void tick();
    uint64_t m_timer = 0;
    platform::ScopedConnection m_clicks;
    std::string m_url;
};

}  // namespace qrx
