/*
 * Scales a sprite and shows its tooltip in answer to pointer events. Rolling over builds the
 * tooltip and puts it on the stage, moving repositions it, and rolling out or clicking removes it.
 * The text field is made once and kept, while the sprite that carries its picture is new for each
 * showing. m_toolTipObj doubles as the shown flag, so it has to be null whenever no tooltip is up.
 */
#include "Engine/Display/GameSprite.h"

#include "Engine/Display/StrokeTextField.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Interfaces/IFontMapper.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace engine {

namespace {
constexpr double TOOLTIP_MARGIN = 2;
constexpr double POINTER_GAP = 10;

// Without a font mapper the format is used as given.
std::shared_ptr<platform::TextFormat> mappedFormat(const std::string& requester, platform::TextFormat f) {
    auto format = std::make_shared<platform::TextFormat>(std::move(f));
    if (GlobalEngine::fontMapper) format = GlobalEngine::fontMapper->mapTextFormat(requester, format);
    return format;
}
}  // namespace

GameSprite::GameSprite() {
    m_conns += addEventListener(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) { onRollOver(); });
    m_conns += addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onRollOut(); });
    // A click takes the tooltip away as leaving does.
    m_conns += addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onRollOut(); });
    m_conns += addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { onMouseMove(); });
}

GameSprite::~GameSprite() {
    // The tooltip is a child of the stage, not of this sprite, so it would stay on screen after
    // the sprite is gone.
    if (m_toolTipObj && m_toolTipObj->parent()) m_toolTipObj->parent()->removeChild(m_toolTipObj.get());
}

bool GameSprite::isToolTipVisible() const { return m_toolTipObj != nullptr; }

void GameSprite::setToolTip(const std::string& text) {
    if (text == m_toolTip) return;
    m_toolTip = text;
    // A tooltip already on screen is redrawn at once, then placed again because its size may have
    // changed.
    if (m_toolTipObj && m_toolTipText) {
        m_toolTipText->setText(text);
        drawBG(*m_toolTipObj);
        updateToolTipPosition();
    }
}

void GameSprite::onRollOver() {
    // The default of -1 turns scaling off; a normal scale of 1 with the default factor grows the
    // sprite to 1.1.
    if (m_normalScale > 0) {
        setScaleX(m_normalScale * m_rollOverScale);
        setScaleY(m_normalScale * m_rollOverScale);
    }
    // An existing tooltip is kept, so a repeated roll-over cannot put a second one on the stage.
    if (m_toolTipObj || m_toolTip.empty() || !stage()) return;
    if (!m_strokeField) {
        m_strokeField = std::make_shared<StrokeTextField>(0x202020, 0.8);
        m_strokeField->setMultiline(true);
        m_strokeField->setWordWrap(true);
        m_strokeField->setWidth(200);
        m_strokeField->setAutoSize(platform::TextFieldAutoSize::LEFT);
        m_strokeField->setCacheAsBitmap(true);
    }
    m_strokeField->setDefaultTextFormat(
        *mappedFormat("GameSprite", platform::TextFormat(FontNames::UNSTYLED_UI_FONT, 14, 0xFFFFFF, true)));
    m_strokeField->setToolTipText(m_toolTip);
    m_toolTipText = m_strokeField;
    m_toolTipObj = std::make_shared<platform::Sprite>();
    drawBG(*m_toolTipObj);
    // Placement reads this sprite's stage, not the tooltip's, so it works before the tooltip is
    // added.
    updateToolTipPosition();
    stage()->addChild(m_toolTipObj);
}

void GameSprite::onRollOut() {
    if (m_normalScale > 0) {
        setScaleX(m_normalScale);
        setScaleY(m_normalScale);
    }
    if (m_toolTipObj && m_toolTipObj->parent()) {
        m_toolTipObj->parent()->removeChild(m_toolTipObj.get());
        // Clearing both pointers lets the next roll-over build a new tooltip.
        m_toolTipObj = nullptr;
        m_toolTipText = nullptr;
    }
}

void GameSprite::onMouseMove() { updateToolTipPosition(); }

// Paints a picture of the text over a rounded panel; the field itself does not become a child. A
// field of 100 x 20 gives a panel of 104 x 24. Old graphics and children go first, since
// setToolTip calls this again on a live tooltip.
void GameSprite::drawBG(platform::Sprite& target) {
    target.graphics().clear();
    target.removeChildren();
    if (!m_toolTipText) return;
    const double w = m_toolTipText->width() + 2 * TOOLTIP_MARGIN;
    const double h = m_toolTipText->height() + 2 * TOOLTIP_MARGIN;
    auto pixels = std::make_shared<platform::BitmapData>(std::max(1, static_cast<int>(w)),
                                                         std::max(1, static_cast<int>(h)), true, 0);
    pixels->draw(*m_toolTipText);
    target.addChild(std::make_shared<platform::Bitmap>(pixels));
    target.graphics().beginFill(0x000000, 0.4);
    target.graphics().drawRoundRect(0, 0, w, h, 8, 8);
    target.graphics().endFill();
}

// Prefers the lower right of the pointer and flips each axis on its own when the tooltip would
// cross the stage edge. On a stage 480 wide with a tooltip 204 wide the limit is 276: a pointer at
// 300 wants 310, so x becomes 300 - 204 - 10 = 86.
void GameSprite::updateToolTipPosition() {
    auto* st = stage();
    if (!m_toolTipObj || !st) return;
    const double px = st->pointerX(), py = st->pointerY();
    double x = px + POINTER_GAP, y = py + POINTER_GAP;
    if (st->stageWidth() - m_toolTipObj->width() < x) x = px - m_toolTipObj->width() - POINTER_GAP;
    if (st->stageHeight() - m_toolTipObj->height() < y) y = py - m_toolTipObj->height() - POINTER_GAP;
    m_toolTipObj->setX(x);
    m_toolTipObj->setY(y);
}

}  // namespace engine
