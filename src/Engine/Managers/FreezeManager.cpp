/*
 * Swaps live display objects for a darkened picture of themselves and puts them back later.
 * freezeRender() replaces only the viewport, at its own place in its parent, while freezeAll()
 * empties the whole stage into m_frozenDispObj and shows one sprite instead. Both build their
 * picture with snapshot() and createFrozenSprite() and record the outcome in m_state, which
 * decides how thaw() undoes it. Clicks on the sprite lead back to thaw(), which also runs the
 * queued callbacks once the content is restored.
 */
#include "Engine/Managers/FreezeManager.h"

#include "Engine/BaseGame.h"
#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/InputManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "platform/codec/Base64.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace engine {

FreezeManager::~FreezeManager() = default;

std::shared_ptr<platform::BitmapData> FreezeManager::snapshot(const platform::DisplayObject& content) const {
    auto* st = GlobalEngine::stage;
    const int w = st ? st->stageWidth() : 0, h = st ? st->stageHeight() : 0;
    // The bitmap is opaque black, so areas the content does not cover come out black; without a
    // stage its size is 0 x 0.
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
    pixels->draw(content);
    platform::Shape veil;
    veil.graphics().beginFill(0x000000, 0.3);
    veil.graphics().drawRect(0, 0, w, h);
    veil.graphics().endFill();
    // Drawn second, so the veil darkens the content already in the bitmap.
    pixels->draw(veil);
    return pixels;
}

std::shared_ptr<platform::Sprite> FreezeManager::createFrozenSprite(std::shared_ptr<platform::BitmapData> pixels,
                                                                    std::function<void()> onClick) {
    // The pixels are kept in a member as well as in the sprite's child, so that dropSnapshot() can
    // dispose of them.
    m_frozenBitmap = std::move(pixels);
    m_frozenBitmapObj = std::make_shared<platform::Bitmap>(m_frozenBitmap);
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->addChild(m_frozenBitmapObj);
    if (onClick) {
        sprite->setMouseEnabled(true);
        sprite->setMouseChildren(true);
        m_clickConn = sprite->addEventListener(platform::MouseEvent::CLICK,
                                               [fn = std::move(onClick)](platform::Event&) { fn(); });
    }
    return sprite;
}

std::optional<std::string> FreezeManager::exportScreenshot() const {
    auto* st = GlobalEngine::stage;
    if (!st) return std::nullopt;
    // Whole-number division: a 763 x 600 stage gives 190 x 150, and a side under 4 pixels gives 0,
    // which is refused below.
    const int w = st->stageWidth() / 4, h = st->stageHeight() / 4;
    if (w <= 0 || h <= 0) return std::nullopt;
    platform::BitmapData pixels(w, h, false, 0xFF000000);
    platform::Matrix quarter;
    quarter.scale(0.25, 0.25);
    pixels.draw(*st, quarter);
    for (int pass = 0; pass < 3; ++pass) pixels.blur3x3();  // a 3 x 3 blur at high quality
    const auto jpeg = pixels.encodeJPEG(80);
    if (jpeg.empty()) return std::nullopt;
    return platform::Base64::encode(jpeg);
}

void FreezeManager::dropSnapshot() {
    m_clickConn.disconnect();
    m_frameConn.disconnect();
    if (m_frozenBitmap) m_frozenBitmap->dispose();
    m_frozenBitmap = nullptr;
    m_frozenBitmapObj = nullptr;
    m_frozenSprite = nullptr;
}

void FreezeManager::freezeRender() {
    // Runs only from the thawed state, so a repeated call cannot take a snapshot of a snapshot or
    // lose the sprite already shown.
    if (!freezingUnlocked || m_state != STATE_THAWED) return;
    auto vp = GlobalEngine::viewport;
    if (!vp || !vp->parent()) return;
    m_frozenSprite = createFrozenSprite(snapshot(*vp), [this] { onFrozenRenderClick(); });
    auto* parent = vp->parent();
    // Read before the viewport is removed, so the sprite takes exactly its depth among the
    // siblings.
    const int index = parent->getChildIndex(vp.get());
    parent->removeChild(vp.get());
    parent->addChildAt(m_frozenSprite, index);
    m_state = STATE_RENDER_FROZEN;
    dispatchEventType(FreezeEvent::FROZEN);
}

void FreezeManager::thawRender() {
    auto vp = GlobalEngine::viewport;
    if (m_frozenSprite) {
        // The viewport is off the display list while frozen, so its former parent is found through
        // the sprite that stands in for it.
        if (auto* parent = m_frozenSprite->parent()) {
            const int index = parent->getChildIndex(m_frozenSprite.get());
            parent->removeChild(m_frozenSprite.get());
            if (vp) parent->addChildAt(vp, index);
        }
    }
    // Comes after the swap, which still needs m_frozenSprite to find the parent and index.
    dropSnapshot();
    m_state = STATE_THAWED;
}

