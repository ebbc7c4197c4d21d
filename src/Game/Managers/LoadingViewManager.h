#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Hook.h"

namespace platform {
class DisplayObject;
class Sprite;
}  // namespace platform

namespace qrx {

/// The loading overlay other parts put up while they wait for a server: a
/// 10 % black veil over the whole screen that takes every touch, and the
/// shared "LoadingData" clip, in the stage's top layer. Shows and hides are
/// not counted.
class LoadingViewManager {
public:
    static constexpr const char* BACK_NAME = "loading_back";

    static LoadingViewManager& getInstance();

    void showLoading();
    void hideLoading();
    bool showing() const { return m_showing; }

    /// What the overlay does to the home page's input; the wiring pass
    /// installs the home page's (switch every part off, switch every part on).
    struct HomePageInput {
        platform::Hook<void()> disableAll{"LoadingViewManager.homePage.disableAll", [] {}};
        platform::Hook<void()> enableAll{"LoadingViewManager.homePage.enableAll", [] {}};
    };
    static HomePageInput& homePageInput();

    /// The developer log of shows and hides carries the user id and balances,
    /// so it is written only with the developer switch on (environment
    /// QRX_DEVELOPER_LOG=1, or set here).
    static bool& developerLog();
    /// The developer log lines written so far (for the log channel and tests).
    static std::vector<std::string>& developerLines();

private:
    void logState(const std::string& op) const;
    std::shared_ptr<platform::DisplayObject> m_loadingMC;
    std::shared_ptr<platform::Sprite> m_loadingBack;
    bool m_showing = false;
};

}  // namespace qrx
