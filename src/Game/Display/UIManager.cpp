/*
 * Drives the start-up art loading as a chain of answers and then builds dialogs on request. init
 * stores the completion and locale, then the shared buttons, the shared font, the number font and
 * the first dialog set load one after another, each step started by the answer to the one before.
 * A failed step is reported but still moves the chain on. Dialog packages are tracked in
 * m_urlMapping (load URL to path), m_dialogsLoaded (requested and arrived marks) and
 * m_numLoadingDialogs (answers still due). getSingleDialog reads the arrived marks, so a class
 * mapped to a package cannot be built before that package has answered.
 */
#include "Game/Display/UIManager.h"

#include "Engine/Events/LoaderEvent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/States/ExperimentDefinitions.h"
#include "Game/Utils/PackagePath.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "config/UrlTransform.h"
#include "norvo2/loaders/MediaLoader.h"
#include "norvo2/loaders/UILoader.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace qrx {

using norvo2::ResultItem;

namespace {
/// The manager whose shared-font step started last (its imports' resolver);
/// a plain variable, so a manager's end inside a process reset registers nothing.
UIManager* s_converting = nullptr;

void countStep(const std::string& what) { engine::StatsManager::getInstance().count("loadingSteps_UIManager", what); }

// True only if each name matches some font of the item by class name or by font name. An item
// without content has no fonts to search, so a failed load also answers false and takes the same
// path as a package that lacks a face.
bool hasFonts(const ResultItem& item, std::initializer_list<const char*> names) {
    if (!item.content) return false;
    for (const char* n : names) {
        bool found = false;
        for (const auto& f : item.content->fonts) found = found || f.className == n || f.name == n;
        if (!found) return false;
    }
    return true;
}

/// The media loader's URL function for dialog packages.
std::string conventionalUrl(const std::string& url) {
    // Forced uncached loading is tested first, so it wins over unhashed assets when both are set,
    // and it alone adds the version prefix. With neither set the URL is passed on unchanged.
    if (Global::forceUncached) return Global::assetPrefix + Global::versionPrefix + url;
    if (Global::unhashedAssets()) return Global::assetPrefix + url;
    return url;
}

// The replaceable notice function together with the flag that it has been given. Both sit in one
// slot so that a process reset restores them together: no function set, and the player can be told
// again.
struct NoticeSlot {
    std::function<void()> fn;
    bool shown = false;
};
NoticeSlot& notice() {
    static NoticeSlot s;
    static const platform::ProcessResetHook hook([] { notice() = NoticeSlot(); });
    return s;
}
}  // namespace

// Returns a reference into the slot, so assigning to it installs the function. While it is empty,
// reportFailure shows the native dialog instead.
std::function<void()>& UIManager::loadFailureNotice() { return notice().fn; }

const std::vector<UIManager::WebPackage>& UIManager::webPackages() {
    // One line per package.
    static const std::vector<WebPackage> rows = {
        {"PowerUpSelectionDialog", {"PowerUpSelectionDialog"}, FIRST},
        {"powerUpTip", {"TipContainer"}, FIRST},
        {"HUD", {"HUD"}, FIRST | TUTORIAL},
        {"ScoreDialog", {"ScoreDialog"}, LATER},
        {"ShopDialog", {"ShopDialog"}, FIRST},
        {"BuyTime", {"BuyTimeToPassFriend", "BuyTimeToCollectSuperKalith"}, LATER},
        {"AskForHelp", {"AskForHelpDialog"}, FIRST},
        {"CustomMessageDialog", {}, FIRST},
        {"OOSDialog", {"OOSDialog"}, FIRST},
        {"OutOfEnergy", {}, TUTORIAL | LATER},
        {"Viral_Combo", {"ViralComboDialog"}, FIRST},
        {"Viral_Combo_Slot_Thank", {}, FIRST},
        {"Viral_Combo_Slot_Level", {}, FIRST},
        {"Viral_Combo_Slot_Cup", {}, FIRST},
        {"Viral_Combo_Slot_Exceed", {}, FIRST},
        {"Viral_Combo_Slot_High", {}, FIRST},
        {"LevelUpsFireworks", {}, FIRST},
        {"DailyBonus", {"DailyBonusDailog"}, FIRST},
        {"levelUp", {"LevelUpDialog"}, LATER},
        {"play", {"PlayComponent"}, FIRST},
        {"SettingsMenu", {"SettingsMenu"}, FIRST},
        {"AspirationDialog", {"AspirationDialog"}, FIRST},
        {"TryToPassFriend", {"TryToPassFriend"}, FIRST},
        {"TryToCollectSuperKalith", {"TryToCollectSuperKalith"}, FIRST},
        {"TryToWinWeeklyPrize", {"TryToWinWeeklyPrize"}, FIRST},
        {"TryToLevelUp", {"TryToLevelUp"}, FIRST},
        {"SocialFriendsInDirtBar", {"SocialFIDBar"}, FIRST},
        {"superPowerUpEntrance", {"SuperPowerEntrance", "SuperPowerUpDialog"}, FIRST},
        {"SuperPowerTips", {"TipDialog"}, FIRST},
        {"Craft", {"CraftDialog"}, LATER},
        // The friend invite after a round (and in the tutorial); its dialog is made by name.
        {"FTUE_Invite", {}, FIRST | TUTORIAL},
    };
    return rows;
}

