/*
 * Decides which UI packages load first and turns each arriving package into dialogs. The
 * constructor splits the packages into a first and a delayed set and records which package holds
 * which class. On arrival, createDialog maps the URL to a registry path, and buildArrived runs
 * that path's arrivalTable recipes through build or parks them in m_pending while start-up's
 * writes are held. The queue is drained by onPendingFrame and by getSingleDialog when a waiting
 * class is requested. Since build itself calls getSingleDialog, an entry must leave the queue
 * before it is built.
 */
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Engine/BaseGame.h"

#include "Engine/GlobalEngine.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Utils/MobileUtils.h"
#include "Game/Utils/MovieClipUtil.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"

namespace qrx {

namespace {
using Build = UIManager_iOS_iPhone::Build;

// Because intoRoot is set, buildArrived never queues these recipes; they are built as soon as
// their package arrives.
Build inRoot(std::string asked, std::string tall = "") {
    Build b;
    b.asked = std::move(asked);
    b.tall = std::move(tall);
    b.intoRoot = true;
    b.hidden = true;
    return b;
}
Build device(std::string asked, std::string tall = "") {
    Build b;
    b.asked = std::move(asked);
    b.tall = std::move(tall);
    b.deviceStep = true;
    return b;
}
// The point is scaled later, in build: 10, 50 becomes 20, 100 at an Offset_Ratio of 2.
Build entry(std::string asked, double x, double y) {
    Build b = device(std::move(asked));
    b.entryPoint = platform::Point{x, y};
    return b;
}
Build plain(std::string asked) {
    Build b;
    b.asked = std::move(asked);
    return b;
}
}  // namespace

// Filled once and constant afterwards. m_pending keeps raw pointers to these Build entries, so the
// vectors must stay unchanged for as long as anything can be queued.
const std::map<std::string, std::vector<Build>>& UIManager_iOS_iPhone::arrivalTable() {
    static const std::map<std::string, std::vector<Build>> table = [] {
        std::map<std::string, std::vector<Build>> t;
        Build loading = device("LoadingDataDialog");
        loading.stopTimelines = true;
        t[RAD_LOADING_DIALOG_URL] = {loading};
        t[RAD_POWER_UP_URL] = {inRoot("PowerUpSelectionDialog")};
        t[RAD_HUD_URL] = {inRoot("HUD")};
        t[RAD_HUD_BELOW_URL] = {inRoot("HUDBelowDialog")};
        t[HOMESCREEN_URL] = {inRoot("HomeScreen_iOS_iPhone", "HomeScreen_iOS_IPhone5")};
        t[RAD_LEADBOARD_MOBILE_URL] = {plain("LeaderBoardMobileBaseBoard"), plain("LeaderBoardMobileTile"),
                                       plain("LeaderBoardDialogMobile"), plain("ResultPageDialogMobile")};
        t[RAD_APP_UPGRADE_MOBILE_URL] = {plain("AppUpgradeDialogMobile")};
        t[RAD_PANEL_SETTINGS_URL] = {device("SettingsPanel", "SettingsPanel_IPhone5")};
        // If the root is still empty when the shop arrives, build creates, hides and scales it but
        // does not insert it.
        Build shop = inRoot("ShopDialog", "ShopDialog_IPhone5");
        shop.rootNeedsChildren = true;
        shop.deviceStep = true;
        t[RAD_SHOP_DIALOG_URL] = {shop};
        t[RAD_FTUE_TIP] = {device("TutorialTipDialog")};
        Build msc = device("MSCPanel");
        msc.stopTimelines = true;
        t[RAD_MSC_PANEL_URL] = {msc};
        t[RAD_FTUE_LOGINFACEBOOK_URL] = {entry("FtueLoginFaceBookDialog", 10, 50)};
        // The login reward is built on its first request: its reward rows start
        // loading their icons as they are made, which start-up has no use for.
        t[RAD_FB_LOGIN_REWARD_URL] = {};
        t[RAD_SCORE_URL] = {entry("ScoreDialog", 21, 70)};
        t[RAD_TIP_FOR_TILE_URL] = {device("ToolTipForTile")};
        t[RAD_PAUSEGAME_URL] = {device("PauseGameDialog", "PauseGameDialog_IPhone5")};
        // Eleven builds come from this one package. Arriving before the first board frame, they
        // are spread over eleven later frames unless a request takes some of them sooner.
        std::vector<Build> popups;
        for (const char* c : {"BuyTimeToPassLast_iOS_iPhone", "BuyTimeToCollectSuperKalith", "BuyTimeToPassFriend",
                              "PopupThankFriends_iOS_iPhone", "PopupNewHighScore_iOS_iPhone",
                              "PopupExceedFriend_iOS_iPhone", "PopupNewRank_iOS_iPhone", "LevelUpDialog",
                              "PowerUpUnlock_iOS_iPhone", "SendGiftToFriend_iOS_iPhone", "PopupRemoveAd_iOS_iPhone"})
            popups.push_back(entry(c, 10, 50));
        t[RAD_POPUP_URL] = popups;
        // An empty row builds nothing on arrival, the same result as having no row.
        t[RAD_NPSSURVEY_URL] = {};
        t[RAD_RATEPROMOT_URL] = {device("RatePromptDialog")};
        t[RAD_PAIDAWARD_DIALOG_URL] = {inRoot("PaidAwardDialog_iOS_iPhone")};
        return t;
    }();
    return table;
}

// `minus` is taken by value because matched entries are used up: {a, b, a} minus {a} gives {b, a}.
// Entries of `minus` that match nothing are ignored.
std::vector<std::string> UIManager_iOS_iPhone::listDifference(const std::vector<std::string>& all,
                                                              std::vector<std::string> minus) {
    std::vector<std::string> out;
    for (const auto& p : all) {
        auto it = std::find(minus.begin(), minus.end(), p);
        if (it != minus.end()) {
            minus.erase(it);
            continue;
        }
        out.push_back(p);
    }
    return out;
}

bool UIManager_iOS_iPhone::paidAwardShownOnce() { return Defines::Offset_Ratio != 2; }

UIManager_iOS_iPhone::UIManager_iOS_iPhone() {
    m_total_urls = {RAD_LOADING_DIALOG_URL,
                    RAD_POWER_UP_URL,
                    RAD_HUD_URL,
                    RAD_HUD_BELOW_URL,
                    HOMESCREEN_URL,
                    RAD_LEADBOARD_MOBILE_URL,
                    RAD_APP_UPGRADE_MOBILE_URL,
                    RAD_PANEL_SETTINGS_URL,
                    RAD_SHOP_DIALOG_URL,
                    RAD_FTUE_TIP,
                    RAD_MSC_PANEL_URL,
                    RAD_FTUE_LOGINFACEBOOK_URL,
                    RAD_FB_LOGIN_REWARD_URL,
                    RAD_SCORE_URL,
                    RAD_TIP_FOR_TILE_URL,
                    RAD_PAUSEGAME_URL,
                    RAD_POPUP_URL,
                    RAD_NPSSURVEY_URL,
                    RAD_RATEPROMOT_URL};
    // This set holds 9 of the 19 packages, which leaves 10 for m_urls_delay; the new-user set
    // below holds 8 of them, which leaves 11.
    m_urls = {RAD_LOADING_DIALOG_URL,     RAD_POWER_UP_URL,       RAD_HUD_URL,
              RAD_HUD_BELOW_URL,          HOMESCREEN_URL,         RAD_LEADBOARD_MOBILE_URL,
              RAD_APP_UPGRADE_MOBILE_URL, RAD_PANEL_SETTINGS_URL, RAD_SHOP_DIALOG_URL};
    m_urls_ftue = {RAD_LOADING_DIALOG_URL,   RAD_POWER_UP_URL,  RAD_FTUE_TIP,   RAD_HUD_URL,
                   RAD_LEADBOARD_MOBILE_URL, RAD_HUD_BELOW_URL, HOMESCREEN_URL, RAD_APP_UPGRADE_MOBILE_URL};
    // True only for the paid edition at an offset ratio of 2; the same flag guards the class entry
    // at the end, so package and class are registered together.
    const bool paidAward = Defines::isPaid && !paidAwardShownOnce();
    // The award package is not in m_total_urls, so adding it here does not change the delayed set.
    if (paidAward) m_urls_ftue.insert(m_urls_ftue.begin(), RAD_PAIDAWARD_DIALOG_URL);
    // No experiment is loaded on the phone: a new user gets the new-user set.
    m_urls_delay = listDifference(m_total_urls, GameModelManager::userIsNew() ? m_urls_ftue : m_urls);
    // No post-load list is used here: whatever is outside the first set is in m_urls_delay, which
    // init_delay loads.
    m_urls_postLoad.clear();
    m_postLoading_started = true;
    m_preloadUrls = {SHARED_ASSETS_BUTTON};
    // Classes that _classMap renames are listed under their served name, so "HUD" has its package
    // under "HUD_iOS_iPhone". Keep the two maps in step when renaming a class.
    RAD_DIALOG_CLASSES_MAP["HUD_iOS_iPhone"] = RAD_HUD_URL;
    RAD_DIALOG_CLASSES_MAP["ScoreDialog_iOS_iPhone"] = RAD_SCORE_URL;
    RAD_DIALOG_CLASSES_MAP["PowerUpSelectionDialog_iOS_iPhone"] = RAD_POWER_UP_URL;
    RAD_DIALOG_CLASSES_MAP["HomeScreen_iOS_iPhone"] = HOMESCREEN_URL;
    RAD_DIALOG_CLASSES_MAP["HUDBelowDialog"] = RAD_HUD_BELOW_URL;
    RAD_DIALOG_CLASSES_MAP["SettingsPanel"] = RAD_PANEL_SETTINGS_URL;
    RAD_DIALOG_CLASSES_MAP["LeaderBoardTile_iPhone"] = RAD_LEADBOARD_MOBILE_URL;
    RAD_DIALOG_CLASSES_MAP["LeaderBoardTile_iPhone2"] = RAD_LEADBOARD_MOBILE_URL;
    RAD_DIALOG_CLASSES_MAP["ShopDialog_iOS_iPhone"] = RAD_SHOP_DIALOG_URL;
    RAD_DIALOG_CLASSES_MAP["NPSSurveyDialog_iOS_iPhone"] = RAD_NPSSURVEY_URL;
    RAD_DIALOG_CLASSES_MAP["FtueLoginFaceBookDialog"] = RAD_FTUE_LOGINFACEBOOK_URL;
    // The phone keeps the tutorial's lessons and its closing dialogs with its tip.
    for (const char* c : {"WelcomeDialog", "ClearDirtToDigDownDialog", "CollectKalithDialog", "UnlockPowerUpDialog",
                          "TipForTile", "FtueInvite", "FtueShare"})
        RAD_DIALOG_CLASSES_MAP[c] = RAD_FTUE_TIP;
    _classMap = {{"HUD", "HUD_iOS_iPhone"},
                 {"PowerUpSelectionDialog", "PowerUpSelectionDialog_iOS_iPhone"},
                 {"ScoreDialog", "ScoreDialog_iOS_iPhone"},
                 {"ShopDialog", "ShopDialog_iOS_iPhone"},
                 {"BuyTimeToCollectSuperKalith", "BuyTimeToCollectSuperKalith_iOS_iPhone"},
                 {"BuyTimeToPassFriend", "BuyTimeToPassFriend_iOS_iPhone"},
                 {"LevelUpDialog", "LevelUpDialog_iOS_iPhone"}};
    if (paidAward) RAD_DIALOG_CLASSES_MAP["PaidAwardDialog_iOS_iPhone"] = RAD_PAIDAWARD_DIALOG_URL;
}

std::string UIManager_iOS_iPhone::servedClass(const std::string& asked) const {
    // This is a single lookup, not a chain, and a name without an entry comes back unchanged. A
    // name that is already served, such as "HUD_iOS_iPhone", therefore maps to itself.
    auto it = _classMap.find(asked);
    return it == _classMap.end() ? asked : it->second;
}

void UIManager_iOS_iPhone::checkPreloadedAssets(const norvo2::ResultItem& item) {
    // The lookup by name keeps the layer unique: later preloaded items find it and add no second
    // one. Without content or a stage the layer is skipped, but the base call still runs.
    if (item.content && Global::stage && !Global::stage->getChildByName(UNUSED_LAYER_NAME)) {
        // The art library keeps the shared package for the process; the
        // hidden layer stays the bottom layer of the stage as on a device.
        auto layer = std::make_shared<platform::Sprite>();
        layer->setName(UNUSED_LAYER_NAME);
        layer->setVisible(false);
        Global::stage->addChildAt(layer, 0);
    }
    UIManager_mobile::checkPreloadedAssets(item);
}

// The first matching test wins. A recognised import becomes a full URL with the package extension
// added; any other name is returned exactly as it came, without passing through Global::getURL.
std::string UIManager_iOS_iPhone::shareArretUrlConvert(const std::string& importName) {
    const std::string ext = PACKAGE_EXTENSION;
    std::string path;
    if (importName.find("KalithFont") != std::string::npos)
        path = getFontUrl();
    else if (importName.find(std::string("NumberFont") + ext) != std::string::npos)
        path = NUMBER_FONT_URL;
    else if (importName.find("ShareButton") != std::string::npos)
        path = SHARED_ASSETS_BUTTON;
    else
        return importName;
    return Global::getURL(path + ext);
}

// The base class handles the item first, because the builds that follow ask for dialogs from this
// package. A URL with no entry in m_urlMapping builds nothing.
void UIManager_iOS_iPhone::createDialog(const norvo2::ResultItem& item) {
    UIManager_mobile::createDialog(item);
    auto it = m_urlMapping.find(item.originalUrl);
    if (it != m_urlMapping.end()) buildArrived(it->second);
}

void UIManager_iOS_iPhone::buildArrived(const std::string& path) {
    auto row = arrivalTable().find(path);
    if (row == arrivalTable().end()) return;
    // The root's layering is made here; the rest waits while the first board
    // frame is still to come (start-up's writes are held until it is drawn).
    platform::Stage* stage = Global::stage ? Global::stage : engine::GlobalEngine::stage;
    // Without a stage there is no frame event to wait for, so everything is built at once.
    const bool beforeBoard = stage && platform::File::holdingWrites();
    for (const auto& b : row->second) {
        if (beforeBoard && !b.intoRoot) {
            // The class is chosen by the same rule as in build, then stored under its served name
            // so that getSingleDialog can compare it directly.
            m_pending.push_back({&b, servedClass(Defines::is_IPhone5 && !b.tall.empty() ? b.tall : b.asked)});
            continue;
        }
        build(b);
    }
    // One listener serves the whole queue, so a second package arriving early only adds entries.
    // Entries are queued only when `stage` is not null.
    if (!m_pending.empty() && !m_pendingFrame.connected())
        m_pendingFrame =
            stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onPendingFrame(); });
}

