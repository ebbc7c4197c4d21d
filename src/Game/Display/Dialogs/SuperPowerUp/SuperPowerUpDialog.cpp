#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"

#include <pugixml.hpp>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/SuperPowerUpConfig.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
Player* player() { return Global::player && Player::record() ? Global::player.get() : nullptr; }

void setShown(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}

void setText(const std::shared_ptr<platform::TextField>& t, const std::string& text) {
    if (t) t->setText(text);
}

/// Takes no mouse input, nor do its children.
void inert(platform::DisplayObject* o) {
    if (!o) return;
    if (auto* io = o->asInteractive()) io->setMouseEnabled(false);
    if (auto* c = o->asContainer()) c->setMouseChildren(false);
}

/// Where the picker goes: the classic overlay above the GPU scene, else the
/// stage's dialog layer (no GPU layer), else the stage.
platform::DisplayObjectContainer* overlay() {
    if (Global::gameGpuLayer)
        if (auto o = Global::gameGpuLayer->nativeOverlay()) return o.get();
    if (auto* layer = DialogUtil::dialogLayer()) return layer;
    return Global::stage;
}

/// The chosen mark of a super power-up: it has an item, marked true.
bool chosen(const std::string& name) {
    auto* p = player();
    if (!p || !SuperPowerUpConfig::getItemByName(name)) return false;
    auto it = p->chosenSuperPowerUps.find(name);
    return it != p->chosenSuperPowerUps.end() && it->second;
}

std::shared_ptr<SuperPowerUpDialog> picker() { return Global::ui ? UI::current()->superPowerUpDialog() : nullptr; }
std::shared_ptr<SuperPowerEntrance> entrance() { return Global::ui ? UI::current()->superPowerUpEntrance() : nullptr; }
}  // namespace

// ---- SuperPowerUpEntry --------------------------------------------------------------

SuperPowerUpEntry SuperPowerUpEntry::fromConfig(const pugi::xml_node& node) {
    SuperPowerUpEntry e;
    e.name = node.attribute("name").as_string();
    e.printName = node.attribute("printName").as_string();
    e.textureSmall = node.attribute("textureSmall").as_string();
    e.textureLarge = node.attribute("textureLarge").as_string();
    e.imgTip = node.attribute("imgTip").as_string();
    e.tip = node.attribute("tip").as_string();
    e.requiredLevel = node.attribute("requiredLevel").as_int();
    e.cash = node.attribute("cash").as_int();
    return e;
}

std::optional<SuperPowerUpEntry> SuperPowerUpEntry::byName(const std::string& name) {
    const auto node = GameConfig::getSuperPowerUpInfoByName(name);
    if (!node) return std::nullopt;
    return fromConfig(node);
}

// ---- TipDialog ------------------------------------------------------------------------

TipDialog::TipDialog() {
    declareMember("headerTxt", headerTxt);
    declareMember("bottomTxt", bottomTxt);
    declareMember("imgHolder", imgHolder);
    norvo2::QuiUtil::setNamedInstances(*this);
    inert(this);
}

void TipDialog::setTipImage(std::shared_ptr<platform::DisplayObject> picture) {
    if (m_image && m_image->parent()) m_image->parent()->removeChild(m_image.get());
    m_image.reset();
    if (!picture) return;
    if (imgHolder) {
        imgHolder->addChild(picture);
        imgHolder->doLayout();
    }
    m_image = std::move(picture);
}

// ---- PowerUpItem ----------------------------------------------------------------------

PowerUpItem::PowerUpItem() {
    declareMember("iconHolder", iconHolder);
    declareMember("mcNum", mcNum);
    declareMember("mcLocked", mcLocked);
    declareMember("mcSelected", mcSelected);
    declareMember("mcTop", mcTop);
    declareMember("powerUpTxt", powerUpTxt);
    declareMember("numTxt", numTxt);
    declareMember("lockedTxt", lockedTxt);
    declareMember("soldTxt", soldTxt);
    declareMember("btnBuy", btnBuy);
    norvo2::QuiUtil::setNamedInstances(*this);
    using platform::MouseEvent;
    setText(soldTxt, QLoc::t("Dialogs", "UI_Dialog_PUSelect_Sold"));
    inert(mcSelected.get());
    inert(mcLocked.get());
    inert(mcNum.get());
    if (btnBuy) m_conns += btnBuy->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { buy(); });
    if (mcTop) {
        m_conns += mcTop->addEventListener(MouseEvent::ROLL_OVER, [this](platform::Event&) {
            if (auto d = picker()) d->showPowerUpTip(*this);
        });
        m_conns += mcTop->addEventListener(MouseEvent::ROLL_OUT, [](platform::Event&) {
            if (auto d = picker()) d->hidePowerUpTip();
        });
    }
    if (iconHolder) {
        iconHolder->setButtonMode(true);
        iconHolder->setUseHandCursor(true);
        m_conns += iconHolder->addEventListener(MouseEvent::CLICK, [this](platform::Event&) { select(); });
    }
}