UIManager::UIManager() : m_alive(std::make_shared<bool>(true)) {
    // The tutorial's lessons are drawn in the tip's package, as on the phone.
    RAD_DIALOG_CLASSES_MAP = {
        {"MFSDialog", RAD_MFS_URL},
        {"MFSWithPrizeDialog", RAD_MFS_URL},
        {"SendGiftDialog", RAD_SEND_GIFT_IN_GAME},
        {"WelcomeDialog", RAD_FTUE_TIP},
        {"TutorialTipDialog", RAD_FTUE_TIP},
        {"ClearDirtToDigDownDialog", RAD_FTUE_TIP},
        {"UnlockPowerUpDialog", RAD_FTUE_TIP},
        {"TipForTile", RAD_FTUE_TIP_FOR_TILE_URL},
    };
    // The old tile tip stays mapped, but nothing in the browser shows it (its
    // tutorial uses the HUD's tile tip), so its art is not loaded.
    m_urls = {RAD_MFS_WALL, RAD_SEND_GIFT_IN_GAME, RAD_MFS_URL, LEADBOARD3_URL};
    // Only the fixed part of the tutorial list; packages with the TUTORIAL bit are appended in the
    // loop below.
    m_urls_ftue = {RAD_FTUE_TIP, RAD_MFS_WALL};
    m_urls_postLoad = {};
    // The browser's own packages, never the phone's of the same names.
    for (const auto& pkg : webPackages()) {
        const std::string path = pkg.path();
        // Assignment rather than insertion, so a browser package replaces an earlier mapping of
        // the same class. A package without classes adds nothing to the map but is still loaded
        // through its lists.
        for (const char* cls : pkg.classes) RAD_DIALOG_CLASSES_MAP[cls] = path;
        // The bits are tested separately because a package may join several lists. HUD has FIRST |
        // TUTORIAL = 3, so it goes into m_urls and m_urls_ftue but not into m_urls_postLoad.
        if (pkg.lists & FIRST) m_urls.push_back(path);
        if (pkg.lists & TUTORIAL) m_urls_ftue.push_back(path);
        if (pkg.lists & LATER) m_urls_postLoad.push_back(path);
    }
    // No browser art imports the shared backgrounds (the converter still maps
    // them), so only the shared buttons are preloaded.
    m_preloadUrls = {SHARED_ASSETS_BUTTON};
}

UIManager::~UIManager() {
    // Cleared only if it still points here; a manager that started its font step later keeps its
    // place as resolver.
    if (s_converting == this) s_converting = nullptr;
}

std::string UIManager::convertSharedAssetUrl(const std::string& importName) {
    // The call is virtual, so a derived manager's own conversion is used for imports.
    return s_converting ? s_converting->shareArretUrlConvert(importName) : importName;
}

UIManager& UIManager::getInstance() {
    if (!Global::uiManager) {
        auto& f = GameClassFactory::getInstance();
        const std::string cls = f.classNameOf("UIManager");
        // The factory is used only if it names a class for "UIManager" and the registry holds that
        // class; otherwise this base class is built directly. The result stays in
        // Global::uiManager, so later calls find it there.
        if (!cls.empty() && ClassRegistry::instance().has(cls))
            Global::uiManager = f.createInstanceByName<UIManager>("UIManager");
        else
            Global::uiManager = std::make_shared<UIManager>();
    }
    return *Global::uiManager;
}

