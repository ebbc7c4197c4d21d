/*
 * Slides a button bar in and out at the foot of the stage and opens a settings or a store panel
 * above it, one at a time. openPage() drops the other panel, takes and places its own, puts a
 * highlight behind it and spins the close button in over the pressed button; onCloseTpPress()
 * undoes this and restores the home page. m_currentPage stops a second opening of the same page
 * and keeps hide() from acting while one is open. m_lock refuses closing until the spin has ended.
 * The two remaining buttons start an invitation and the social overlay, both behind a network
 * check.
 */
#include "Game/Display/ui/HUDBelowDialog.h"

#include <algorithm>

#include "Engine/Device/Capabilities.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "vek/AirVek.h"
#include "vek/MscManagerImplementation.h"

namespace qrx {

namespace {

using D = platform::DisplayObject;

platform::TweenProp yTo(D* o, double v) { return {platform::TweenAccessor::member(o, &D::y, &D::setY, "y"), v}; }
platform::TweenProp spin(D* o, double v) {
    return {platform::TweenAccessor::member(o, &D::rotation, &D::setRotation, "rotation"), v};
}

platform::TweenVars linear(std::function<void()> done = nullptr) {
    platform::TweenVars v;
    v.ease = platform::Ease::linear;
    v.onComplete = std::move(done);
    return v;
}

McHome_iOS_iPhone* homePage() { return McHome_iOS_iPhone::installed(); }

// The dialog registry keys its instances by the table's class name; the tall
// panels have no class of their own in the class registry to look up.
std::string trueClass(const std::string& name) {
    const std::string cls = GameClassFactory::getInstance().classNameOf(name);
    return cls.empty() ? name : cls;
}

}  // namespace

HUDBelowDialog::HUDBelowDialog() {
    declareMember("friendBtn", friendBtn);
    declareMember("dogBtn", dogBtn);
    declareMember("settingsBtn", settingsBtn);
    declareMember("shoppingBtn", shoppingBtn);
    declareMember("close_Btn", close_Btn);
}

HUDBelowDialog::~HUDBelowDialog() = default;

void HUDBelowDialog::initDisplay() {
    QBaseDialog::initDisplay();
    // Each button is tested first, so a layout that lacks one only loses that function.
    if (friendBtn) friendBtn->setMouseClickFunction([this] { onFriends(); });
    if (dogBtn) dogBtn->setMouseClickFunction([this] { onSocialChannel(); });
    if (settingsBtn) settingsBtn->setMouseClickFunction([this] { openSettingsDialog(); });
    if (shoppingBtn)
        shoppingBtn->setMouseClickFunction([this] {
            // The page comes first because disPlayInit() needs the panel that openPage() stores in
            // m_shop. If the store is already open, openPage() returns at once and only the tab
            // changes.
            openShopDialog();
            disPlayInit("buyCashConfigs", "manual");
        });
    if (close_Btn) {
        close_Btn->setMouseClickFunction([this] { onCloseTpPress(); });
        close_Btn->setVisible(false);
    }
}

platform::DisplayObjectContainer* HUDBelowDialog::home() const {
    // Without an installed home page the bar's own parent serves. That can be null, so callers
    // test the result.
    if (auto* h = homePage()) return h;
    return parent();
}

void HUDBelowDialog::show() {
    // A slide-out still running would end in hideSelf() and make the bar vanish after it was
    // shown.
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    setVisible(true);
    // The bar's lower edge stops 50 scaled units above the foot. With a stage 960 high, a ratio of
    // 2, a scale of 1 and a bar 100 high, y is 960 - 100 - 100 = 760.
    const double y = UI::SIZE_NORMAL.y - 50 * Defines::Offset_Ratio * Defines::scaleXY - height();
    platform::Tween::to(platform::TweenTarget(this), SLIDE_SECONDS, {yTo(this, y)}, linear());
}

void HUDBelowDialog::hide() {
    if (m_currentPage != PAGE_NONE) return;
    // The target is relative to the present y, while show() aims at a fixed place. The bar stays
    // visible until the slide is done.
    platform::Tween::to(platform::TweenTarget(this), SLIDE_SECONDS, {yTo(this, y() + 100 * Defines::Offset_Ratio)},
                        linear([this] { hideSelf(); }));
}

void HUDBelowDialog::hideSelf() { setVisible(false); }

void HUDBelowDialog::openShopDialog() { openPage(PAGE_SHOP); }
void HUDBelowDialog::openSettingsDialog() { openPage(PAGE_SETTINGS); }

std::shared_ptr<norvo2::QBaseDialog> HUDBelowDialog::takePanel(int page) {
    auto& find = HomeParts::get().dialog;
    // With no dialog source the panel is null; openPage() still shows the highlight and the close
    // button.
    if (!find) return nullptr;
    const char* logical = page == PAGE_SHOP ? (Defines::is_IPhone5 ? "ShopDialog_IPhone" : "ShopDialog")
                                            : (Defines::is_IPhone5 ? "SettingsPanel_IPhone" : "SettingsPanel");
    return find(trueClass(logical));
}

void HUDBelowDialog::openPage(int page) {
    // Pressing the button of the open page changes nothing: no sound, no new spin.
    if (m_currentPage == page) return;
    m_lock = true;
    m_currentPage = page;
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
    if (auto* h = homePage()) h->clearUIWhenClickSettingButton();
    auto& other = page == PAGE_SHOP ? m_settings : m_shop;
    if (other && other->parent()) {
        // Comparing addresses tells which member the reference names. Only the settings panel is
        // closed; the store is just taken off the display.
        if (&other == &m_settings) other->close();
        other->parent()->removeChild(other.get());
    }
    // Dropped even when it was not on display, so returning to that page calls takePanel() again.
    other.reset();
    auto& mine = page == PAGE_SHOP ? m_shop : m_settings;
    auto* container = home();
    if (!mine) {
        mine = takePanel(page);
        if (mine) {
            // Scale 1 is set before measuring, since the formulas below apply scaleXY themselves.
            // The final scale follows after show().
            mine->setScaleX(1);
            mine->setScaleY(1);
            // -1 means the panel states no height of its own, and its drawn height is used. A
            // stated 300 units with a ratio of 2 and a scale of 1.2 gives 720.
            double units = -1;
            if (auto* sp = dynamic_cast<SettingsPanel*>(mine.get())) units = sp->dialogHeight();
            if (auto* bp = dynamic_cast<BottomBarPanel*>(mine.get())) units = bp->dialogHeight();
            const double h = units >= 0 ? units * Defines::Offset_Ratio * Defines::scaleXY : mine->height();
            // Centred at its final size: a panel 500 wide at scale 1.2 on a stage 640 wide gets x
            // = (640 - 600) / 2 = 20.
            mine->setX((UI::SIZE_NORMAL.x - mine->width() * Defines::scaleXY) / 2);
            mine->setY(y() - h);
            // Settings are shown once, when the panel is taken; the store is shown at every
            // opening, further down.
            if (page == PAGE_SETTINGS) {
                mine->show();
                mine->setScaleX(Defines::scaleXY);
                mine->setScaleY(Defines::scaleXY);
            }
        }
    }
    const auto& button = page == PAGE_SHOP ? shoppingBtn : settingsBtn;
    if (mine) {
        mine->setVisible(true);
        if (page == PAGE_SHOP) {
            mine->show();
            mine->setScaleX(Defines::scaleXY);
            mine->setScaleY(Defines::scaleXY);
        }
        if (container) {
            // The panel leaves its old parent before the index is read, because a removal from the
            // same container can shift the bar's index.
            if (mine->parent()) mine->parent()->removeChild(mine.get());
            // Taking the bar's own index puts the panel just behind the bar. If the bar lies
            // elsewhere, the panel goes on top.
            const int at = parent() == container ? container->getChildIndex(this) : container->numChildren();
            container->addChildAt(mine, std::max(0, at));
        }
    }
    if (container && button) {
        // Found by name, so a switch between pages moves the existing highlight and does not
        // create a second one.
        auto bg = container->getChildByName(HIGHLIGHT_NAME);
        if (!bg) {
            bg = platform::ArtLibrary::getInstance().create("ButtonBackGround");
            if (bg) {
                bg->setName(HIGHLIGHT_NAME);
                bg->setScaleX(Defines::scaleXY);
                bg->setScaleY(Defines::scaleXY);
                // Only a look: the X that spins in over the button takes the press.
                if (auto* io = dynamic_cast<platform::InteractiveObject*>(bg.get())) io->setMouseEnabled(false);
                if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(bg.get())) c->setMouseChildren(false);
                // Below the panel, or below the bar while the panel has not arrived.
                int at = container->numChildren();
                if (mine && mine->parent() == container)
                    at = container->getChildIndex(mine.get());
                else if (parent() == container)
                    at = container->getChildIndex(this);
                container->addChildAt(bg, std::max(0, at));
            }
        }
        if (bg) {
            // The highlight lies in the container, so the button's bounds are taken in that space.
            // A button at 100, 80 wide, with a highlight 90 wide gives x = 100 - 5 - 2 = 93.
            const auto b = button->getBounds(container);
            bg->setVisible(true);
            bg->setX(b.x + (b.width - bg->width()) / 2 - 2);
            bg->setY(b.y - 5);
        }
    }
    if (close_Btn && button) {
        close_Btn->setVisible(true);
        // These are the button's own coordinates, unlike the highlight's, so the placing counts on
        // both buttons having the same parent.
        close_Btn->setX(button->x() + button->width() / 2 - 2);
        close_Btn->setY(button->y() + button->height() / 2 - 2);
        close_Btn->setRotation(0);
        platform::Tween::to(platform::TweenTarget(close_Btn), SLIDE_SECONDS, {spin(close_Btn.get(), 360)},
                            linear([this] { m_lock = false; }));
    } else {
        // Nothing spins here, so no completion would release the lock.
        m_lock = false;
    }
}

