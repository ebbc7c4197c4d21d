/*
 * Announces a new level, shows what it brings and pays its awards at most once. setData chooses
 * between a power-up unlock, the level's first award and a plain message, and show() then follows
 * one of two timed paths: a reward that closes by itself, or the Share and close buttons. It must
 * therefore run before show(). Delayed steps hold the dialog weakly, and most compare a run number
 * that close() raises, so closing ends whatever is still pending. Payment is separate from
 * display: LevelAwards relies on a player flag and not on the dialog's state.
 */
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"

#include <cmath>

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/PackageContent.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

// The done function may run during this call, later or not at all, so nothing essential may depend
// on it. A registered symbol passes on whatever create returns, so done has to cope with null; the
// loading path calls it only with an object that was built.
void withArtSymbol(const std::string& packagePath, const std::string& symbol,
                   std::function<void(std::shared_ptr<platform::DisplayObject>)> done) {
    auto& lib = platform::ArtLibrary::getInstance();
    if (lib.hasDefinition(symbol)) {
        done(lib.create(symbol));
        return;
    }
    // The callback needs the loader, but load() returns it only after taking the callback. The
    // shared holder bridges that gap.
    auto holder = std::make_shared<std::shared_ptr<engine::Loader>>();
    try {
        *holder = engine::LoadingManager::getInstance().load(
            Global::getURL(packagePath + UIManager::PACKAGE_EXTENSION), [holder, symbol, done](platform::Event&) {
                auto loader = *holder;
                // Emptying the holder stops the callback from keeping the loader alive; the local
                // copy lasts until the symbol is built.
                holder->reset();
                auto pkg = loader ? std::dynamic_pointer_cast<engine::PackageContent>(loader->content()) : nullptr;
                if (auto made = pkg ? pkg->createMember(symbol) : nullptr) done(made);
            });
    } catch (const std::exception&) {
        // A refused address: the art never shows.
    }
}

// -- the level view --------------------------------------------------------------

LevelComponent::LevelComponent() {
    declareMember("itemValueTxt", itemValueTxt);
    declareMember("levelLayOut", levelLayOut);
}

// Binding waits for the first setData instead of running in the constructor, and the flag keeps
// later fills from repeating it.
void LevelComponent::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

void LevelComponent::setData(const std::string& text) {
    bind();
    if (itemValueTxt) itemValueTxt->setText(text);
    norvo2::QuiUtil::doLayoutOf(levelLayOut.get());
}

// -- the reward view -------------------------------------------------------------

ItemUnLockComponent::ItemUnLockComponent() {
    declareMember("valueTxt", valueTxt);
    declareMember("valueLayOut", valueLayOut);
    declareMember("container", container);
}

void ItemUnLockComponent::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

void ItemUnLockComponent::setData(const std::string& pictureUrl, int count) {
    bind();
    // A count of 1 clears the text instead of leaving it alone, so a number from an earlier fill
    // does not remain.
    if (valueTxt) valueTxt->setText(count == 1 ? "" : std::to_string(count));
    norvo2::QuiUtil::doLayoutOf(valueLayOut.get());
    if (pictureUrl.empty() || !container) return;
    // The previous picture leaves the frame before the next is requested, so repeated fills do not
    // stack pictures. The parent check covers one that has since been moved elsewhere.
    if (m_picture && m_picture->parent() == container.get()) container->removeChild(m_picture.get());
    m_picture.reset();
    std::weak_ptr<platform::DisplayObjectContainer> frame = container;
    auto holder = std::make_shared<std::weak_ptr<engine::Loader>>();
    try {
        // Centring waits for the load because the picture's size is needed: 80 wide in a frame 100
        // wide goes to x = 10. Both references are weak, so a picture arriving after its view or
        // frame is gone is ignored.
        auto loader = engine::LoadingManager::getInstance().load(pictureUrl, [holder, frame](platform::Event&) {
            auto view = holder->lock();
            auto box = frame.lock();
            if (!view || !box) return;
            view->setX((box->width() - view->width()) / 2);
            view->setY((box->height() - view->height()) / 2);
        });
        *holder = loader;
        m_picture = loader;
        if (loader) container->addChild(loader);
    } catch (const std::exception&) {
        // A refused address: the count shows alone.
    }
}