void UIManager::init(const std::string& locale, Completion completion) {
    // Drops the instances kept so far, so dialogs asked for after init are built anew.
    m_singleDialogDict.clear();
    if (Global::stage) {
        Global::stage->setScaleMode(platform::StageScaleMode::NO_SCALE);
        Global::stage->setAlign(platform::StageAlign::TOP_LEFT);
        norvo2::RadStage::stage = Global::stage;
    }
    auto& media = norvo2::MediaLoader::getInstance();
    media.setGetUrlFunction(conventionalUrl);
    // The loader's own error hook does nothing because failures are handled in the answers:
    // loadPackage asks again and the final receiver reports.
    media.setLoadError([](const ResultItem&) {});
    // Kept until the number font step hands it to loadDialogs. It must be stored, like the locale,
    // before startPreLoading, since a refused path can advance the chain within that call.
    m_callBack = std::move(completion);
    m_locale = locale;
    countStep("StartPreloading");
    startPreLoading();
}

bool UIManager::isAllowedPackagePath(const std::string& path) { return packagePathAllowed(path); }

std::string UIManager::loadUrlFor(const std::string& path) const {
    const std::string withExt = path + PACKAGE_EXTENSION;
    std::string transformed = withExt;
    if (Global::urlTransform) transformed = Global::urlTransform->transFormUrl(withExt);
    return transformed;
}

void UIManager::reportFailure(const std::string& what, const std::string& url) {
    // Every failure is recorded here, while the notice below is given once. The flag is set before
    // the notice runs, so a failure reported from inside it cannot show a second one.
    engine::ErrorManager::addError(what + url);
    auto& n = notice();
    if (n.shown) return;
    n.shown = true;
    if (n.fn) {
        n.fn();
        return;
    }
    NativeDialogManager::getInstance().showOneButtonDialog(
        QLocalization::QLoc::t("Dialogs", "UI_Dialog_LoadFailed_Title"),
        QLocalization::QLoc::t("Dialogs", "UI_Dialog_LoadFailed_Content"));
}

// Attempts are counted per URL, and this method calls itself from the answer until content arrives
// or the limit is reached. With MAX_LOAD_ATTEMPTS = 3, failures at counts 1 and 2 ask again and
// the failure at count 3 goes to answer without content.
void UIManager::loadPackage(const std::string& url, bool bypass, bool dialogLoader, Answer answer) {
    ++m_attempts[url];
    std::weak_ptr<bool> alive = m_alive;
    auto onAnswer = [this, alive, url, bypass, dialogLoader, answer](const ResultItem& item) {
        // The loader may answer after this manager is gone. m_alive ends with the manager, so this
        // test must come before any member is touched, and it also protects the answer callbacks
        // that hold this.
        if (alive.expired()) return;
        if (!item.content && m_attempts[url] < MAX_LOAD_ATTEMPTS) {
            engine::GlobalEngine::warning(std::string("UI"),
                                          "loading " + item.url + " failed (" + item.error + "); trying again");
            // The failed result is dropped from the loader's cache first, so that the new request
            // is not served from it.
            norvo2::MediaLoader::getInstance().uncache(item.url);
            loadPackage(url, bypass, dialogLoader, answer);
            return;
        }
        answer(item);
    };
    if (dialogLoader)
        norvo2::UILoader::load(url, onAnswer, true, bypass);
    else
        norvo2::MediaLoader::getInstance().load(url, onAnswer, true, bypass);
}

void UIManager::startPreLoading() {
    // The full count is set before the loop because a refused path counts down at once. Counting
    // up per request could reach zero early and start the font step before the other packages were
    // asked for.
    m_preloadedCount = static_cast<int32_t>(m_preloadUrls.size());
    for (const auto& path : m_preloadUrls) {
        if (!isAllowedPackagePath(path)) {
            ResultItem refused;
            refused.originalUrl = refused.url = path;
            refused.error = "refused";
            checkPreloadedAssets(refused);
            continue;
        }
        // Global::getURL has already produced the final URL, so the loader's URL function is
        // bypassed; otherwise its prefixes could be added a second time.
        loadPackage(Global::getURL(path + PACKAGE_EXTENSION), true, false,
                    [this](const ResultItem& item) { checkPreloadedAssets(item); });
    }
}

void UIManager::checkPreloadedAssets(const ResultItem& item) {
    --m_preloadedCount;
    if (!item.content) reportFailure("Could not load shared dialog art at ", item.url);
    // Failed and refused packages count down too, so the last answer of any kind starts the font
    // step, and only that one does.
    if (m_preloadedCount != 0) return;
    countStep("SharedAssetsLoaded");
    loadSharedFont();
}

void UIManager::onFontStepFailed(const std::string& url, const std::function<void()>& next) {
    // The device's faces still draw every text: report, tell the player, go on.
    reportFailure("Could not load shared font at ", url);
    next();
}

