/*
 * Builds the update prompt once and plugs it into AppUpgradeManager's show and close hooks. The
 * board never goes on the stage itself: its texts are set, then it is drawn into a bitmap that
 * sits in the panel under the live buttons. Any change to the board therefore needs a new
 * snapshot, which setTxt takes at once and m_snapshotDue defers until the prompt reaches the
 * stage. Button events arrive on the prompt and are passed on to the manager. The home page's
 * leaderboard is hidden while the prompt is up.
 */
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"

#include <cmath>

#include "Engine/Test/TestConsole.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogEvent.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
void fatal(const std::string& line) { engine::TestConsole::FATAL(line); }
}  // namespace

AppUpgradeDialogMobile::AppUpgradeDialogMobile() { build(); }

std::shared_ptr<AppUpgradeDialogMobile> AppUpgradeDialogMobile::getSharedInstance() {
    static std::shared_ptr<AppUpgradeDialogMobile> s;
    static const platform::ProcessResetHook resetHook([] { s.reset(); });
    // The board art is the condition for building: without it the call returns null and the next
    // one tries again, so no prompt without a board is kept here.
    if (!s && AppUpgradeBase::getSharedInstance()) s = std::make_shared<AppUpgradeDialogMobile>();
    return s;
}

void AppUpgradeDialogMobile::build() {
    m_panel = std::make_shared<platform::Sprite>();
    const int w = static_cast<int>(std::floor(Defines::fullScreenWidth));
    const int h = static_cast<int>(std::floor(Defines::fullScreenHeight));
    // Only reports the size; building goes on, and addBackdrop checks the size again when it is
    // needed.
    if (w < 1 || h < 1) fatal("AppUpgradeDialogMobile.initCanvas screen size not reasonable");
    m_board = AppUpgradeBase::getSharedInstance();
    // Start-up builds the prompt and rarely shows it: the full-screen
    // backdrop and the board's snapshot are drawn when texts are set or the
    // prompt goes on the stage.
    m_shownConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        if (m_snapshotDue) takeSnapshot();
    });
    auto& art = platform::ArtLibrary::getInstance();
    m_ok = art.createAs<AppUpgradeBtnOK>("AppUpgradeBtnOK");
    m_later = art.createAs<AppUpgradeBtnLater>("AppUpgradeBtnLater");
    const double r = Defines::Offset_Ratio;
    // BTN_Y_OFFSET is 0 at present, so both screen kinds get the same height. With r = 2 the OK
    // button lands at (259, 500) and Later at (55, 500), in panel coordinates that scaleXY then
    // scales.
    const double tall = Defines::is_IPhone5 ? BTN_Y_OFFSET * r : 0;
    if (m_ok) {
        m_panel->addChild(m_ok);
        m_ok->setX(BTN_OK_X * r);
        m_ok->setY(BTN_Y * r + tall);
        if (m_ok->title) m_ok->title->setText(QLocalization::QLoc::t("Dialogs", "Update"));
    }
    if (m_later) {
        m_panel->addChild(m_later);
        m_later->setX(BTN_LATER_X * r);
        m_later->setY(BTN_Y * r + tall);
        if (m_later->title) m_later->title->setText(QLocalization::QLoc::t("Dialogs", "later"));
    }
    applyLocaleFonts();
    addChild(m_panel);
    m_panel->setScaleX(Defines::scaleXY);
    m_panel->setScaleY(Defines::scaleXY);
}

void AppUpgradeDialogMobile::applyLocaleFonts() {
    // An empty locale counts as "en_US" and keeps the embedded fonts.
    if (Global::preferredLocale == "en_US" || Global::preferredLocale.empty()) return;
    // Other locales draw with the device's font, not the art's embedded one.
    auto device = [](const std::shared_ptr<platform::TextField>& t) {
        if (!t) return;
        auto f = t->getTextFormat();
        f.font = "Hiragino Kaku Gothic";
        t->setEmbedFonts(false);
        // setTextFormat changes only the text already in the field; the default format covers text
        // set later. Both are needed, as the button labels are set before this runs and the
        // board's texts come afterwards through setTxt.
        t->setTextFormat(f);
        t->setDefaultTextFormat(f);
    };
    if (m_board) {
        device(m_board->title);
        device(m_board->body);
    }
    if (m_later) device(m_later->title);
    if (m_ok && m_ok->title) m_ok->title->setEmbedFonts(false);
    // The board's fonts have changed, so an earlier snapshot would show the old ones.
    m_snapshotDue = true;
}

