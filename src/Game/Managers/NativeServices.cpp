/*
 * Ties start-up and the application's lifecycle to the native managers. installDevice sets up the
 * simulated side from the current capabilities, and startKit then settles whether this run counts
 * as a device run. The lifecycle calls read the same Defines::IsRunOnDevice flag before they touch
 * local notifications, while the survey and update checks do not depend on it.
 */
#include "Game/Managers/NativeServices.h"

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/NPSSurveyManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrx {

void NativeServices::installDevice() {
    const auto& c = engine::Capabilities::current();
    // The wiring pass installs the screens that draw the simulated side.
    (void)vek::SimulatedDeviceSide::installForGame(
        {{"MANUFACTURER", c.manufacturer}, {"MODEL", c.model}, {"VERSION_SDK", c.sdkVersion}});
}

bool NativeServices::startKit() {
    // Desktop mode clears the flag for the whole process, so onActivate and onDeactivate skip
    // notifications later as well.
    if (vek::SimulatedDeviceSide::desktopMode()) Defines::IsRunOnDevice = false;
    if (!Defines::IsRunOnDevice) return false;
    // A failed initialize becomes a warning and false; the stubs setting and the social facet are
    // then left untouched.
    try {
        vek::AirVek::initialize();
    } catch (const std::exception& e) {
        engine::GlobalEngine::warning("NativeServices", e.what());
        return false;
    }
    vek::AirVek::useStubs = false;
    vek::AirVek::miSocial().initializeWithQliveAppId(Defines::qAppLiveId);
    return true;
}

void NativeServices::identify() {
    if (QIDManager::getQID().empty())
        AnonymousManager::getInstance().init();
    else
        QIDManager::getInstance().init();
}

void NativeServices::onActivate() {
    if (Defines::IsRunOnDevice) LocalNotificationManager::getInstance().cancelAllSchedule();
    // Before start-up has completed both requests are skipped here; onInitComplete then makes the
    // update check itself.
    if (Global::initComplete) {
        NPSSurveyManager::getInstance().requestUrl();
        AppUpgradeManager::CHECK();
    }
}

void NativeServices::onInitComplete() {
    NPSSurveyManager::getInstance().onInitComplete();
    AppUpgradeManager::CHECK();
}

void NativeServices::onDeactivate() {
    NPSSurveyManager::getInstance().stopTimer();
    if (Defines::IsRunOnDevice) LocalNotificationManager::getInstance().scheduleNotifications();
}

}  // namespace qrx
