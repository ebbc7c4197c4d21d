/*
 * Points a tip at a random board tile and takes it away again on a tap. setData() leads to fill(),
 * which stores the tile rules and builds the list of icon, intro and hint; show() then uses those
 * rules to pick the tile, so the data must come first. show() also starts a timer whose end,
 * onCloseRule(), reveals the hint and begins to listen for the tap that calls close(). close() can
 * come at any stage of this and undoes whatever has been started.
 */
#include "Game/Guide/Dialogs/TipForTile.h"

#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/lists/StackList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

TipForTileHCenterTextContainer::TipForTileHCenterTextContainer() {
    declareMember("txtHint", txtHint);
    // Runs after declareMember(), so that the name is already known when the instances are matched
    // to it.
    norvo2::QuiUtil::setNamedInstances(*this);
}

TipForTileVTextContainer::TipForTileVTextContainer() {
    declareMember("txtIntro", txtIntro);
    norvo2::QuiUtil::setNamedInstances(*this);
}

TipForTile::TipForTile() {
    declareMember("mainTextContainer", mainTextContainer);
    declareMember("list", list);
    declareMember("arrow", arrow);
}

TipForTile::~TipForTile() = default;

std::shared_ptr<TipForTile> TipForTile::make() {
    if (auto tip = platform::ArtLibrary::getInstance().createAs<TipForTile>("TipForTile")) return tip;
    return QBaseDialog::create<TipForTile>();
}

namespace {
// A row from its art, or a bare one without it. fill() can thus use the row itself unchecked, but
// the text field inside may be null and is tested there.
template <class T>
std::shared_ptr<T> row(const char* symbol) {
    auto r = platform::ArtLibrary::getInstance().createAs<T>(symbol);
    return r ? r : std::make_shared<T>();
}

/// An icon in a row of its own, centred on the list's width.
class IconRow : public norvo2::EmptyContainer {};
}  // namespace

void TipForTile::fill(const Data* data) {
    using QLocalization::QLoc;
    m_hint = row<TipForTileHCenterTextContainer>("TipForTileHCenterTextContainer");
    m_intro = row<TipForTileVTextContainer>("TipForTileVTextContainer");
    if (m_hint->txtHint) m_hint->txtHint->setText(QLoc::t("Dialogs", "UI_Hint_Close"));
    // Hidden until onCloseRule(), because taps do not close the tip before then.
    m_hint->setVisible(false);
    if (m_intro->txtIntro) m_intro->txtIntro->setText("");
    if (data) {
        const std::string& key = data->key;
        if (!key.empty() && m_intro->txtIntro) m_intro->txtIntro->setText(QLoc::t("Dialogs", key));
        m_tileType = data->tileType;
        m_minRow = data->minRow;
        m_maxRow = data->maxRow;
        m_hiddenType = data->hiddenType;
        // The last rule that matches wins.
        if (m_tileType == TileType::DirtIron) m_icon = "tileToolTip_dirtyIcon";
        if (m_tileType == TileType::DirtLavaStone) m_icon = "tileToolTip_dirtyLava";
        if (m_hiddenType == TileType::FRIEND) m_icon = "tileToolTip_hiddenFriend";
    }
    // The rows are laid out before the list, which stacks them, and the intro's width is also
    // needed to centre the icon.
    m_intro->doLayout();
    m_hint->doLayout();
    if (list) {
        // Emptied first, so that setting data again does not pile up rows.
        list->clear();
        if (auto image = m_icon.empty() ? nullptr : EmbeddedArt::getAssetInstance(m_icon)) {
            auto iconRow = std::make_shared<IconRow>();
            iconRow->addChild(image);
            const double w = m_intro->width();
            // An image 40 wide over an intro 100 wide goes to x 30. One at least as wide as the
            // intro stays where it is, as centring would push it to a negative x.
            if (w > image->width()) image->setX((w - image->width()) / 2);
            list->addItem(iconRow);
        }
        list->addItem(m_intro);
        list->addItem(m_hint);
        list->doLayout();
    }
    norvo2::QuiUtil::doLayoutOf(mainTextContainer.get());
    // The text block sits on the arrow.
    if (mainTextContainer && arrow) mainTextContainer->setY(arrow->y() - mainTextContainer->height());
}

