#pragma once
#include <cstdint>
#include <string>

namespace qrx {

/// Device and build facts, screen-class factors, the player's option keys
/// and the service identifiers. Filled once at start, read everywhere.
class Defines {
public:
    // Build constants and service identifiers (settings of the build).
    static bool showStats;
    static bool isPaid;
    static std::string iOSAppId;
    static std::string bundleID;
    static std::string FBUrlSchemeSuffix;
    static std::string qAppLiveId;
    static std::string snAppId;
    static std::string iapProductsXML;
    static std::string cvServicesUrl;
    static std::string appUrl;
    static std::string gcm_sender_id;
    static std::string Android_PUBLIC_KEY;
    static std::string snId;
    static std::string AnonymousId;
    static std::string InboxVersion;
    static bool isDebug;
    static int PKNFriendsPage;
    static int PKNRequestPage;
    static int PKNFeedsPage;
    static int MaxRequestCount;

    // Device facts and screen-class factors.
    static std::string appVersion;
    static std::string deviceType;
    static std::string platformOS;
    static bool IsRunOnDevice;
    static uint32_t fullScreenWidth;
    static uint32_t fullScreenHeight;
    static std::string DeviceLanguage;
    static bool Is_Retina;
    static std::string Display_Suffix;
    static bool is_IPhone5;
    static double Offset_Ratio;
    static double scaleXY;

    // Option keys of the player's options in the user blob.
    static constexpr const char* LANGUAGE_KEY = "mobile_pn_lang";
    static constexpr const char* LOCALE_KEY = "mobile_pn_locale";
    static constexpr const char* PREFERRED_LOCALE_KEY = "mobile_pn_preferredlocale";
    static constexpr const char* DEVICES_KEY = "mobile_pn_devices";
    static constexpr const char* TOURNAMENT_KEY = "mobile_pn_TOURNAMENT_KEY";
    static constexpr const char* FRIENDS_KEY = "mobile_pn_FRIENDS_KEY";
    static constexpr const char* NEW_FEATURES_KEY = "mobile_pn_NEW_FEATURES_KEY";
    static constexpr const char* FULL_ENERGY_KEY = "mobile_ln_FULL_ENERGY_KEY";
    static constexpr const char* KALITH_REMINDER_KEY = "mobile_ln_KALITH_REMINDER_KEY";
    static constexpr const char* HAS_LOGINED_FB = "mobile_hasloginedFB";
    static constexpr const char* LAST_LOGINFB_TIME = "mobile_lastLoginedFB_Time";
    static constexpr const char* HASSEENFREEDRILLTIP_FLAG = "mobile_has_seen_freeDrill_tip";
    static constexpr const char* HAS_GOT_FREE_DRILL = "mobile_has_got_free_drill";
    static constexpr const char* IS_MOBILE_PAYER = "mobile_isPayer";
    static constexpr const char* FB_HAS_RECORD_INSTALL = "mobile_fbHasRecordInstall";
    static constexpr const char* HAS_PAID_PW_SLOT = "mobile_has_paid_pw_slot";
    static constexpr const char* ANDROID_HAS_PAID = "mobile_has_android_paid";

    // Fields of a push device record.
    static constexpr const char* DEVICE_TYPE_KEY = "type";
    static constexpr const char* DEVICE_BUNDLEID_KEY = "bd";
    static constexpr const char* DEVICE_NOTIFICATION_KEY = "notification";
    static constexpr const char* DEVICE_TOKEN_KEY = "token";

    static constexpr int PLATFORM_IOS = 0;
    static constexpr int PLATFORM_ANDROID = 1;
    static constexpr int PLATFORM_WINDOWS = 2;
    static constexpr int PLATFORM_UNKNOWN = 999;

    /// PLATFORM_IOS when deviceType names an iOS device, else PLATFORM_ANDROID.
    static int getPlatform();

    /// Every field back to its default (tests).
    static void resetAll();
};

}  // namespace qrx
