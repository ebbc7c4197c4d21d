#pragma once
#include <functional>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/IdleTaskQueue.h"
#include "Engine/Utils/Utilities.h"

namespace engine {

/// Once the application has run 90 s and the game is idle: leaves full
/// screen and asks the hosting page to show the survey at the address.
class SurveyIdleTask : public BaseIdleTask {
public:
    static constexpr double MIN_RUN_MILLISECONDS = 90000;
    /// The hosting page's survey overlay; the phone build has no page.
    static inline std::function<void(const std::string&)> s_showSurvey;

    explicit SurveyIdleTask(std::string address) : m_address(std::move(address)) {}
    const std::string& address() const { return m_address; }
    bool canFire() const override { return GlobalEngine::currentTime() >= MIN_RUN_MILLISECONDS; }
    void fire() override {
        Utilities::setFullScreen(false);
        if (s_showSurvey) s_showSurvey(m_address);
    }

private:
    std::string m_address;
};

}  // namespace engine
