#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"

#include <cstdlib>

#include "Defines.h"
#include "Game/Display/Dialogs/DialogSlide.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/RatingPromptManager.h"
#include "QLocalization/QLoc.h"
#include "norvo2/rad/containers/ILayout.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
std::string setting(const char* name, const char* fallback) {
    const char* e = std::getenv(name);
    return e && *e ? e : fallback;
}
void layoutOf(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}
}  // namespace

std::string RatePromptDialog::storeHost() { return setting("QRX_APP_STORE_HOST", "itunes.apple.com"); }
std::string RatePromptDialog::makerPage() { return setting("QRX_MAKER_PAGE", "https://www.tarvo.com"); }

std::string RatePromptDialog::storePageUrl() {
    switch (Defines::getPlatform()) {
        case Defines::PLATFORM_IOS:
            return "itms-apps://" + storeHost() +
                   "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + Defines::iOSAppId;
        case Defines::PLATFORM_ANDROID:
            return "market://details?id=" + Defines::bundleID;
        default:
            return makerPage();
    }
}

RatePromptDialog::RatePromptDialog() {
    declareMember("descText", descText);
    declareMember("infoText", infoText);
    declareMember("scoreTip", scoreTip);
    declareMember("descTextHCenterLayout", descTextHCenterLayout);
    declareMember("infoLayout", infoLayout);
    declareMember("headerLayout", headerLayout);
    declareMember("rateNowBtn", rateNowBtn);
    declareMember("close_btn", close_btn);
}

void RatePromptDialog::initDisplay() {
    if (rateNowBtn) {
        rateNowBtn->setText(QLoc::t("Dialogs", "RateNow"));
        m_rateConn = rateNowBtn->addReleaseOnce([this] { onRateNow(); });
    }
    if (close_btn) {
        close_btn->setText(QLoc::t("Dialogs", "UI_Dialog_Close"));
        m_closeBtnConn = close_btn->addReleaseOnce([this] { onCloseClicked(); });
    }
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "RateDialogTitle"));
    if (descText) descText->setText(QLoc::t("Dialogs", "RateDialogDesc"));
    if (infoText) {
        const int p = Defines::getPlatform();
        infoText->setText(p == Defines::PLATFORM_IOS       ? QLoc::t("Dialogs", "RateDialogInfo")
                          : p == Defines::PLATFORM_ANDROID ? QLoc::t("Dialogs", "RateDialogInfo_Android")
                                                           : std::string());
    }
    layoutOf(infoLayout);
    layoutOf(descTextHCenterLayout);
    layoutOf(headerLayout);
}

void RatePromptDialog::count(const std::string& what) {
    TrackHooks::get().count("dialog", "app_rating", m_triggerSource, what);
}

void RatePromptDialog::show() {
    DialogSlide::slideIn(*this);
    count("appear");
}

void RatePromptDialog::onRateNow() {
    close();
    if (parent()) parent()->removeChild(this);
    count("accept");
    ExternalLink::openStorePage(storePageUrl());
}

void RatePromptDialog::onCloseClicked() {
    count("decline");
    close();
}

void RatePromptDialog::close() {
    QBaseDialog::close();
    RatingPromptManager::instance().recordRatingTimeWhenRateSuccessly();
    DialogSlide::slideOut(*this);
}

}  // namespace qrx
