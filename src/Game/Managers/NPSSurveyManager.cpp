/*
 * Polls once per interval for a quiet moment on the home page and then shows the survey panel.
 * onInitComplete picks the address and starts the timer, the click listener records the last touch
 * in Global, and tick checks its conditions until the panel is up, when it stops the timer.
 */
#include "Game/Managers/NPSSurveyManager.h"

#include <cstdlib>

#include "Engine/Config.h"
#include "Game/Classes/HudView.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Utils/DateTimeUtil.h"
#include "config/Global.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
double nowSeconds() { return DateTimeUtil::nowSeconds(); }
}  // namespace

NPSSurveyManager::~NPSSurveyManager() {
    // The interval's callback holds a bare this, so it must be cleared before the object goes.
    if (m_timer) platform::Scheduler::current().clearInterval(m_timer);
}

void NPSSurveyManager::requestUrl() {
    const char* e = std::getenv("QRX_NPS_SURVEY_URL");
    m_url = e ? std::string(e) : engine::Config::COMPANY_SITE + "/survey";
}

void NPSSurveyManager::onInitComplete() {
    requestUrl();
    // The panel hands the address to the browser: nothing else is ever opened.
    if (ExternalLink::allowed(m_url)) startTimer();
}

void NPSSurveyManager::startTimer() {
    // A non-zero m_timer means armed, so a second call adds neither another interval nor another
    // listener.
    if (m_timer) return;
    m_timer = platform::Scheduler::current().setInterval([this] { tick(); }, INTERVAL_MS);
    if (Global::stage)
        m_clicks = Global::stage->addEventListener(platform::MouseEvent::CLICK,
                                                   [](platform::Event&) { Global::stageClickedTime = nowSeconds(); });
}

void NPSSurveyManager::stopTimer() {
    if (!m_timer) return;
    platform::Scheduler::current().clearInterval(m_timer);
    m_timer = 0;
    m_clicks.disconnect();
}

void NPSSurveyManager::tick() {
    const double now = nowSeconds();
    // With the last click at 100 s, a tick at 150 s stops here and one at 160 s goes on.
    if (now - Global::stageClickedTime < INTERVAL_S) return;
    if (!Global::player || Global::player->level() < 4) return;
    if (now - Global::startSessionTime < INTERVAL_S) return;
    auto& display = DialogSource::get();
    if (!display.homeLeaderboardShown()) return;
    if (!display.showSurvey(m_url)) return;  // its art has not arrived: the next tick tries again
    stopTimer();
}

}  // namespace qrx