// -- awards ----------------------------------------------------------------------

bool LevelAwards::grantOnce(int level) {
    auto& p = Global::player;
    if (!p || level < 1) return false;
    // The flag holds one level number, not a list, so paying a level also rules out all lower
    // ones. With 7 stored, levels 5 and 7 are refused, while 8 is paid and stored. A flag that is
    // not a number counts as nothing paid.
    const auto paid = p->getFlag(PAID_FLAG);
    if (paid.is_number() && paid.get<double>() >= level) return false;
    const auto awards = GameConfig::getAwardItemsByLevel(level);
    // Immediate saving is off while the awards are added, so that they and the flag go out
    // together through triggerSave() below.
    p->saveModelNow = false;
    if (awards) {
        // Award names outside these branches are skipped. A level with no configured awards still
        // passes through to the flag and returns true.
        for (const auto& a : *awards) {
            if (a.name == "cash")
                p->addCash(a.num, SOURCE);
            else if (a.name == "coin")
                p->addGold(a.num, SOURCE);
            else if (a.name == "energy")
                p->addEnergy(a.num, SOURCE);
            else if (a.name == "treasure1" || a.name == "treasure2")
                p->collections.addCollection(a.name, a.num, SOURCE);
        }
    }
    // Remembered in the same save as the awards, so a crash cannot pay twice or not at all.
    p->setFlag(PAID_FLAG, level);
    p->saveModelNow = true;
    p->triggerSave();
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    return true;
}

// -- the dialog ------------------------------------------------------------------

LevelUpDialog::LevelUpDialog() {
    declareMember("descTxt", descTxt);
    declareMember("share_btn", share_btn);
    declareMember("headerTitleLayOut", headerTitleLayOut);
    declareMember("descTxt_EmptyContainer", descTxt_EmptyContainer);
    declareMember("levelMC", levelMC);
    declareMember("itemUnlock", itemUnlock);
    declareMember("stone_unlock", stone_unlock);
    declareMember("stone_kalith", stone_kalith);
}

LevelUpDialog::~LevelUpDialog() = default;

std::shared_ptr<LevelUpDialog> LevelUpDialog::forTutorial(int level) {
    auto d = platform::ArtLibrary::getInstance().createAs<LevelUpDialog>("LevelUpDialog");
    // Without the art this returns before grantOnce, so the level stays unpaid and can still be
    // granted elsewhere.
    if (!d) return nullptr;
    d->setData(Data{level});
    LevelAwards::grantOnce(level);
    return d;
}

std::string LevelUpDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_LevelUp_Title"); }

void LevelUpDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (share_btn) {
        share_btn->setText(QLoc::t("Dialogs", "LUD_Button_Text_Share"));
        // The handler is attached while the button is still hidden, so it checks visibility
        // itself. The button appears only on the path without a reward.
        m_conns += share_btn->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
            if (share_btn->visible()) onShare();
        });
        share_btn->setVisible(false);
    }
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    if (closeBtn) closeBtn->setVisible(false);
    // The stone starts low and transparent; showReward moves it from y = 224 to 50 while fading it
    // in.
    if (stone_unlock) {
        stone_unlock->setY(STONE_UNLOCK_HIDE_POSITION);
        stone_unlock->setAlpha(0);
    }
    if (itemUnlock) {
        itemUnlock->stop();
        itemUnlock->setVisible(false);
    }
}

