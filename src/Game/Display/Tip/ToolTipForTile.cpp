#include "Game/Display/Tip/ToolTipForTile.h"

#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/lists/StackList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

ToolTipForTileWithImage::ToolTipForTileWithImage() {
    declareMember("container", container);
    declareMember("descText", descText);
    declareMember("descTextLayout", descTextLayout);
    norvo2::QuiUtil::setNamedInstances(*this);
}

ToolTipForTileTextContainer::ToolTipForTileTextContainer() {
    declareMember("descText", descText);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (descText) norvo2::FontLibrary::instance().setTextFormat(*descText);
}

void ToolTipForTileTextContainer::setData(const std::string* text) {
    if (text && descText) descText->setText(*text);
}

ToolTipForTile::ToolTipForTile() {
    declareMember("arrow", arrow);
    declareMember("list", list);
    declareMember("contentContainer", contentContainer);
}

std::shared_ptr<ToolTipForTile> ToolTipForTile::make() {
    if (auto tip = platform::ArtLibrary::getInstance().createAs<ToolTipForTile>("ToolTipForTile")) return tip;
    return QBaseDialog::create<ToolTipForTile>();
}

void ToolTipForTile::setData(const norvo2::DialogData& data) {
    if (const auto* d = dataOf<Data>(data))
        setData(*d);
    else
        m_kind.clear();  // shown, it closes at once
}

void ToolTipForTile::setData(const Data& data) {
    const std::string text = QLocalization::QLoc::t("Dialogs", data.key);
    std::string picture;
    if (data.tileType == TYPE_TIPFORFREEDRILL) {
        m_kind = TYPE_TIPFORFREEDRILL;
        picture = "tileToolTip_hiddenFriend";
    } else {
        m_kind = TYPE_TIPFORTILE;
        m_tileType = data.tileType;
        m_minRow = data.minRow;
        m_maxRow = data.maxRow;
        m_hiddenType = data.hiddenType;
        // A later match replaces an earlier one.
        if (m_tileType == TileType::DirtIron) picture = "tileToolTip_dirtyIcon";
        if (m_tileType == TileType::DirtLavaStone) picture = "tileToolTip_dirtyLava";
        if (m_hiddenType == TileType::FRIEND) picture = "tileToolTip_hiddenFriend";
        if (m_tileType == TileType::DirtFriend) picture = "npcIcon";
    }
    auto image = picture.empty() ? nullptr : EmbeddedArt::getAssetInstance(picture);
    std::shared_ptr<norvo2::BaseUI> row;
    auto& art = platform::ArtLibrary::getInstance();
    if (image) {
        auto withImage = art.createAs<ToolTipForTileWithImage>("ToolTipForTileWithImage");
        if (!withImage) withImage = std::make_shared<ToolTipForTileWithImage>();
        if (withImage->container) withImage->container->addChild(image);
        if (withImage->descText) withImage->descText->setText(text);
        norvo2::QuiUtil::doLayoutOf(withImage->descTextLayout.get());
        row = withImage;
    } else {
        auto textRow = art.createAs<ToolTipForTileTextContainer>("ToolTipForTileTextContainer");
        if (!textRow) textRow = std::make_shared<ToolTipForTileTextContainer>();
        if (textRow->descText) textRow->descText->setText(text);
        textRow->doLayout();
        row = textRow;
    }
    if (list) list->addItem(row);
    doLayout();
}

