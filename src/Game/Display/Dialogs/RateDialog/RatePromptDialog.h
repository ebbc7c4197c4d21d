#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}

namespace qrx {

/// Asks the player to rate the app in the device's store. Shown by the
/// popup queue after a round, or directly after a purchase; Rate now and
/// Close both record the rating time, so it is not offered again for a day.
class RatePromptDialog : public norvo2::QBaseDialog {
public:
    static constexpr const char* TRIGGER_HIGH_SCORE = "high_score";
    static constexpr const char* TRIGGER_LEVEL_UP = "level_up";
    static constexpr const char* TRIGGER_PURCHASE = "purchase";

    /// The iOS store's host and the maker's web page: the settings
    /// engine settings APP_STORE_HOST and MAKER_PAGE.
    static std::string storeHost();
    static std::string makerPage();
    /// The store page Rate now opens on this platform.
    static std::string storePageUrl();

    RatePromptDialog();
    /// What led to the prompt; used in its telemetry.
    void setTriggerSource(const std::string& s) { m_triggerSource = s; }

    void initDisplay() override;
    void show() override;
    void close() override;
    void onRateNow();
    void onCloseClicked();

    std::shared_ptr<platform::TextField> descText, infoText, scoreTip;
    std::shared_ptr<platform::DisplayObject> descTextHCenterLayout, infoLayout, headerLayout;
    std::shared_ptr<norvo2::QButton> rateNowBtn, close_btn;

private:
    void count(const std::string& what);
    std::string m_triggerSource;
    platform::ScopedConnection m_rateConn, m_closeBtnConn;
};

}  // namespace qrx
