#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norvo2/loaders/ResultItem.h"
#include "norvo2/loaders/tasks/LoaderTaskManager.h"
#include "norvo2/rad/dialogs/DialogData.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

/// The dialog registry: loads the art of every dialog before the dialog is
/// first built, and hands out one shared instance per dialog class.
///
/// A "dialog class" is a linkage class name: the art's symbol of that class
/// builds it through the class the build registered under that name
/// (`SymbolRegistry`, see registerScreenClasses). A class registered to a
/// package (`RAD_DIALOG_CLASSES_MAP`) answers null until the package has
/// arrived; any other class is built on its first request. Instances live
/// for the whole process and are shown and hidden many times.
///
/// Packages are data only and load only from paths under the asset base
/// (and, when an asset index is loaded, only paths it lists). A package that
/// fails is reported and asked again up to MAX_LOAD_ATTEMPTS times; then it
/// counts as arrived (so start-up goes on), and the player is told once that
/// some of the game's files could not be loaded.
class UIManager {
public:
    using Completion = std::function<void()>;
    using DialogPtr = std::shared_ptr<platform::DisplayObject>;

    static constexpr const char* DIALOG_DIR = "assets/rad_kalith_dialog/";
    /// The extension of art packages and font packages.
    static constexpr const char* PACKAGE_EXTENSION = ".qxa";
    static constexpr int MAX_LOAD_ATTEMPTS = 3;