namespace {
// The reward view sits inside the clip under a fixed child name. The result is null when the clip
// or child is absent or the child has another type, and setData then leaves the view unfilled.
ItemUnLockComponent* rewardViewOf(platform::MovieClip* clip) {
    if (!clip) return nullptr;
    return dynamic_cast<ItemUnLockComponent*>(clip->getChildByName("animationMC").get());
}
}  // namespace

void LevelUpDialog::setData(const Data& data) {
    m_level = data.level;
    if (levelMC) levelMC->setData(std::to_string(m_level));
    std::string desc = QLoc::t("Dialogs", "UI_Dialog_LevelUp_Info");
    m_unlockItems = false;
    const int xp = Global::player ? static_cast<int>(Global::player->xp()) : 0;
    const int previous = Global::player ? Global::player->getPreviousLevelXP() : 0;
    const auto* unlock = GameConfig::getUnlockPowerUpObject(xp);
    // An unlock takes precedence over awards, but only if its threshold lies above the previous
    // level's XP. With a previous value of 500, a lockNumber of 450 is passed over and one of 600
    // is announced.
    if (unlock && unlock->lockNumber > previous) {
        m_count = 1;
        m_pictureUrl = unlock->iconUrl;
        desc = QLoc::t("Dialogs", "UI_Dialog_LevelUp_Info_Unlock",
                       {{"item", QLoc::tk("PowerUpTips", unlock->type, "", 1)}});
        m_unlockItems = true;
    } else if (auto awards = GameConfig::getAwardItemsByLevel(m_level); awards && !awards->empty()) {
        // Only the first award is announced, although grantOnce goes through the whole list.
        const auto& first = awards->front();
        m_count = first.num;
        const auto info = GameConfig::getGameItemInfoByName(first.name);
        m_pictureUrl = info ? info.attribute("icon").value() : "";
        // This count goes to the item's name only, while the message keeps the real number: 50
        // energy passes 1 for the name and 50 for the amount, and 3 treasure1 passes 3 for both.
        const int tokenCount = first.name == "cash" || first.name == "energy" ? 1 : first.num;
        desc = QLoc::t("Dialogs", "UI_Dialog_LevelUp_Info_Award",
                       {{"num", first.num}, {"item", QLoc::tk("Items", first.name + "_friendlyName", "", tokenCount)}});
        m_unlockItems = true;
    }
    if (m_unlockItems) {
        if (!m_pictureUrl.empty()) m_pictureUrl = Global::getURL(m_pictureUrl);
        if (auto* view = rewardViewOf(itemUnlock.get())) view->setData(m_pictureUrl, m_count);
    }
    if (descTxt) descTxt->setText(desc);
    layOut();
}

void LevelUpDialog::layOut() {
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(descTxt_EmptyContainer.get());
}

void LevelUpDialog::show() {
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    DialogUtil::slideDownAndShow(self, platform::Point{SHOW_X, SHOW_Y});
    withArtSymbol(FIREWORKS, FIREWORKS_SYMBOL, [weak](std::shared_ptr<platform::DisplayObject> art) {
        auto d = weak.lock();
        if (!d || !art) return;
        auto* dialog = static_cast<LevelUpDialog*>(d.get());
        // The art may finish loading after the dialog has closed. close() has already removed the
        // fireworks by then, so adding them now would leave them on screen.
        if (dialog->m_closed) return;
        art->setName(FIREWORK_NAME);
        // Mouse input is turned off for the fireworks and their children so that they do not take
        // clicks meant for the dialog.
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(art.get())) io->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(art.get())) c->setMouseChildren(false);
        platform::DisplayObjectContainer* overlay = nullptr;
        if (Global::gameGpuLayer) overlay = Global::gameGpuLayer->nativeOverlay().get();
        if (!overlay) overlay = Global::stage;
        if (overlay) overlay->addChild(art);
    });
    // The run number is copied now and compared when a delayed step fires. A step goes ahead only
    // if the dialog still exists, has not closed and is in the same run.
    const int run = *m_run;
    std::weak_ptr<LevelUpDialog> me = std::static_pointer_cast<LevelUpDialog>(shared_from_this());
    auto alive = [me, run]() -> std::shared_ptr<LevelUpDialog> {
        auto d = me.lock();
        return d && *d->m_run == run && !d->m_closed ? d : nullptr;
    };
    // With a reward, showReward comes after 1 + 1.5 = 2.5 s and the buttons stay hidden, since the
    // dialog closes by itself. Otherwise the buttons appear after 1.5 s and the dialog waits for
    // the player.
    if (m_unlockItems) {
        platform::Tween::delayedCall(1, [alive] {
            if (!alive()) return;
            platform::Tween::delayedCall(1.5, [alive] {
                if (auto d = alive()) d->showReward();
            });
        });
    } else {
        platform::Tween::delayedCall(1.5, [alive] {
            auto d = alive();
            if (!d) return;
            if (d->closeBtn) d->closeBtn->setVisible(true);
            if (d->share_btn) d->share_btn->setVisible(true);
        });
    }
    Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare);
    platform::Tween::delayedCall(1.5, [alive] {
        if (alive()) Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Applause);
    });
}