void HUDBelowDialog::disPlayInit(const std::string& tab, const std::string& kind) {
    if (!m_shop) return;
    if (auto* bp = dynamic_cast<BottomBarPanel*>(m_shop.get())) bp->displayPannel(tab, kind);
}

void HUDBelowDialog::onCloseTpPress(platform::Event*) {
    if (m_lock) return;
    if (auto* container = home())
        if (auto bg = container->getChildByName(HIGHLIGHT_NAME)) {
            container->removeChild(bg.get());
            bg->setVisible(false);
        }
    // Cleared before the home page is restored below, so that a hide() made from there is not
    // refused.
    m_currentPage = PAGE_NONE;
    if (close_Btn) close_Btn->setVisible(false);
    if (m_shop && m_shop->parent()) {
        m_shop->parent()->removeChild(m_shop.get());
        m_shop.reset();
    }
    if (m_settings) {
        // The parent is tested after close(), in case closing has already taken the panel off. A
        // panel without a parent stays held for openPage() to use again.
        m_settings->close();
        if (m_settings->parent()) {
            m_settings->parent()->removeChild(m_settings.get());
            m_settings.reset();
        }
    }
    Sounds::play(Sounds::NAME_UI_DIALOG_OUT_SOUND);
    if (auto* h = homePage()) {
        h->refreshHUDAutomatically(true);
        h->revertUI();
    }
}

