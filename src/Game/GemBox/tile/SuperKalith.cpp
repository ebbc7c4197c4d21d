/*
 * Lays one large animated gem with four corner images over a square of four dirts and counts down
 * as they are destroyed. addToDirts makes the links and follows the top-left dirt; removeDirt
 * strikes a dirt off m_working, and the last one triggers collect and then dispose. m_dirts keeps
 * the fixed corner order throughout, while m_working shrinks.
 */
#include "Game/GemBox/tile/SuperKalith.h"

#include <algorithm>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Dirt.h"

namespace qrx {

SuperKalith::~SuperKalith() = default;

void SuperKalith::addToDirts(const std::shared_ptr<Dirt>& tl, const std::shared_ptr<Dirt>& tr,
                             const std::shared_ptr<Dirt>& bl, const std::shared_ptr<Dirt>& br) {
    m_dirts = {tl, tr, bl, br};
    m_working.assign(m_dirts.begin(), m_dirts.end());
    auto self = std::static_pointer_cast<SuperKalith>(shared_from_this());
    for (auto& d : m_dirts) d->setSuperKalith(self);
    m_gemClip = std::make_shared<BoardClip>("super_kalith", 0, "gem");
    m_gemClip->fps = 15;
    m_gemClip->onClock = true;
    m_gemClip->playing = true;
    addChild(m_gemClip);
    static const char* names[4] = {"dense_super_kalith_LT", "dense_super_kalith_RT", "dense_super_kalith_LD",
                                   "dense_super_kalith_RD"};
    const double ts = GemBoxModel::TILE_SIZE;
    const double pos[4][2] = {{0, 0}, {ts, 0}, {0, ts}, {ts, ts}};
    for (int i = 0; i < 4; ++i) {
        auto c = std::make_shared<BoardClip>(names[i], 1, "corner");
        c->setPosition(pos[i][0], pos[i][1]);
        m_corners[static_cast<size_t>(i)] = c;
        addChild(c);
    }
    if (tl->parent()) tl->parent()->addChild(self);
    follow();
    // The top-left dirt signals when a move ends, so the gem jumps to the new place then. The slot
    // holds a bare this, which is why dispose cuts m_follow.
    m_follow = tl->onReady().add([this](Tile*) { follow(); });
}

void SuperKalith::follow() {
    if (!m_dirts[0]) return;
    setPosition(m_dirts[0]->x(), m_dirts[0]->y());
}

void SuperKalith::removeDirt(Dirt* dirt) {
    if (GemBoxState::inGameOver || m_disposed) return;
    auto it = std::find_if(m_working.begin(), m_working.end(), [dirt](auto& d) { return d.get() == dirt; });
    // A dirt already struck off is ignored, so a repeated report cannot collect twice.
    if (it == m_working.end()) return;
    m_working.erase(it);
    for (size_t i = 0; i < 4; ++i) {
        if (m_dirts[i].get() == dirt && m_corners[i]) {
            m_corners[i]->disposeNode();
            m_corners[i].reset();
        }
    }
    if (!m_working.empty()) return;
    // collect reads m_dirts[3], which dispose clears, so it must run first.
    collect();
    dispose();
}

void SuperKalith::collect() {
    GemBoxModel::kalithGemNumber += 18;
    GemBoxModel::superKalithNumber += 1;
    GemBoxState::inSuperKalithCollectting = true;
    double sx = 0, sy = 0;
    // The bottom-right dirt's top-left corner is the centre of the 2x2 square.
    const auto& br = m_dirts[3];
    if (br && br->parent())
        br->parent()->localToGlobal(br->x(), br->y(), sx, sy);
    else if (br)
        sx = br->x(), sy = br->y();
    BoardServices::get().superKalithCollection(sx, sy, [] { GemBoxState::inSuperKalithCollectting = false; });
}

void SuperKalith::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    auto keep = shared_from_this();
    m_follow.disconnect();
    if (m_gemClip) m_gemClip->onClock = false;
    removeFromParent();
    // The members are emptied before the loop, so calls coming back from the dirts' disposal find
    // no links to work on.
    auto dirts = m_dirts;
    m_dirts = {};
    m_working.clear();
    for (auto& d : dirts)
        if (d) {
            d->setSuperKalith(nullptr);
            d->dispose();
        }
    removeAndDisposeChildren();
}

}  // namespace qrx