void LevelUpDialog::showReward() {
    if (levelMC) levelMC->setVisible(false);
    if (stone_kalith) stone_kalith->setVisible(false);
    if (itemUnlock) {
        itemUnlock->setVisible(true);
        itemUnlock->play();
    }
    if (stone_unlock) displaytween::to(stone_unlock, 0.5, {{"y", STONE_UNLOCK_SHOW_POSITION}, {"alpha", 1.0}});
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "UI_Dialog_LevelUp_POWER_UP_UNLOCK_Title"));
    layOut();
    const int run = *m_run;
    std::weak_ptr<LevelUpDialog> me = std::static_pointer_cast<LevelUpDialog>(shared_from_this());
    // The dialog closes 2 s after the reward appears, about 4.5 s after show(). If it was closed
    // earlier, the run number differs and nothing happens.
    platform::Tween::delayedCall(2, [me, run] {
        auto d = me.lock();
        if (d && *d->m_run == run) d->close();
    });
}

void LevelUpDialog::onShare() {
    if (m_closed) return;
    close();
    // The player's current level is preferred for the feed; the level given to setData serves only
    // when there is no player.
    const int level = Global::player ? static_cast<int>(Global::player->level()) : m_level;
    if (Global::viralManager) Global::viralManager->sendFeed("level_up", nlohmann::ordered_json{{"level", level}});
}

void LevelUpDialog::removeFireworks() {
    // Both layers are searched because show() picks one when the art arrives: the GPU layer's
    // overlay if there is one, otherwise the stage.
    for (platform::DisplayObjectContainer* layer :
         {Global::gameGpuLayer
              ? static_cast<platform::DisplayObjectContainer*>(Global::gameGpuLayer->nativeOverlay().get())
              : nullptr,
          static_cast<platform::DisplayObjectContainer*>(Global::stage)}) {
        if (!layer) continue;
        if (auto fw = layer->getChildByName(FIREWORK_NAME)) layer->removeChild(fw.get());
    }
}

void LevelUpDialog::close() {
    if (m_closed) return;
    // The flag is set before anything else runs, so a second or nested call returns at once.
    // Raising the run number disarms the delayed steps from show() and showReward().
    m_closed = true;
    ++*m_run;
    QBaseDialog::close();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    // The dialog leaves its parent only when the closing tween completes. Each stage locks the
    // weak reference again, so a dialog destroyed in between is skipped.
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.onComplete = [weak] {
            auto o = weak.lock();
            if (o && o->parent()) o->parent()->removeChild(o.get());
        };
        // It stays where it is: the tween moves nothing.
        t.x = d->x();
        t.y = d->y();
        DialogUtil::getInstance().closeDialogWithBack(d, 0.5, t);
    });
    // The fireworks are not children of the dialog, so its removal would not take them along.
    removeFireworks();
}

}  // namespace qrx