void PowerUpItem::buildCell(std::optional<SuperPowerUpEntry> entry) {
    m_powerup = std::move(entry);
    if (iconHolder) iconHolder->removeChildren();
    if (!m_powerup) {
        setShown(mcTop, false);
        setShown(btnBuy, false);
        return;
    }
    setShown(mcTop, true);
    setShown(btnBuy, true);
    if (iconHolder)
        if (auto icon = EmbeddedArt::getAssetInstance(m_powerup->textureSmall)) iconHolder->addChild(icon);
    setText(powerUpTxt, m_powerup->printName);
    setText(lockedTxt, QLoc::t("Dialogs", "Dialog_Unlock_Text", {{"level", m_powerup->requiredLevel}}));
    if (btnBuy) btnBuy->setText(std::to_string(m_powerup->cash));
    refreshData();
}

bool PowerUpItem::locked() const {
    auto* p = player();
    return m_powerup && (!p || p->level() < m_powerup->requiredLevel);
}

void PowerUpItem::refreshData() {
    if (!m_powerup) return;
    auto* p = player();
    const int count = p ? p->collections.getSuperPowerUpCount(m_powerup->name) : 0;
    const bool lock = locked();
    setText(numTxt, std::to_string(count));
    setShown(mcNum, !lock);
    if (btnBuy) btnBuy->setEnabled(!lock);
    setShown(mcLocked, lock);
    setShown(mcSelected, chosen(m_powerup->name));
}

void PowerUpItem::buy() {
    auto* p = player();
    if (!m_powerup || !p || locked()) return;
    const int price = m_powerup->cash;
    if (price <= 0) return;
    if (!p->canAffordCashCost(price)) {
        // The page's buy-cash page; nothing changes here.
        Global::showAddGoldAndCashDialog(0);
        return;
    }
    // Our own reason, so the economy statistics tell these purchases apart.
    const std::string reason = SPEND_REASON + m_powerup->name;
    p->spendCash(price, reason, reason + "|super_power_up_dialog");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    p->collections.boughtOneSuperPowerUp(m_powerup->name);
    refreshData();
}

void PowerUpItem::select() {
    auto* p = player();
    if (!m_powerup || !p || p->collections.getSuperPowerUpCount(m_powerup->name) <= 0) return;
    if (SuperPowerUpConfig::getItemByName(m_powerup->name)) {
        // At most one choice: the set is emptied first.
        p->resetChosenSuperPowerUps();
        p->addChosenSuperPowerUps(m_powerup->name);
    }
    if (auto d = picker()) d->hide();
    if (auto e = entrance()) e->setupSuperPowerUpData();
}

void PowerUpItem::showCraftDialog() {
    auto* ui = UI::current();
    auto craft = ui ? ui->craftDialog() : nullptr;
    if (!craft) return;
    if (auto picker = ui->superPowerUpDialog()) {
        picker->hide();
        std::weak_ptr<SuperPowerUpDialog> weak = picker;
        craft->setPreviousDialog([weak] {
            if (auto p = weak.lock()) p->show();
        });
    }
    craft->show();
}

// ---- SuperPowerUpDialog ---------------------------------------------------------------

SuperPowerUpDialog::SuperPowerUpDialog() {
    declareMember("list", list);
    declareMember("leftBtn", leftBtn);
    declareMember("rightBtn", rightBtn);
    declareMember("closeBtn", closeBtn);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (closeBtn)
        m_conns += closeBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { close(); });
    if (list) {
        list->init();
        list->setSize(COLUMNS, 1);
        list->setPageButtons(rightBtn, leftBtn);
        list->displayHorizontally();
        list->clear();
        auto cell = [](std::optional<SuperPowerUpEntry> entry) {
            return [entry]() -> std::shared_ptr<platform::DisplayObject> {
                auto c = platform::ArtLibrary::getInstance().createAs<PowerUpItem>(PowerUpItem::SYMBOL);
                if (c) c->buildCell(entry);
                return c;
            };
        };
        int n = 0;
        for (const auto& [name, node] : GameConfig::getAllSuperPowerUps()) {
            list->addItemLazy(cell(SuperPowerUpEntry::fromConfig(node)));
            ++n;
        }
        for (; n < COLUMNS; ++n) list->addItemLazy(cell(std::nullopt));
    }
    m_tip = platform::ArtLibrary::getInstance().createAs<TipDialog>(TipDialog::SYMBOL);
    inert(m_tip.get());
}

