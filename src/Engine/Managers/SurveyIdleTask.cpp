/*
 * Lets the task fire once a survey address is set and engine time is strictly past 90000 ms;
 * firing leaves any non-normal display state first, then passes the address to the host page.
 */
#include "Engine/Managers/SurveyIdleTask.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"
#include "platform/display/Stage.h"

namespace engine {

bool SurveyIdleTask::canFire() const {
    return m_url.has_value() && GlobalEngine::currentTime() > SURVEY_OVERLAY_DELAY_SECONDS * 1000;
}

void SurveyIdleTask::fire() {
    if (auto* st = GlobalEngine::stage; st && st->displayState() != platform::StageDisplayState::NORMAL)
        Utilities::setFullScreen(false);
    // Without a host page nothing more happens.
    GlobalEngine::callExternal("showSurveyOverlay", GlobalEngine::Json::array({m_url.value_or("")}));
}

}  // namespace engine