// Replaces the board's bitmap at the same depth. The first one goes in at index 0, which pushes
// the buttons up to 1 and 2; a later one takes over the index of the bitmap it replaces, so the
// buttons stay on top.
void AppUpgradeDialogMobile::takeSnapshot() {
    int at = 0;
    if (m_snapshot && m_snapshot->parent() == m_panel.get()) {
        at = m_panel->getChildIndex(m_snapshot.get());
        m_panel->removeChild(m_snapshot.get());
    }
    // Cleared here so that going on the stage after setTxt does not draw the board a second time.
    m_snapshotDue = false;
    addBackdrop();
    if (!m_board) return;
    // Rounded up so that no part of a pixel is cut off: a width of 280.4 gives 281. The lower
    // bound of 1 keeps the bitmap valid for a board without extent.
    const int w = std::max(1, static_cast<int>(std::ceil(m_board->width())));
    const int h = std::max(1, static_cast<int>(std::ceil(m_board->height())));
    auto data = std::make_shared<platform::BitmapData>(w, h, true, BG_COLOR);
    data->draw(*m_board);
    m_snapshot = std::make_shared<platform::Bitmap>(data);
    m_panel->addChildAt(m_snapshot, std::min(at, m_panel->numChildren()));
    placePanel();
}

void AppUpgradeDialogMobile::addBackdrop() {
    if (m_backdropAdded) return;
    const int w = static_cast<int>(std::floor(Defines::fullScreenWidth));
    const int h = static_cast<int>(std::floor(Defines::fullScreenHeight));
    if (w < 1 || h < 1) return;
    // Set only after the size check, so a screen size below 1 leaves the next snapshot free to try
    // again.
    m_backdropAdded = true;
    // Index 0 of the prompt, not of the panel: the backdrop lies under the whole panel and is not
    // affected by the panel's scale. The alpha byte 0xC0 is 192 of 255, about 75% black.
    addChildAt(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, BG_COLOR)), 0);
}

void AppUpgradeDialogMobile::placePanel() {
    // With an Offset_Ratio of 2 this is (60 + 0) * 2 = 120.
    m_panel->setY((DIALOG_Y + (Defines::is_IPhone5 ? DIALOG_Y_OFFSET : 0)) * Defines::Offset_Ratio);
}

void AppUpgradeDialogMobile::setTxt(const std::string& title, const std::string& body) {
    if (m_board) m_board->setTxt(title, body);
    takeSnapshot();
}

namespace {
McHome_iOS_iPhone* home() { return McHome_iOS_iPhone::installed(); }
void showLeaderboard(bool on) {
    if (auto* h = home(); h && h->leaderBoard()) h->leaderBoard()->setVisible(on);
}
}  // namespace

// The show hook returns true only once the prompt is on the dialog layer; its failures return
// before the leaderboard is touched, so that stays visible.
void AppUpgradeDialogMobile::installPrompt(const platform::WiringKey& key) {
    auto& s = AppUpgradeManager::screens();
    s.leaderboardVisible.install(key, [] {
        auto* h = home();
        return h && h->leaderboardShown();
    });
    s.show.install(key, [](const std::string& title, const std::string& body) {
        auto* stage = Global::stage;
        auto layer = stage ? stage->getChildByName(UI::DIALOG_LAYER_NAME) : nullptr;
        // A missing stage, a missing layer and a layer that is no container all end as null here
        // and share one error path.
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(layer.get());
        if (!container) {
            fatal("AppUpgradeManager.showFlashDialog fail to access dialog layer");
            return false;
        }
        auto prompt = getSharedInstance();
        if (!prompt) return false;
        // Texts come before addChild, so the bitmap is up to date when the prompt appears.
        prompt->setTxt(title, body);
        const double scale = Defines::Offset_Ratio == 1 ? 0.5 : 1;
        prompt->setScaleX(scale);
        prompt->setScaleY(scale);
        container->addChild(prompt);
        // The prompt object outlives its showings, so the listeners are connected on the first one
        // and kept. A prompt built after a reset starts with the flag false and is connected anew.
        if (!prompt->m_managerHooked) {
            prompt->m_managerHooked = true;
            prompt->m_okConn = prompt->addEventListener(AppUpgradeDialogEvent::BTN_OK_CLICKED, [](platform::Event&) {
                AppUpgradeManager::getInstance().onOK();
            });
            prompt->m_laterConn =
                prompt->addEventListener(AppUpgradeDialogEvent::BTN_LATER_CLICKED,
                                         [](platform::Event&) { AppUpgradeManager::getInstance().onLater(); });
        }
        showLeaderboard(false);
        return true;
    });
    s.close.install(key, [] {
        // The prompt is only taken off its parent and kept for the next show. When it is not up,
        // the hook just makes the leaderboard visible again.
        if (auto prompt = getSharedInstance(); prompt && prompt->parent()) prompt->parent()->removeChild(prompt.get());
        showLeaderboard(true);
    });
    // The home page asks each time its leaderboard slides in.
    McHome_iOS_iPhone::joinPendingPrompt(key, "AppUpgradeManager", [] { AppUpgradeManager::SHOW_PROMPT(); });
}

}  // namespace qrx
