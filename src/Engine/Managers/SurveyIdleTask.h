#pragma once
#include <optional>
#include <string>

#include "Engine/Managers/IdleTaskQueue.h"

namespace engine {

/// Asks the host page to show its survey overlay once the player is idle,
/// not before 90 s of engine time.
class SurveyIdleTask : public BaseIdleTask {
public:
    static constexpr double SURVEY_OVERLAY_DELAY_SECONDS = 90;

    explicit SurveyIdleTask(std::optional<std::string> url) : m_url(std::move(url)) {}
    bool canFire() const override;
    void fire() override;

protected:
    std::optional<std::string> m_url;
};

}  // namespace engine
