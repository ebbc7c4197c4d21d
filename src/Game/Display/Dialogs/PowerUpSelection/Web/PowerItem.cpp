/*
 * Shows the offered power-ups and the slots that hold the picks, both with tooltips built from the
 * same localized texts. An offered item is given its record by setItemData, after which refreshUI
 * works out from the lock kind and the player's XP whether it is open or locked. Picking and
 * unpicking then go through setSelected, which toggles the sold mark and the usable state. A slot
 * tracks whether it is free and finds its icon by a fixed child name, so that adding, reading and
 * removing agree on the same object.
 */
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpCatalog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// XP counts as 0 without a player or record, and also when it is not finite, because casting such
// a value to int is undefined.
int playerXp() {
    if (!Global::player || !Player::record()) return 0;
    const double xp = Global::player->xp();
    return std::isfinite(xp) ? static_cast<int>(xp) : 0;
}

// Null for a missing parent, a missing child or a child that is no MovieClip, so callers need just
// one check and incomplete art is tolerated.
std::shared_ptr<platform::MovieClip> childClip(const std::shared_ptr<platform::MovieClip>& parent,
                                               const std::string& name) {
    return parent ? std::dynamic_pointer_cast<platform::MovieClip>(parent->getChildByName(name)) : nullptr;
}

void smooth(platform::DisplayObject& o) {
    if (auto* b = dynamic_cast<platform::Bitmap*>(&o)) b->setSmoothing(true);
}
}  // namespace

BaseToolTip::Content powerUpTipContent(const std::string& type) {
    return BaseToolTip::Content{
        {"title", QLoc::t("PowerUpTips", "PowerUpName", {{"powerUp", QLoc::tk("PowerUpTips", type, "", 1)}})},
        {"desc", QLoc::t("PowerUpTips", type + "_Tip")}};
}

PowerItem::PowerItem() {
    declareMember("header", header);
    declareMember("soldLayOut", soldLayOut);
    declareMember("lockContainer", lockContainer);
    declareMember("item", item);
    norvo2::QuiUtil::setNamedInstances(*this);
    setMouseChildren(true);
    setButtonModeOnItem(true);
    for (const char* n : {"starMC", "lightMC", "mcEffect"})
        if (auto c = part(n)) {
            c->stop();
            c->setMouseEnabled(false);
            // mcEffect stays visible but stopped, ready for the roll-over; the star and light stay
            // hidden until spotLightAnimation shows them.
            if (std::string(n) != "mcEffect") c->setVisible(false);
        }
    m_conns += addEventListener(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) {
        // Both flags are read at the time of the event, so the effect follows later changes: a
        // locked or already picked item stays still.
        if (!m_lock && m_canUse)
            if (auto fx = part("mcEffect")) fx->gotoAndPlay(1);
    });
}

std::shared_ptr<platform::MovieClip> PowerItem::part(const std::string& name) const { return childClip(item, name); }

void PowerItem::setButtonModeOnItem(bool on) {
    if (item) item->setButtonMode(on);
}

void PowerItem::setItemIcon(const std::shared_ptr<platform::DisplayObject>& bitmap) {
    // A null bitmap keeps the icon that is there.
    if (!bitmap) return;
    bitmap->setWidth(ICON_SIZE);
    bitmap->setHeight(ICON_SIZE);
    smooth(*bitmap);
    if (auto pic = item ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(item->getChildByName("mcPicture"))
                        : nullptr) {
        // Emptied first, so that repeated calls replace the picture and do not stack icons.
        pic->removeChildren();
        pic->addChild(bitmap);
    }
    m_icon = bitmap;
}

void PowerItem::hideOverlays() {
    if (lockContainer) lockContainer->setVisible(false);
    if (soldLayOut) soldLayOut->setVisible(false);
}

void PowerItem::setItemData(const PowerUpValueObject& record) {
    // Only the record and the overlays change here. Price, lock and usable state still show the
    // previous record until refreshUI runs.
    m_data = record;
    hideOverlays();
}