void UIManager::loadSharedFont() {
    // Shared packages' imports resolve through this manager from now on.
    static const platform::ProcessResetHook reset([] { s_converting = nullptr; });
    s_converting = this;
    const std::string url = Global::getURL(getFontUrl() + PACKAGE_EXTENSION);
    loadPackage(url, true, false, [this, url](const ResultItem& item) {
        // Runs before the font check, so the fonts for the locale are installed even when the
        // package failed or lacks a face.
        DialogArtSetup::installFonts(m_locale);
        if (!hasFonts(item, {"HC", "FB", "BB"})) {
            onFontStepFailed(url, [this] { loadNumberFont(); });
            return;
        }
        loadNumberFont();
    });
}

void UIManager::loadNumberFont() {
    const std::string url = Global::getURL(std::string(NUMBER_FONT_URL) + PACKAGE_EXTENSION);
    loadPackage(url, true, false, [this, url](const ResultItem& item) {
        // Shared by the good and the failed path, so the first dialog set is requested either way.
        auto next = [this] { loadDialogs(firstSet(), m_callBack); };
        if (!hasFonts(item, {"NumberFont", "LeaderBoardNumberFont"})) {
            onFontStepFailed(url, next);
            return;
        }
        next();
    });
}

std::vector<std::string> UIManager::firstSet() const {
    if (GameModelManager::userIsNew()) {
        const int v = engine::ExperimentManager::currentVariant(ExperimentDefinitions::EXPERIMENT_FTUE_SKIP);
        // A new player normally gets the short tutorial list; variants 3 and 4 of the experiment
        // get the same full list as a returning player.
        return v == 3 || v == 4 ? m_urls : m_urls_ftue;
    }
    return m_urls;
}

std::vector<std::string> UIManager::markRequested(const std::vector<std::string>& urls) {
    std::vector<std::string> fresh;
    for (const auto& path : urls) {
        const std::string transformed = loadUrlFor(path);
        // A requested package is marked under its transformed URL and an arrived or refused one
        // under its plain path, so both keys are checked. Without a URL transform, a package
        // "a/HUD" is marked "a/HUD.qxa" when requested and "a/HUD" when it has answered. This also
        // drops a path listed twice.
        if (m_dialogsLoaded.count(transformed) || m_urlMapping.count(transformed) || m_dialogsLoaded.count(path))
            continue;
        std::string loadUrl = transformed;
        auto* index = engine::AssetUrlManager::current();
        const bool hashed = !Global::unhashedAssets() && index && index->hasIndex();
        if (!isAllowedPackagePath(path) || (hashed && !index->hasEntry(transformed))) {
            // Never fetched: counts as arrived without art, like a failed package.
            m_dialogsLoaded[path] = true;
            m_failedPackages.push_back(path);
            reportFailure("Refused dialog art outside the asset base or index: ", path);
            continue;
        }
        m_dialogsLoaded[transformed] = false;
        if (hashed) loadUrl = index->lookUpUrl(transformed);
        // An answer carries only its URL, which may be a hashed one from the index, so this entry
        // is what leads loadDialogSuccssfully back to the path.
        m_urlMapping[loadUrl] = path;
        fresh.push_back(loadUrl);
    }
    return fresh;
}

void UIManager::loadDialogs(const std::vector<std::string>& urls, Completion completion) {
    if (urls.empty()) {
        if (completion) completion();
        countStep("UIDialogsLoaded");
        return;
    }
    const auto fresh = markRequested(urls);
    m_listCallBack = std::move(completion);
    // Raised by the whole list before the first request. If a load answered at once, a count
    // raised one by one would fall to zero after the first package and complete the list early.
    m_numLoadingDialogs += static_cast<int32_t>(fresh.size());
    if (fresh.empty()) {
        if (auto done = std::move(m_listCallBack)) done();
        return;
    }
    for (const auto& u : fresh) requestPackage(u);
}

void UIManager::requestPackage(const std::string& loadUrl) { startPackageLoad(loadUrl); }

void UIManager::startPackageLoad(const std::string& loadUrl) {
    // The URL function is not bypassed here, unlike for the shared packages, because these URLs do
    // not yet carry the asset prefix.
    loadPackage(loadUrl, false, true, [this](const ResultItem& item) { createDialog(item); });
}

void UIManager::dispatchProgressStep() {
    if (auto mgr = engine::GlobalEngine::initializationManager) {
        platform::ProgressEvent e(platform::ProgressEvent::PROGRESS, 0, 0);
        mgr->dispatchEvent(e);
    }
}

void UIManager::createDialog(const ResultItem& item) {
    // The completion of the list runs inside this call, so for the last package it comes before
    // the progress step.
    loadDialogSuccssfully(item);
    dispatchProgressStep();
}