void UIManager_iOS_iPhone::onPendingFrame() {
    if (platform::File::holdingWrites()) return;
    // The listener goes on the first frame that finds the queue empty, which also covers a queue
    // emptied by requests.
    if (m_pending.empty()) {
        m_pendingFrame.disconnect();
        return;
    }
    // One a frame: the frames after the board stay smooth.
    const Build* b = m_pending.front().build;
    // Removed before building: build calls getSingleDialog, which would otherwise find this entry
    // still waiting and build it a second time.
    m_pending.pop_front();
    build(*b);
}

UIManager::DialogPtr UIManager_iOS_iPhone::getSingleDialog(const std::string& dialogClass) {
    if (!m_pending.empty()) {
        // Both sides are served names, so "LevelUpDialog" and "LevelUpDialog_iOS_iPhone" find the
        // same waiting entry.
        const std::string served = servedClass(dialogClass);
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->served != served) continue;
            const Build* b = it->build;
            // Erasing first keeps the nested getSingleDialog call in build from matching this
            // entry again. It also invalidates `it`, hence the copied pointer and the break.
            m_pending.erase(it);
            build(*b);
            break;
        }
    }
    return UIManager_mobile::getSingleDialog(dialogClass);
}

void UIManager_iOS_iPhone::build(const Build& b) {
    platform::DisplayObjectContainer* root = Global::game;
    const std::string cls = Defines::is_IPhone5 && !b.tall.empty() ? b.tall : b.asked;
    auto d = getSingleDialog(cls);
    // A dialog that cannot be made yet is only logged; the recipe is not put back in the queue.
    if (!d) {
        engine::GlobalEngine::info(std::string("UI"), "no class or art for " + cls + " yet");
        return;
    }
    // Null when the dialog is not a container; the timeline stop and the device step are then
    // skipped.
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(d.get());
    if (b.stopTimelines && container) MovieClipUtil::recursiveStop(container);
    if (b.entryPoint)
        if (auto* dialog = dynamic_cast<norvo2::QBaseDialog*>(d.get()))
            dialog->destinationPoint =
                platform::Point{b.entryPoint->x * Defines::Offset_Ratio, b.entryPoint->y * Defines::Offset_Ratio};
    if (b.intoRoot && root && (!b.rootNeedsChildren || root->numChildren() > 0)) {
        // With 3 children at 0 to 2, the dialog goes in at 2 and the old top child moves up to 3.
        // An empty root takes it at 0.
        const int n = root->numChildren();
        root->addChildAt(d, n > 0 ? n - 1 : 0);
    }
    if (b.hidden) d->setVisible(false);
    if (b.deviceStep && container) MobileUtils::transforToDevice(container);
    // Set last, so these values replace any scale the device step left on the dialog.
    d->setScaleX(Defines::scaleXY);
    d->setScaleY(Defines::scaleXY);
}

}  // namespace qrx