void ToolTipForTile::show() {
    const double W = width(), H = height();
    const double x = (UI::SIZE_NORMAL.x - W) / 2;
    const double own = scaleX() != 0 ? scaleX() : 1;
    const double a = arrow ? arrow->width() : 0;
    if (m_kind == TYPE_TIPFORTILE) {
        auto found =
            MathUtil::randomElement(FTUEUtil::getTilesByTileType(m_tileType, m_minRow, m_maxRow, m_hiddenType));
        m_tile = found ? *found : nullptr;
        if (!m_tile || !m_tile->parent()) {
            close();
            return;
        }
        if (Global::guide)
            Global::guide->displaySpotLightOnTiles({m_tile}, GuideConstants::MASK_STYLE_RECTANGLE,
                                                   GuideConstants::MASK_GAME, SPOTLIGHT_OPACITY);
        slideKalithIn();
        double px = m_tile->x(), py = m_tile->y();
        m_tile->parent()->localToGlobal(px, py, px, py);
        const double c = px + GameBoard::TileSize / 2.0;
        setX(x);
        setY(py - H);
        if (arrow) {
            // In the tip's own units: the tip may be scaled to the device.
            if (c - x < 0)
                arrow->setX(a / 2);
            else if (c + a > x + W)
                arrow->setX(W / own - a / 2 - 2);
            else
                arrow->setX((c - x) / own);
        }
    } else if (m_kind == TYPE_TIPFORFREEDRILL) {
        auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get());
        const auto& button = hud ? hud->getImpulesButton() : nullptr;
        if (!button) {
            close();
            return;
        }
        const auto b = button->localToGlobal({0, 0});
        setX(x);
        setY(b.y - H);
        // Pointed at the button's centre, wherever the tip starts.
        const double centre = b.x + button->getBounds(nullptr).width / 2;
        if (arrow) arrow->setX((centre - x) / own);
        if (Global::guide)
            Global::guide->displaySpotLightOnTiles({}, GuideConstants::MASK_STYLE_RECTANGLE, GuideConstants::MASK_GAME,
                                                   SPOTLIGHT_OPACITY);
    } else {
        close();
        return;
    }
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    m_closeRule = platform::Tween::delayedCall(CLOSE_DELAY, [weak] {
        if (auto self = std::dynamic_pointer_cast<ToolTipForTile>(weak.lock())) self->onCloseRule();
    });
    intoHud();
}

void ToolTipForTile::intoHud() {
    // Above the spotlight, which the tutorial put into the same object.
    if (Global::ui) Global::ui->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
}

void ToolTipForTile::slideKalithIn() {
    m_kalith = EmbeddedArt::getAssetInstance("treasureCollectKalith");
    auto* stage = engine::GlobalEngine::stage;
    if (!m_kalith || !stage) return;
    m_kalith->setX(UI::SIZE_NORMAL.x);
    m_kalith->setY(UI::SIZE_NORMAL.y - m_kalith->height());
    stage->addChild(m_kalith);
    platform::Tween::to(m_kalith, 0.4, {{"x", UI::SIZE_NORMAL.x - m_kalith->width() + KALITH_SHOW_OFFSET_X}});
}

void ToolTipForTile::onCloseRule() {
    m_closeRule = nullptr;
    if (m_closed) return;
    m_closable = true;
    // Taps on the tip reach the tip itself.
    setMouseChildren(false);
    if (Global::guide && Global::guide->mask()) Global::guide->mask()->clearEventListener();
    if (auto* stage = engine::GlobalEngine::stage)
        m_stageClick = stage->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { hideMe(e); });
}

void ToolTipForTile::hideMe(platform::Event& /*e*/) { close(); }

void ToolTipForTile::close() {
    if (m_closed) return;
    m_closed = true;
    // A tip closed early leaves no rule to act on a later spotlight.
    if (m_closeRule) m_closeRule->kill();
    m_closeRule = nullptr;
    m_stageClick.disconnect();
    auto keep = shared_from_this();  // the parent may hold the last reference
    if (parent()) parent()->removeChild(this);
    if (m_kalith && m_kalith->parent()) {
        platform::TweenVars v;
        v.ease = platform::Ease::backIn;
        v.onComplete = [k = m_kalith] {
            if (k->parent()) k->parent()->removeChild(k.get());
        };
        platform::Tween::to(m_kalith, 0.4, {{"x", UI::SIZE_NORMAL.x}}, v);
    }
    QBaseDialog::close();
}

}  // namespace qrx
