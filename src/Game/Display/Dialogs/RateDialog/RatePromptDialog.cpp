/*
 * Fills the rating prompt and handles its two answers. Both buttons end in close(), which records
 * the rating time and slides the dialog out; Rate now also opens the platform's store page. Each
 * step is counted under the trigger source, so setTriggerSource() has to come before show().
 */
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"

#include <cstdlib>

#include "Engine/Config.h"
#include "Game/Display/Dialogs/DialogSlide.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/RatingPromptManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

std::string RatePromptDialog::storeHost() { return engine::Config::APP_STORE_HOST; }
std::string RatePromptDialog::makerPage() { return engine::Config::MAKER_PAGE; }

// The iOS and Android links use the schemes that open the store app itself, keyed by the app id on
// iOS and by the bundle id on Android. Any other platform gets the maker's web page.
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
        // The handler captures `this`; the scoped connection is a member, so it ends together with
        // the dialog.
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
        // Other platforms get an empty text, which also clears whatever the art had written there.
        infoText->setText(p == Defines::PLATFORM_IOS       ? QLoc::t("Dialogs", "RateDialogInfo")
                          : p == Defines::PLATFORM_ANDROID ? QLoc::t("Dialogs", "RateDialogInfo_Android")
                                                           : std::string());
    }
    // The layouts run last, when the texts they arrange are set.
    norvo2::QuiUtil::doLayoutOf(infoLayout.get());
    norvo2::QuiUtil::doLayoutOf(descTextHCenterLayout.get());
    norvo2::QuiUtil::doLayoutOf(headerLayout.get());
}

// The source is sent as it stands at the time of the call; if none was set, it is empty.
void RatePromptDialog::count(const std::string& what) {
    TrackHooks::get().count("dialog", "app_rating", m_triggerSource, what);
}

void RatePromptDialog::show() {
    DialogSlide::slideIn(*this);
    count("appear");
}

// close() comes before the store link, so the rating time is already recorded when the player
// leaves for the store.
void RatePromptDialog::onRateNow() {
    close();
    if (parent()) parent()->removeChild(this);
    count("accept");
    ExternalLink::openStorePage(storePageUrl());
}

// Differs from Rate now in the count and in opening no page; the rating time is recorded here too.
void RatePromptDialog::onCloseClicked() {
    count("decline");
    close();
}

void RatePromptDialog::close() {
    QBaseDialog::close();
    // Despite its name this runs on a decline as well. It sits in close() rather than in a button
    // handler, so closing the dialog from code also records the time.
    RatingPromptManager::instance().recordRatingTimeWhenRateSuccessly();
    DialogSlide::slideOut(*this);
}

}  // namespace qrx