    // Browser edition packages (paths without the extension).
    static constexpr const char* RAD_MFS_URL = "assets/rad_kalith_dialog/MFS";
    static constexpr const char* RAD_HUD_URL = "assets/rad_kalith_dialog/HUD";
    static constexpr const char* RAD_SETTINGS_MENU_URL = "assets/rad_kalith_dialog/SettingsMenu";
    static constexpr const char* RAD_SHOP_DIALOG_URL = "assets/rad_kalith_dialog/ShopDialog";
    static constexpr const char* RAD_SCORE_URL = "assets/rad_kalith_dialog/ScoreDialog";
    static constexpr const char* RAD_ASPIRAITON_DIALOG_URL = "assets/rad_kalith_dialog/AspirationDialog";
    static constexpr const char* RAD_TRY_TO_PASS_FRIEND_URL = "assets/rad_kalith_dialog/TryToPassFriend";
    static constexpr const char* RAD_TRY_TO_COLLECT_SUPER_KALITH_URL =
        "assets/rad_kalith_dialog/TryToCollectSuperKalith";
    static constexpr const char* RAD_TRY_TO_WIN_WEEKLY_PRIZE_URL = "assets/rad_kalith_dialog/TryToWinWeeklyPrize";
    static constexpr const char* RAD_TRY_TO_LEVEL_UP_URL = "assets/rad_kalith_dialog/TryToLevelUp";
    static constexpr const char* PLAY_BTN_URL = "assets/rad_kalith_dialog/play";
    static constexpr const char* LEADBOARD3_URL = "assets/rad_kalith_dialog/LeaderBoard3";
    static constexpr const char* RAD_SOCIAL_FID_BAR_URL = "assets/rad_kalith_dialog/SocialFriendsInDirtBar";
    static constexpr const char* RAD_POWER_UP_URL = "assets/rad_kalith_dialog/PowerUpSelectionDialog";
    static constexpr const char* RAD_POWER_UP_TIP_URL = "assets/rad_kalith_dialog/powerUpTip";
    static constexpr const char* RAD_SUPER_POWER_UP_ENTRANCE_URL = "assets/rad_kalith_dialog/superPowerUpEntrance";
    static constexpr const char* RAD_SUPER_POWER_UP_TIP_URL = "assets/rad_kalith_dialog/SuperPowerTips";
    static constexpr const char* RAD_LEVEL_UP_URL = "assets/rad_kalith_dialog/levelUp";
    static constexpr const char* RAD_ASK_FOR_HELP_TREASURE = "assets/rad_kalith_dialog/AskForHelp";
    static constexpr const char* RAD_SEND_GIFT_IN_GAME = "assets/rad_kalith_dialog/sendGiftInGame";
    static constexpr const char* RAD_BUY_TIME_URL = "assets/rad_kalith_dialog/BuyTime";
    static constexpr const char* RAD_VIRAL_COMBO_URL = "assets/rad_kalith_dialog/Viral_Combo";
    static constexpr const char* RAD_OUT_OF_ENERGY = "assets/rad_kalith_dialog/OutOfEnergy";
    static constexpr const char* RAD_OOS_DIALOG_URL = "assets/rad_kalith_dialog/OOSDialog";
    static constexpr const char* RAD_FTUE_WELCOME = "assets/rad_kalith_dialog/FTUE_Welcome";
    static constexpr const char* RAD_FTUE_TIP = "assets/rad_kalith_dialog/TutorialTipDialog";
    static constexpr const char* RAD_FTUE_CLEAR_DIRT_URL = "assets/rad_kalith_dialog/ClearDirtToDigDown";
    static constexpr const char* RAD_FTUE_COLLECT_KALITH_URL = "assets/rad_kalith_dialog/CollectKalith";
    static constexpr const char* RAD_FTUE_UNLOCK_POWERUP_URL = "assets/rad_kalith_dialog/PowerUpUnlock";
    static constexpr const char* RAD_FTUE_TIP_FOR_TILE_URL = "assets/rad_kalith_dialog/TipForTile";
    static constexpr const char* RAD_CUSTOM_MESSAGE_DIALOG_URL = "assets/rad_kalith_dialog/CustomMessageDialog";
    static constexpr const char* RAD_FTUE_SHARE = "assets/rad_kalith_dialog/FTUE_Share";
    static constexpr const char* RAD_FTUE_INVITE = "assets/rad_kalith_dialog/FTUE_Invite";
    static constexpr const char* RAD_MFS_WALL = "assets/rad_kalith_dialog/MFS_Wall";
    static constexpr const char* RAD_DAILY_BONUS = "assets/rad_kalith_dialog/DailyBonus";
    static constexpr const char* SHARED_ASSETS_BUTTON = "assets/rad_kalith_dialog/ShareButton";
    static constexpr const char* SHARED_ASSETS_BACKGROUND = "assets/rad_kalith_dialog/ShareBackGround";
    static constexpr const char* SHARED_ASSETS_RIM = "assets/rad_kalith_dialog/shareRim";
    static constexpr const char* SHARED_FONT_URL = "assets/fonts/SharedFonts_en_US";
    static constexpr const char* NUMBER_FONT_URL = "assets/fonts/NumberFont";

    /// The browser's own art packages (tools/radart builds them from the
    /// folder of the same name), beside the phone's packages of the same names.
    static constexpr const char* WEB_DIALOG_DIR = "assets/rad_kalith_dialog/web/";
    /// The lists a browser package joins (a set of these bits).
    enum LoadList : unsigned { FIRST = 1, TUTORIAL = 2, LATER = 4 };
    /// One browser package: its name under WEB_DIALOG_DIR, the dialog
    /// classes whose art it holds and the lists that load it.
    struct WebPackage {
        const char* name;
        std::vector<const char*> classes;
        unsigned lists;
        std::string path() const { return WEB_DIALOG_DIR + std::string(name); }
    };
    /// Every browser package, in load order.
    static const std::vector<WebPackage>& webPackages();
    /// The path of the browser package `name`.
    static std::string webPackagePath(const std::string& name) { return WEB_DIALOG_DIR + name; }

    UIManager();
    virtual ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    /// The registry in `Global::uiManager`, made on first use through the
    /// class factory name "UIManager".
    static UIManager& getInstance();

    /// Prepares the loaders and starts the chain that ends in the first set;
    /// `completion` is called once when the first set has arrived.
    void init(const std::string& locale, Completion completion);