void HUDBelowDialog::onFriends() {
    if (!Defines::IsRunOnDevice || !NetworkInfoManager::guard()) return;
    FacebookManager::getInstance().inviteFriends(QLocalization::QLoc::t("Dialogs", "ViralInvite"),
                                                 QLocalization::QLoc::t("Dialogs", "ViralInviteDesc"));
}

void HUDBelowDialog::onSocialChannel() {
    // A desktop run, or any run off a device, has no overlay.
    if (engine::Capabilities::current().os.find("Mac OS") != std::string::npos || !vek::AirVek::initialized()) return;
    // Without a network only the no-network alert shows; the overlay is not touched.
    if (!NetworkInfoManager::guard()) return;
    // The flag is set and cleared within one call, so it refuses only a call made from inside the
    // launch.
    if (m_launching) return;
    m_launching = true;
    const std::string qid = QIDManager::getQID();
    auto& msc = vek::AirVek::msc();
    // Without an id the standalone page opens. On iOS the overlay is set up in three steps and
    // then launched; elsewhere one call carries everything.
    if (qid.empty()) {
        msc.launchXPromoStandalone();
    } else if (Defines::getPlatform() == Defines::PLATFORM_IOS) {
        msc.setupWithGameId1(Defines::qAppLiveId);
        msc.addChannelToMSC(Defines::PKNFriendsPage);
        msc.setupWithIdentifiedGame1(Defines::qAppLiveId, qid, qid);
        msc.launchPKNFriends();
    } else {
        msc.launchAndroidMSC(Defines::qAppLiveId, Defines::qAppLiveId, mscFriendsPageUrl, mscApiUrl, qid,
                             vek::AirVek::PAGE_VIEW_FRIENDS | vek::AirVek::PAGE_VIEW_GAMES);
    }
    m_launching = false;
}

}  // namespace qrx