void FreezeManager::freezeObjects() {
    auto* st = GlobalEngine::stage;
    if (!st) return;
    // These shared pointers keep the children alive once the stage lets go of them, and their
    // order, bottom to top, is the order thaw() restores.
    for (const auto& c : st->children()) m_frozenDispObj.push_back(c);
    while (st->numChildren() > 0) st->removeChildAt(st->numChildren() - 1);
}

void FreezeManager::freezeAll() {
    auto* st = GlobalEngine::stage;
    if (!freezingUnlocked || m_state == STATE_ALL_FROZEN || !st) return;
    // The live viewport has to be back first; otherwise the stage picture would show the old
    // snapshot under a second veil, and the sprite would be saved in place of the viewport.
    if (m_state == STATE_RENDER_FROZEN) thawRender();
    if (st->displayState() != platform::StageDisplayState::NORMAL)
        st->setDisplayState(platform::StageDisplayState::NORMAL);
    // Must precede freezeObjects(), which leaves the stage with nothing to draw.
    auto pixels = snapshot(*st);
    freezeObjects();
    m_frozenSprite = createFrozenSprite(std::move(pixels), [this] { onFrozenAllClick(); });
    st->addChild(m_frozenSprite);
    if (m_frozenBitmapObj)
        m_frameConn = m_frozenBitmapObj->addEventListener(platform::Event::ENTER_FRAME,
                                                          [this](platform::Event&) { onEnterFrame(); });
    m_frozenTime = GlobalEngine::currentTime();
    m_state = STATE_ALL_FROZEN;
}

void FreezeManager::thaw(bool /*forceRender*/) {
    if (m_state == STATE_THAWED) return;
    if (m_state == STATE_RENDER_FROZEN) {
        thawRender();
    } else if (auto* st = GlobalEngine::stage) {
        // Taken off first, so the sprite is not gathered with the objects to restore.
        if (m_frozenSprite) st->removeChild(m_frozenSprite.get());
        dropSnapshot();
        // Objects put up during the freeze come back above the restored ones.
        for (const auto& c : st->children()) m_frozenDispObj.push_back(c);
        // Emptying the stage lets everything return in list order: with A and B frozen and P added
        // during the freeze, the result is A, B, P.
        st->removeChildren();
        for (const auto& o : m_frozenDispObj)
            if (o) st->addChild(o);
        // A game root named "root1" is moved to the bottom, beneath all other children.
        if (auto root = st->getChildByName("root1"); root && dynamic_cast<BaseGame*>(root.get()))
            st->addChildAt(root, 0);
        m_frozenDispObj.clear();
        // Set before the popup check, because freezeRender() returns at once unless the state is
        // thawed.
        m_state = STATE_THAWED;
        InputManager::getInstance().enableInput();
        auto& popups = PopupQueueManager::getInstance();
        // A dialog that is still open gets the frozen view behind it again; otherwise the popup
        // queue moves on.
        if (popups.hasActiveDialog())
            freezeRender();
        else
            popups.pumpPopupQueue();
        dispatchEventType(FreezeEvent::THAWED);
    } else {
        m_state = STATE_THAWED;
    }
    // Callbacks queued by a callback run in this same loop.
    while (!m_postThawCallbackArray.empty()) {
        // Moved out and erased before the call, since a callback that pushes another one may
        // reallocate the vector and would otherwise destroy the function being run.
        auto fn = std::move(m_postThawCallbackArray.front());
        m_postThawCallbackArray.erase(m_postThawCallbackArray.begin());
        if (fn) fn();
    }
}

void FreezeManager::pushPostThawCallback(std::function<void()> fn) { m_postThawCallbackArray.push_back(std::move(fn)); }

void FreezeManager::removeFrozenPopup(const platform::DisplayObject* object) {
    for (auto it = m_frozenDispObj.begin(); it != m_frozenDispObj.end(); ++it)
        if (it->get() == object) {
            m_frozenDispObj.erase(it);
            return;
        }
}

void FreezeManager::onFrozenRenderClick() {
    if (isRenderFrozen() && !PopupQueueManager::getInstance().hasActiveDialog()) thaw();
}

void FreezeManager::onFrozenAllClick() {
    // The comparison is strict: a click 3000 after the freeze is ignored, one at 3001 thaws.
    if (isAllFrozen() && GlobalEngine::currentTime() - m_frozenTime > CLICK_TO_THAW_TIME) thaw();
}

void FreezeManager::onEnterFrame() {
    if (isAllFrozen()) dispatchEventType(FreezeEvent::UPDATE);
}

}  // namespace engine
