#include "Game/Display/Tip/ToolTipManager.h"

#include "Game/Classes/Goal.h"
#include "Game/Classes/Player.h"
#include "Game/Display/ui/UI.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Tween.h"

namespace qrx {

using Content = BaseToolTip::Content;

// ---- the shared tooltip ---------------------------------------------------------

ToolTipDisplayObject::ToolTipDisplayObject() { norvo2::QuiUtil::setNamedInstances(*this); }

void ToolTipDisplayObject::setText(const Content* content) {
    if (!content) return;
    if (textContainer) textContainer->setData(*content);
    doLayout();
}

// ---- the manager ----------------------------------------------------------------

ToolTipManager& ToolTipManager::getInstance() {
    // Lives for the process, as its targets and their records do.
    static std::unique_ptr<ToolTipManager> slot;
    static const platform::ProcessResetHook hook([] { slot.reset(); });
    if (!slot) slot.reset(new ToolTipManager());
    return *slot;
}

ToolTipManager::ToolTipManager() {
    m_tooltip = std::make_shared<ToolTipDisplayObject>();
    m_tooltip->setVisible(false);
}

void ToolTipManager::registerClasses(platform::SymbolRegistry& r) {
    r.registerClass<ToolTipLight>("ToolTipLight");
    r.registerClass<TitleToolTipTextContainer>("TitleToolTipTextContainer");
    r.registerClass<ToolTipWeight>("ToolTipWeight");
    r.registerClass<HUDLevelToolTip>("HUDLevelToolTip");
}

ToolTipManager::Record& ToolTipManager::recordOf(const std::shared_ptr<platform::DisplayObject>& target) {
    Record& r = m_targets[target.get()];
    // An entry left by an object that has gone belongs to nobody now.
    if (r.target.expired() && (r.listening || r.data || r.dimension || r.tipEnable || r.direction)) r = Record{};
    r.target = target;
    return r;
}

const ToolTipManager::Record* ToolTipManager::record(const platform::DisplayObject* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() || it->second.target.expired() ? nullptr : &it->second;
}

void ToolTipManager::showToolTip(const std::shared_ptr<platform::DisplayObject>& target, const std::string& direction,
                                 double opacity, const std::string& type, const std::string& arrowType) {
    if (!target) return;
    target->setAlpha(static_cast<int>(opacity));
    Record& r = recordOf(target);
    if (!r.listening) {
        r.listening = true;
        std::weak_ptr<platform::DisplayObject> weak = target;
        r.listeners += target->addEventListener(platform::MouseEvent::ROLL_OVER, [this, weak](platform::Event&) {
            if (auto t = weak.lock()) onShowTipByRollOver(t);
        });
        r.listeners += target->addEventListener(platform::MouseEvent::ROLL_OUT,
                                                [this](platform::Event&) { onHideToolTipBuRollOut(); });
    }
    r.direction = direction;
    r.type = type;
    r.arrowType = arrowType;
}

void ToolTipManager::setStaticDataToTarget(const std::shared_ptr<platform::DisplayObject>& target,
                                           const Content& content) {
    if (target) recordOf(target).data = content;
}

void ToolTipManager::setTargetWidthAndHeightAndPosition(const std::shared_ptr<platform::DisplayObject>& target,
                                                        double width, double height,
                                                        std::optional<platform::Point> position) {
    if (!target) return;
    Record& r = recordOf(target);
    r.dimension = platform::Point{width, height};
    r.position = position;
}

void ToolTipManager::setTargetTipEnable(const std::shared_ptr<platform::DisplayObject>& target, bool enable) {
    if (target) recordOf(target).tipEnable = enable;
}

void ToolTipManager::hide() { m_tooltip->setVisible(false); }

void ToolTipManager::cancelPending() {
    if (m_delay) m_delay->kill();
    m_delay = nullptr;
}

bool ToolTipManager::pending() const { return m_delay && !m_delay->isComplete() && !m_delay->isKilled(); }

void ToolTipManager::disableToolTip(const std::shared_ptr<platform::DisplayObject>& /*target*/) { hide(); }

void ToolTipManager::disVisibleAllTip() {
    hide();
    cancelPending();
}

void ToolTipManager::onHideToolTipBuRollOut() { disVisibleAllTip(); }

std::shared_ptr<platform::DisplayObject> ToolTipManager::getArrow(const std::string& arrowType) {
    auto& slot = m_toolTipArrowPool[arrowType];
    if (!slot) {
        const char* cls = arrowType == TOOLTIP_WEIGHT_ARROW ? WEIGHT_ARROW_CLASS : LIGHT_ARROW_CLASS;
        slot = platform::ArtLibrary::getInstance().create(cls);
        if (!slot) slot = std::make_shared<platform::Sprite>();  // the placement holds without the art
    }
    return slot;
}

std::shared_ptr<BaseToolTip> ToolTipManager::getToolTipContentContainer(const std::string& type) {
    auto& slot = m_toolTipPool[type];
    if (!slot) {
        const char* cls = type == TOOLTIP_WEIGHT  ? "ToolTipWeight"
                          : type == TOOLTIP_TITLE ? "TitleToolTipTextContainer"
                                                  : "ToolTipLight";
        slot = platform::ArtLibrary::getInstance().createAs<BaseToolTip>(cls);
    }
    return slot;
}

void ToolTipManager::onShowTipByRollOver(const std::shared_ptr<platform::DisplayObject>& target) {
    hide();
    cancelPending();
    const Record* r = record(target.get());
    if (!r || (r->tipEnable && !*r->tipEnable)) return;
    std::optional<Content> own;
    if (auto* supplier = dynamic_cast<IToolTip*>(target.get())) {
        if (!supplier->canShowTip()) return;
        own = supplier->getToolTipObject();
    }
    const platform::Point o = target->localToGlobal({0, 0});
    const double w = r->dimension ? r->dimension->x : target->width();
    const double h = r->dimension ? r->dimension->y : target->height();
    const std::string direction = r->direction.value_or(DIRECTION_UP);
    platform::Point anchor{o.x + w / 2, o.y + h};
    if (direction == DIRECTION_DOWN && r->position)
        anchor = *r->position;
    else if (direction == DIRECTION_DOWN || direction == DIRECTION_DOWN_LEFT || direction == DIRECTION_DOWN_RIGHT)
        anchor = {o.x + w / 2 - 8, o.y};

    // On top of the classic objects shown above the GPU layer.
    std::shared_ptr<platform::DisplayObjectContainer> overlay;
    if (auto* layer = platform::gpu::GpuLayer::current()) overlay = layer->nativeOverlay();
    if (overlay)
        overlay->addChild(m_tooltip);
    else if (norvo2::RadStage::stage)
        norvo2::RadStage::stage->addChild(m_tooltip);

    if (m_tooltip->textContainer && m_tooltip->textContainer->parent() == m_tooltip.get())
        m_tooltip->removeChild(m_tooltip->textContainer.get());
    m_tooltip->textContainer = getToolTipContentContainer(r->type.value_or(TOOLTIP_LIGHT));
    if (m_tooltip->textContainer) {
        m_tooltip->textContainer->setX(0);
        m_tooltip->textContainer->setY(0);
        m_tooltip->addChild(m_tooltip->textContainer);
    }
    if (m_tooltip->arrow && m_tooltip->arrow->parent() == m_tooltip.get())
        m_tooltip->removeChild(m_tooltip->arrow.get());
    m_tooltip->arrow = getArrow(r->arrowType.value_or(TOOLTIP_LIGHT_ARROW));

    // The target's own content, else its static data; with neither the box keeps its last.
    if (own)
        m_tooltip->setText(&*own);
    else if (r->data)
        m_tooltip->setText(&*r->data);
    place(direction, anchor);

    m_tooltip->setAlpha(0);
    std::weak_ptr<platform::DisplayObject> weak = target;
    m_delay = platform::Tween::delayedCall(SHOW_DELAY + SHOW_TWEEN, [this, anchor, weak] {
        m_delay = nullptr;
        if (auto t = weak.lock()) checkoutShowTip(anchor, t);
    });
}

void ToolTipManager::place(const std::string& d, platform::Point /*anchor*/) {
    auto& box = m_tooltip->textContainer;
    auto& arrow = m_tooltip->arrow;
    if (!arrow) return;
    double rotation = 0, ax = 0, ay = 0;
    const bool left = d == DIRECTION_LEFT || d == DIRECTION_LEFT_UP || d == DIRECTION_LEFT_DOWN;
    const bool right = d == DIRECTION_RIGHT || d == DIRECTION_RIGHT_UP || d == DIRECTION_RIGHT_DOWN;
    const bool down = d == DIRECTION_DOWN || d == DIRECTION_DOWN_LEFT || d == DIRECTION_DOWN_RIGHT;
    if (left) rotation = 90;
    if (right) rotation = -90;
    if (down) {
        rotation = 180;
        ay = d == DIRECTION_DOWN ? -3 : -2;
    }
    arrow->setRotation(rotation);
    arrow->setX(ax);
    arrow->setY(ay);
    const double A = arrow->height();  // its height on the screen, rotation applied
    if (box) {
        const double W = box->width(), H = box->height();
        double bx = -W / 2, by = A;
        if (d == DIRECTION_UP_LEFT) bx = -W / 3;
        if (d == DIRECTION_UP_RIGHT) bx = -2 * W / 3;
        if (left || right) {
            bx = left ? A : -(A + W);
            by = d == DIRECTION_LEFT_UP || d == DIRECTION_RIGHT_UP       ? -H / 3
                 : d == DIRECTION_LEFT_DOWN || d == DIRECTION_RIGHT_DOWN ? -2 * H / 3
                                                                         : -H / 2;
        }
        if (down) {
            bx = d == DIRECTION_DOWN_LEFT ? -W / 3 : d == DIRECTION_DOWN_RIGHT ? -2 * W / 3 : -W / 2;
            by = -(A + H);
        }
        box->setX(bx);
        box->setY(by);
    }
    // Directly above the box, drawing over it.
    const int at =
        box && box->parent() == m_tooltip.get() ? m_tooltip->getChildIndex(box.get()) + 1 : m_tooltip->numChildren();
    m_tooltip->addChildAt(arrow, std::min(at, m_tooltip->numChildren()));
}

void ToolTipManager::checkoutShowTip(platform::Point anchor, const std::shared_ptr<platform::DisplayObject>& target) {
    auto* supplier = dynamic_cast<IToolTip*>(target.get());
    if (!supplier || supplier->canShowTip()) {
        const auto local = m_tooltip->parent() ? m_tooltip->parent()->globalToLocal(anchor) : anchor;
        m_tooltip->setX(local.x);
        m_tooltip->setY(local.y);
        m_tooltip->setAlpha(1);
        m_tooltip->setVisible(true);
    } else {
        m_tooltip->setAlpha(0);
        m_tooltip->setVisible(false);
    }
    // Only the box moves to stay on screen; the arrow stays at the anchor.
    auto& box = m_tooltip->textContainer;
    if (!box) return;
    const double left = box->localToGlobal({0, 0}).x;
    if (left <= 10) box->setX(box->x() + (10 - left));
    const double right = box->localToGlobal({0, 0}).x + m_tooltip->width();
    const double bound = UI::SIZE_NORMAL.x;
    if (right + 50 >= bound) box->setX(box->x() - (right - (bound - 10)));
}

// ---- the level hot spot --------------------------------------------------------------

std::optional<Content> HUDLevelToolTip::getToolTipObject() {
    std::string amount;
    Content value = 0;
    std::string icon;
    if (auto goal = Goal::getGoalObject()) {
        amount = MathUtil::number_format(goal->value("kalithLeft", 0));
        const std::string type = goal->value("type", "");
        if (type == Goal::POWER_UP) {
            value = 1;
            if (auto* p = GameConfig::getPowerUpItemByType(goal->value("subType", ""))) icon = p->icon30;
        } else {
            value = goal->value("num", 0);
            if (auto entry = GameConfig::getGameItemInfoByName(type)) icon = entry.attribute("icon_30").as_string();
        }
    }
    const int level = (Global::player ? Global::player->getCurrentXPLevel() : 0) + 1;
    Content out;
    out["title"] = QLocalization::QLoc::t("Dialogs", "HUD_LEVEL_UP");
    out["desc"] = QLocalization::QLoc::t("Dialogs", "HUD_Level_tip", {{"num", amount}, {"level", level}});
    out["value"] = value;
    out["icon"] = icon;
    return out;
}

}  // namespace qrx