// Derives the whole look from m_data. It also clears the sold mark, so for a picked item
// setSelected(true) has to come after a refresh.
void PowerItem::refreshUI() {
    if (m_data.lockType == PowerUpValueObject::LOCK_KALITHGEM || m_data.lockType == PowerUpValueObject::LOCK_NONE) {
        hideOverlays();
        // Reaching the threshold exactly is enough: with lockNumber 500, 500 XP opens the item and
        // 499 keeps it locked. LOCK_NONE fails this test at any XP and falls through to the locked
        // look.
        if (m_data.lockType == PowerUpValueObject::LOCK_KALITHGEM && playerXp() >= m_data.lockNumber) {
            m_lock = false;
            if (header) {
                header->showIconByType(m_data.moneyType, std::to_string(m_data.price));
                header->setLock(false);
            }
            if (item) item->stop();
            setUseable(true);
            return;
        }
        m_lock = true;
        // The lock badge shows the unlock level, except for SplatterBomb, which shows a question
        // mark.
        const std::string level = m_data.type == "SplatterBomb"
                                      ? std::string("?")
                                      : std::to_string(GameConfig::getPowerUpUnlockLevel(m_data.type));
        if (header) header->setLock(true, level);
        // Set directly, because setUseable returns before touching the button mode when the item
        // was already unusable.
        setButtonModeOnItem(false);
        if (item) item->stop();
        if (lockContainer) lockContainer->setVisible(true);
        setUseable(false);
        return;
    }
    // A power-up without a lock kind: shown as priced and open, never with a stale mark.
    hideOverlays();
    m_lock = false;
    if (header) {
        header->showIconByType(m_data.moneyType, std::to_string(m_data.price));
        header->setLock(false);
    }
    if (item) item->stop();
    if (auto back = part("itemBack")) back->setVisible(true);
    setUseable(true);
}

void PowerItem::setUseable(bool usable) {
    // Done before the early return, so the background frame is brought into line even when the
    // flag does not change.
    if (auto back = part("itemBack")) back->gotoAndStop(usable ? "full" : "empty");
    if (usable == m_canUse) return;
    m_canUse = usable;
    setButtonModeOnItem(usable);
}

void PowerItem::setSelected(bool selected) {
    hideOverlays();
    if (selected) {
        if (soldLayOut) {
            soldLayOut->setVisible(true);
            soldLayOut->doLayout();
        }
        setUseable(false);
    } else {
        setUseable(true);
    }
}

// The XP must have reached lockNumber before this is called: refreshUI decides the lock anew and
// would otherwise lock the item again under the spotlight.
void PowerItem::playUnlock() {
    if (m_data.lockType == PowerUpValueObject::LOCK_NONE) return;
    m_lock = false;
    spotLightAnimation();
    refreshUI();
}

void PowerItem::spotLightAnimation() {
    if (auto star = part("starMC")) star->setVisible(true);
    if (auto light = part("lightMC")) {
        light->setVisible(true);
        // Restarted from frame 1, so that a second unlock plays the light in full.
        light->gotoAndPlay(1);
    }
}

bool PowerItem::soldShown() const { return soldLayOut && soldLayOut->visible(); }
bool PowerItem::lockShown() const { return lockContainer && lockContainer->visible(); }

// Builds the normal tip first and then overrides parts of it. The order matters: the LOCK_NONE
// case comes last and replaces the XP text as well.
std::optional<BaseToolTip::Content> PowerItem::getToolTipObject() {
    auto c = powerUpTipContent(m_data.type);
    c["isRed"] = false;
    const int xp = playerXp();
    if (xp < m_data.lockNumber) {
        // States the XP still missing and the level that the threshold belongs to: with lockNumber
        // 1500 and 1200 XP, num is made from 300 and level from 1500.
        c["desc"] = QLoc::t("Dialogs", "PowerUpItem_tip",
                            {{"num", MathUtil::number_format(m_data.lockNumber - xp)},
                             {"level", std::to_string(Player::getLevelByXP(m_data.lockNumber))}});
        c["isRed"] = true;
    }
    if (m_data.lockType == PowerUpValueObject::LOCK_NONE) {
        c["title"] = QLoc::t("Dialogs", "comingSoon");
        c["desc"] = "";
        c["isRed"] = false;
    }
    return c;
}

