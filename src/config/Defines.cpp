/*
 * Gives the static fields of Defines their storage and their default values. A file-local object
 * calls resetAll while statics are being initialised and registers the same function with the
 * process reset, so a fresh start and a reset leave the same state. Device facts hold only
 * placeholders such as a 320 by 480 screen and an empty deviceType until other code assigns them.
 */
#include "config/Defines.h"

#include "BillingPublicKey.h"

#include "platform/core/Singleton.h"

namespace qrx {

bool Defines::showStats;
bool Defines::isPaid;
std::string Defines::iOSAppId;
std::string Defines::bundleID;
std::string Defines::FBUrlSchemeSuffix;
std::string Defines::qAppLiveId;
std::string Defines::snAppId;
std::string Defines::iapProductsXML;
std::string Defines::cvServicesUrl;
std::string Defines::appUrl;
std::string Defines::gcm_sender_id;
std::string Defines::Android_PUBLIC_KEY;
std::string Defines::snId;
std::string Defines::AnonymousId;
std::string Defines::InboxVersion;
bool Defines::isDebug;
int Defines::PKNFriendsPage;
int Defines::PKNRequestPage;
int Defines::PKNFeedsPage;
int Defines::MaxRequestCount;
std::string Defines::appVersion;
std::string Defines::deviceType;
std::string Defines::platformOS;
bool Defines::IsRunOnDevice;
uint32_t Defines::fullScreenWidth;
uint32_t Defines::fullScreenHeight;
std::string Defines::DeviceLanguage;
bool Defines::Is_Retina;
std::string Defines::Display_Suffix;
bool Defines::is_IPhone5;
double Defines::Offset_Ratio;
double Defines::scaleXY;

// Looks for an iOS device name anywhere in deviceType, so "iPad4,1" gives PLATFORM_IOS. An empty
// or unknown type counts as Android; PLATFORM_WINDOWS and PLATFORM_UNKNOWN are not returned from
// here.
int Defines::getPlatform() {
    for (const char* ios : {"iPhone", "iPod", "iPad"})
        if (deviceType.find(ios) != std::string::npos) return PLATFORM_IOS;
    return PLATFORM_ANDROID;
}

void Defines::resetAll() {
    showStats = false;
    isPaid = false;
    // Service identifiers: settings of this build (their form is what counts).
    iOSAppId = "600000001";
    bundleID = "com.tarvo.pelmor";
    FBUrlSchemeSuffix = "free";
    qAppLiveId = "301";
    snAppId = "100000000000001";
    iapProductsXML = "iapProducts.xml";
    cvServicesUrl = "http://127.0.0.1:8080/services/";
    appUrl = "http://127.0.0.1:8080/kalithmobile/";
    gcm_sender_id = "100000000001";
    // The billing key (392 Base64 characters): the public half of the pair
    // the build tree made for the simulated store.
    Android_PUBLIC_KEY = QRX_BILLING_PUBLIC_KEY;
    snId = "1";
    AnonymousId = "24";
    InboxVersion = "2";
    isDebug = false;
    PKNFriendsPage = 3;
    PKNRequestPage = 4;
    PKNFeedsPage = 5;
    MaxRequestCount = 30;
    appVersion.clear();
    deviceType.clear();
    platformOS.clear();
    IsRunOnDevice = false;
    fullScreenWidth = 320;
    fullScreenHeight = 480;
    DeviceLanguage = "en_US";
    Is_Retina = false;
    Display_Suffix.clear();
    is_IPhone5 = false;
    Offset_Ratio = 1;
    scaleXY = 1;
}

namespace {
// Must stay below the field definitions: statics of one source file are built in the order
// written, and resetAll assigns strings that have to exist by then.
struct Init {
    Init() {
        Defines::resetAll();
        platform::ProcessState::registerReset([] { Defines::resetAll(); });
    }
} s_init;
}  // namespace

}  // namespace qrx