void TipForTile::show() {
    if (m_closed) return;
    // An empty hidden type is passed as nullopt, meaning no such condition, and not as a type with
    // an empty name.
    auto found = MathUtil::randomElement(
        FTUEUtil::getTilesByTileType(m_tileType, m_minRow, m_maxRow,
                                     m_hiddenType.empty() ? std::nullopt : std::optional<std::string>(m_hiddenType)));
    m_tile = found ? *found : nullptr;
    // Without a tile on the board there is nothing to point at. close() then finds no parent and
    // no character to animate, and only marks the tip closed and runs the base close.
    if (!m_tile || !m_tile->parent()) {
        close();
        return;
    }
    if (Global::guide)
        Global::guide->displaySpotLightOnTiles({m_tile}, GuideConstants::MASK_STYLE_RECTANGLE,
                                               GuideConstants::MASK_GAME, SPOTLIGHT_OPACITY);
    auto* stage = engine::GlobalEngine::stage;
    m_kalith = EmbeddedArt::getAssetInstance("treasureCollectKalith");
    if (m_kalith && stage) {
        // Starts just beyond the right edge, standing on the bottom one, and slides left until
        // KALITH_SHOW_OFFSET_X remains between picture and edge.
        m_kalith->setX(UI::SIZE_NORMAL.x);
        m_kalith->setY(UI::SIZE_NORMAL.y - m_kalith->height());
        stage->addChild(m_kalith);
        platform::Tween::to(m_kalith, SLIDE, {{"x", UI::SIZE_NORMAL.x - m_kalith->width() - KALITH_SHOW_OFFSET_X}});
    }
    double px = m_tile->x(), py = m_tile->y();
    // The tile's position counts from its parent, so it is the parent that converts it to stage
    // coordinates.
    m_tile->parent()->localToGlobal(px, py, px, py);
    // The arrow's tip at the tile's top edge, over its centre.
    const double ax = arrow ? arrow->x() + arrow->width() / 2 : width() / 2;
    const double ay = arrow ? arrow->y() + arrow->height() : height();
    // The arrow's tip is in the tip's own units and must be scaled before it is subtracted. Say
    // the tile is at (200, 300) and 60 wide, the arrow tip at (50, 96) and the scale 0.5: the tip
    // goes to x 200 + 30 - 25 = 205 and y 300 - 48 = 252.
    setX(px + GameBoard::TileSize / 2.0 - ax * scaleX());
    setY(py - ay * scaleY());
    auto self = std::static_pointer_cast<TipForTile>(shared_from_this());
    // A tip that already has a parent stays there and skips the fade in. Otherwise it goes into
    // the stage's "UI" container, or onto the stage itself if there is none.
    if (!parent() && stage) {
        auto ui = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildByName("UI"));
        (ui ? static_cast<platform::DisplayObjectContainer*>(ui.get()) : stage)->addChild(self);
        setAlpha(0);
        platform::Tween::to(self, FADE, {{"alpha", 1.0}});
    }
    // Held weakly, so the waiting timer does not keep a dropped tip alive.
    std::weak_ptr<platform::EventDispatcher> weak = self;
    m_closeRule = platform::Tween::delayedCall(CLOSE_DELAY, [weak] {
        if (auto tip = std::static_pointer_cast<TipForTile>(weak.lock())) tip->onCloseRule();
    });
}

void TipForTile::onCloseRule() {
    // The timer has run out, so close() has nothing left to kill.
    m_closeRule = nullptr;
    if (m_closed) return;
    m_closable = true;
    if (m_hint) m_hint->setVisible(true);
    if (Global::guide && Global::guide->mask()) Global::guide->mask()->clearEventListener();
    if (auto* stage = engine::GlobalEngine::stage)
        m_stageClick = stage->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { close(); });
}

void TipForTile::close() {
    if (m_closed) return;
    // Set first: a second tap, or a timer that still fires, finds the tip closed and does nothing.
    m_closed = true;
    if (m_closeRule) m_closeRule->kill();
    m_closeRule = nullptr;
    // From here on, taps on the stage no longer reach the tip, even while it is still fading.
    m_stageClick.disconnect();
    auto self = std::static_pointer_cast<TipForTile>(shared_from_this());
    if (parent()) {
        platform::TweenVars v;
        std::weak_ptr<platform::DisplayObject> weak = self;
        v.onComplete = [weak] { dialogargs::detach(weak.lock()); };
        platform::Tween::to(self, FADE, {{"alpha", 0.0}}, v);
    }
    if (m_kalith && m_kalith->parent()) {
        platform::TweenVars v;
        v.ease = platform::Ease::backIn;
        // This one holds the picture itself, so it can be taken off the stage even if the tip is
        // gone by the end of the slide.
        v.onComplete = [k = m_kalith] { dialogargs::detach(k); };
        platform::Tween::to(m_kalith, SLIDE, {{"x", UI::SIZE_NORMAL.x}}, v);
    }
    QBaseDialog::close();
}

}  // namespace qrx