PowerUpSelectedOnDialogTop::PowerUpSelectedOnDialogTop() {
    declareMember("effect", effect);
    declareMember("container", container);
    declareMember("item", item);
    norvo2::QuiUtil::setNamedInstances(*this);
    for (const char* n : {"mcEffect1", "mcEffect2"})
        if (auto c = childClip(effect, n)) {
            c->stop();
            c->setMouseEnabled(false);
        }
    if (effect) {
        effect->setMouseEnabled(false);
        // The effect takes no mouse input, itself or through its children, so it cannot catch taps
        // meant for the slot.
        effect->setMouseChildren(false);
        effect->setVisible(false);
    }
    // Frame 2 is the look of a free slot, frame 1 that of a taken one.
    if (auto back = childClip(container, "back")) back->gotoAndStop(2);
    setButtonMode(true);
}

void PowerUpSelectedOnDialogTop::addPowerUp(const std::shared_ptr<platform::DisplayObject>& bitmap) {
    // A type without icon art still takes the slot, so the slots keep agreeing with the picks.
    m_free = false;
    if (auto back = childClip(container, "back")) back->gotoAndStop(1);
    // Without a bitmap the slot is already marked as taken, but no icon pops in and no tip is
    // shown.
    if (!bitmap || !item) return;
    smooth(*bitmap);
    bitmap->setName(ICON_NAME);
    // Looked up by name before the new icon is added; afterwards two children would share the name
    // and the lookup could return either.
    if (auto old = item->getChildByName(ICON_NAME)) item->removeChild(old.get());
    item->addChild(bitmap);
    if (auto back = childClip(container, "back")) back->gotoAndStop(1);
    // Measured with the icon already inside, to find the centre for the pop-in: x -10 and width 60
    // give 20. An empty extent falls back to 0.
    const auto box = item->getBounds(item.get());
    popInPickIcon(bitmap, {box.width > 0 ? box.x + box.width / 2 : 0, box.height > 0 ? box.y + box.height / 2 : 0},
                  ICON_WIDTH);
    m_free = false;
    if (auto self = std::dynamic_pointer_cast<platform::DisplayObject>(shared_from_this()))
        ToolTipManager::getInstance().showToolTip(self, ToolTipManager::DIRECTION_UP, 1, ToolTipManager::TOOLTIP_TITLE,
                                                  ToolTipManager::TOOLTIP_WEIGHT_ARROW);
}

std::shared_ptr<platform::DisplayObject> PowerUpSelectedOnDialogTop::getIcon() const {
    return item ? item->getChildByName(ICON_NAME) : nullptr;
}

void PowerUpSelectedOnDialogTop::removePowerUp() {
    m_free = true;
    // With the type cleared, getToolTipObject has no content to offer for the free slot.
    m_tileType.clear();
    // getIcon returns null when item is null, so item needs no check of its own here.
    if (auto icon = getIcon()) item->removeChild(icon.get());
    if (auto back = childClip(container, "back")) back->gotoAndStop(2);
    setButtonMode(false);
    ToolTipManager::getInstance().disVisibleAllTip();
}

void PowerUpSelectedOnDialogTop::playEffect() {
    // play() goes on from the current frame, so the clips resume where stopEffect halted them.
    for (const char* n : {"mcEffect1", "mcEffect2"})
        if (auto c = childClip(effect, n)) c->play();
    if (effect) effect->setVisible(true);
}

void PowerUpSelectedOnDialogTop::stopEffect() {
    for (const char* n : {"mcEffect1", "mcEffect2"})
        if (auto c = childClip(effect, n)) c->stop();
    if (effect) effect->setVisible(false);
}

bool PowerUpSelectedOnDialogTop::effectShown() const { return effect && effect->visible(); }

std::optional<BaseToolTip::Content> PowerUpSelectedOnDialogTop::getToolTipObject() {
    if (m_tileType.empty()) return std::nullopt;
    return powerUpTipContent(m_tileType);
}

}  // namespace qrx