void SuperPowerUpDialog::show() {
    auto* parent = overlay();
    const auto size = UI::SIZE_NORMAL;
    if (!m_backdrop && parent) {
        m_backdrop = std::make_shared<platform::Sprite>();
        m_backdrop->graphics().beginFill(0x000000, BACKDROP_ALPHA);
        m_backdrop->graphics().drawRect(0, 0, size.x, size.y);
        m_backdrop->graphics().endFill();
        m_backdrop->setAlpha(0);
        parent->addChild(m_backdrop);
        platform::Tween::to(m_backdrop, 0.1, {{"alpha", 1.0}});
    }
    setAlpha(1);
    setScaleX(1);
    setScaleY(1);
    DialogUtil::getInstance().showDialog(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), true,
                                         parent);
    refreshData();
}

void SuperPowerUpDialog::hide() {
    hidePowerUpTip();
    if (m_backdrop) {
        platform::TweenVars v;
        v.delay = 0.2;
        platform::Tween::to(m_backdrop, 0.1, {{"alpha", 0.0}}, v);
    }
    const auto size = UI::SIZE_NORMAL;
    std::weak_ptr<SuperPowerUpDialog> weak = std::static_pointer_cast<SuperPowerUpDialog>(shared_from_this());
    platform::TweenVars v;
    v.delay = 0.1;
    v.ease = platform::Ease::backIn;
    v.onComplete = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->parent()) self->parent()->removeChild(self.get());
        if (self->m_backdrop && self->m_backdrop->parent())
            self->m_backdrop->parent()->removeChild(self->m_backdrop.get());
        self->m_backdrop.reset();
    };
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 0.3,
                        {{"x", size.x / 2}, {"y", size.y / 2}, {"scaleX", 0.0}, {"scaleY", 0.0}, {"alpha", 0.0}}, v);
}

void SuperPowerUpDialog::close() {
    hide();
    if (auto e = entrance()) e->setupSuperPowerUpData();
}

void SuperPowerUpDialog::refreshData() {
    if (!list) return;
    for (const auto& o : list->items())
        if (auto* c = dynamic_cast<PowerUpItem*>(o.get())) c->refreshData();
}

void SuperPowerUpDialog::showPowerUpTip(PowerUpItem& cell) {
    const auto& e = cell.entry();
    if (!m_tip || !e || (cell.mcLocked && cell.mcLocked->visible()) || !cell.parent()) return;
    m_tip->setTipImage(EmbeddedArt::getAssetInstance(e->imgTip));
    setText(m_tip->headerTxt, e->printName);
    setText(m_tip->bottomTxt, QLoc::t("PowerUpTips", e->tip));
    // Centred above the cell, a little left of centre, overlapping its top.
    m_tip->setX(cell.x() + (cell.width() - m_tip->width()) / 2 - 7);
    m_tip->setY(cell.y() - m_tip->height() + 7);
    cell.parent()->addChild(m_tip);
}

void SuperPowerUpDialog::hidePowerUpTip() {
    if (m_tip && m_tip->parent()) m_tip->parent()->removeChild(m_tip.get());
}

// ---- SuperPowerEntrance ---------------------------------------------------------------

SuperPowerEntrance::SuperPowerEntrance() {
    declareMember("okBtn", okBtn);
    declareMember("powerNameTxt", powerNameTxt);
    declareMember("iconHolder", iconHolder);
    declareMember("imgSelected", imgSelected);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (okBtn) {
        okBtn->setText(QLoc::t("Dialogs", "Dialog_Select_Text"));
        m_conns +=
            okBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { showSuperPowerUps(); });
    }
    inert(imgSelected.get());
    setupSuperPowerUpData();
}

void SuperPowerEntrance::setupSuperPowerUpData() {
    if (m_icon && m_icon->parent()) m_icon->parent()->removeChild(m_icon.get());
    m_icon.reset();
    setShown(imgSelected, false);
    setShown(powerNameTxt, false);
    auto* p = player();
    if (!p) return;
    for (const auto& [name, on] : p->chosenSuperPowerUps) {
        if (!on) continue;
        const auto e = SuperPowerUpEntry::byName(name);
        if (!e) continue;
        setText(powerNameTxt, e->printName);
        if (auto icon = EmbeddedArt::getAssetInstance(e->textureSmall); icon && iconHolder) {
            icon->setWidth(ICON_SIZE);
            icon->setHeight(ICON_SIZE);
            iconHolder->addChild(icon);
            m_icon = icon;
        }
        setShown(imgSelected, true);
        setShown(powerNameTxt, true);
    }
}

void SuperPowerEntrance::showSuperPowerUps() {
    if (auto d = picker()) d->show();
}

void registerSuperPowerUpClasses(platform::SymbolRegistry& r) {
    r.registerClass<SuperPowerEntrance>("SuperPowerEntrance");
    r.registerClass<SuperPowerUpDialog>("SuperPowerUpDialog");
    r.registerClass<PowerUpItem>("PowerUpItem");
    r.registerClass<TipDialog>("TipDialog");
}

}  // namespace qrx