    /// The shared instance of the class, or null while the class's package
    /// has not arrived (or the build knows neither the class nor its art).
    virtual DialogPtr getSingleDialog(const std::string& dialogClass);
    template <class T>
    std::shared_ptr<T> getSingleDialogAs(const std::string& dialogClass) {
        return std::dynamic_pointer_cast<T>(getSingleDialog(dialogClass));
    }
    /// setData(data) then show() on the shared instance (a QBaseDialog).
    void showSingleDialog(const std::string& dialogClass, const norvo2::DialogData& data = {});
    void hideSingleDialog(const std::string& dialogClass);

    void startPostLoading();
    virtual void checkPreloadedAssets(const norvo2::ResultItem& item);

    /// Whether the package (path without extension) has arrived.
    bool packageArrived(const std::string& path) const;
    /// Whether the package was requested (arrived or not).
    bool packageRequested(const std::string& path) const;
    /// Packages that failed for good (their attempts used up or refused), in order.
    const std::vector<std::string>& failedPackages() const { return m_failedPackages; }
    /// Whether `path` (without extension) may be loaded: a relative path under
    /// the asset base, not climbing out of it, and listed in the asset index
    /// when one is loaded.
    static bool isAllowedPackagePath(const std::string& path);

    /// The package map: dialog class -> package path.
    std::map<std::string, std::string> RAD_DIALOG_CLASSES_MAP;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_urls_ftue;
    std::vector<std::string> m_urls_postLoad;

    /// Tells the player once that files could not be loaded; replaceable (tests).
    static std::function<void()>& loadFailureNotice();
    /// An import name of a shared package -> its URL, by the manager whose
    /// shared-font step started last; the name unchanged before any did.
    static std::string convertSharedAssetUrl(const std::string& importName);

protected:
    virtual void startPreLoading();
    virtual void loadDialogs(const std::vector<std::string>& urls, Completion completion);
    virtual void createDialog(const norvo2::ResultItem& item);
    virtual void loadDialogSuccssfully(const norvo2::ResultItem& item);
    virtual std::string getFontUrl();
    virtual std::string shareArretUrlConvert(const std::string& importName);
    /// Loads one dialog package (a load URL): the browser starts it at once,
    /// the phone one a frame.
    virtual void requestPackage(const std::string& loadUrl);
    /// The class actually built for a request (the phone serves its own classes).
    virtual std::string servedClass(const std::string& asked) const { return asked; }

    /// The start of a dialog package load: the answer goes to createDialog,
    /// or back into the queue while attempts are left.
    void startPackageLoad(const std::string& loadUrl);
    /// Dialog path -> its URL before the media loader's URL function.
    std::string loadUrlFor(const std::string& path) const;
    /// Marks the list's packages requested; returns the load URLs of the new ones.
    std::vector<std::string> markRequested(const std::vector<std::string>& urls);
    std::vector<std::string> firstSet() const;
    void reportFailure(const std::string& what, const std::string& url);
    void dispatchProgressStep();

    bool m_postLoading_started = false;
    int32_t m_numLoadingDialogs = 0;
    int32_t m_preloadedCount = 0;
    std::map<std::string, std::string> m_urlMapping;
    std::map<std::string, bool> m_dialogsLoaded;
    std::map<std::string, DialogPtr> m_singleDialogDict;
    Completion m_callBack;
    Completion m_listCallBack;
    std::string m_locale;
    std::vector<std::string> m_preloadUrls;
    std::map<std::string, int> m_attempts;
    std::vector<std::string> m_failedPackages;

    using Answer = std::function<void(const norvo2::ResultItem&)>;
    /// Loads one package, asking again while attempts are left; `answer`
    /// gets the last answer (without content when every attempt failed).
    void loadPackage(const std::string& url, bool bypassUrlFunction, bool dialogLoader, Answer answer);

private:
    void loadSharedFont();
    void loadNumberFont();
    void onFontStepFailed(const std::string& url, const std::function<void()>& next);
    std::shared_ptr<bool> m_alive;
    /// The registry's task group; nothing adds tasks to it today.
    norvo2::LoaderTaskManager m_loaderTaskManager;
};

}  // namespace qrx