void UIManager::loadDialogSuccssfully(const ResultItem& item) {
    // Looked up by the URL as it was requested, which is the key markRequested stored. An answer
    // for a URL it did not store is ignored and does not change the count.
    auto it = m_urlMapping.find(item.originalUrl);
    if (it == m_urlMapping.end()) return;
    const std::string& path = it->second;
    if (!item.content) {
        m_failedPackages.push_back(path);
        reportFailure("Could not load dialog art at ", item.url);
    }
    // A second answer for the same package stops here, so it cannot lower the count twice. For a
    // first answer the lookup creates the entry as false and the next line sets it.
    if (m_dialogsLoaded[path]) return;
    m_dialogsLoaded[path] = true;
    // With three packages due, the answers leave 2, 1 and 0, and only the third goes on to the
    // event and the completion.
    if (--m_numLoadingDialogs > 0) return;
    m_numLoadingDialogs = 0;
    if (Global::stage) {
        platform::Event e(engine::LoaderEvent::LOAD_QUEUE_EMPTY);
        Global::stage->dispatchEvent(e);
    }
    // Moved into a local before the call, so a completion that starts another list can store a new
    // callback without destroying the one that is running.
    if (auto done = std::move(m_listCallBack)) done();
}

bool UIManager::packageArrived(const std::string& path) const {
    auto it = m_dialogsLoaded.find(path);
    // False both for an unknown path and for one still loading; a failed package answers true.
    return it != m_dialogsLoaded.end() && it->second;
}

bool UIManager::packageRequested(const std::string& path) const {
    return m_dialogsLoaded.count(path) || m_dialogsLoaded.count(loadUrlFor(path));
}

// The served class, not the asked one, is the key for the package map, the instance store and the
// art library, so requests served by the same class share one instance.
UIManager::DialogPtr UIManager::getSingleDialog(const std::string& dialogClass) {
    const std::string cls = servedClass(dialogClass);
    if (auto row = RAD_DIALOG_CLASSES_MAP.find(cls);
        row != RAD_DIALOG_CLASSES_MAP.end() && !packageArrived(row->second))
        return nullptr;
    if (auto it = m_singleDialogDict.find(cls); it != m_singleDialogDict.end()) return it->second;
    auto made = platform::ArtLibrary::getInstance().create(cls);
    // A failed build is not stored, so a later request tries again.
    if (!made) return nullptr;
    m_singleDialogDict[cls] = made;
    return made;
}

void UIManager::showSingleDialog(const std::string& dialogClass, const norvo2::DialogData& data) {
    // Null also when the instance is not a QBaseDialog; the call then does nothing. The data is
    // set before show so that the dialog has it when it opens.
    auto d = getSingleDialogAs<norvo2::QBaseDialog>(dialogClass);
    if (!d) return;
    d->setData(data);
    d->show();
}

void UIManager::hideSingleDialog(const std::string& dialogClass) {
    // Goes through getSingleDialog, so a dialog not built yet is built here before it is hidden.
    if (auto d = getSingleDialogAs<norvo2::QBaseDialog>(dialogClass)) d->hide();
}

void UIManager::startPostLoading() {
    if (m_postLoading_started) return;
    m_postLoading_started = true;
    std::vector<std::string> list = m_urls_postLoad;
    // A new player may have started with the tutorial list only, so the full first set is added.
    // Packages both lists share, such as HUD, are dropped by markRequested.
    if (GameModelManager::userIsNew()) list.insert(list.end(), m_urls.begin(), m_urls.end());
    loadDialogs(list, nullptr);
}

// Used for the font load and for resolving font imports, so an override changes both together.
std::string UIManager::getFontUrl() { return SHARED_FONT_URL; }

std::string UIManager::shareArretUrlConvert(const std::string& importName) {
    const std::string ext = PACKAGE_EXTENSION;
    std::string path;
    // Import names include the extension: "ShareButton.qxa" becomes the URL of
    // SHARED_ASSETS_BUTTON with ".qxa" added. The comparison is exact, including case.
    if (importName == "KalithFont" + ext)
        path = getFontUrl();
    else if (importName == "ShareButton" + ext)
        path = SHARED_ASSETS_BUTTON;
    else if (importName == "ShareBackGround" + ext)
        path = SHARED_ASSETS_BACKGROUND;
    else if (importName == "NumberFont" + ext)
        path = NUMBER_FONT_URL;
    else if (importName == "shareRim" + ext)
        path = SHARED_ASSETS_RIM;
    else
        return "";  // only the shared packages may be imported
    return Global::getURL(path + ext);
}

}  // namespace qrx
