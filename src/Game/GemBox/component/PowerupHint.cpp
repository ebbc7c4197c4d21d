/*
 * Puts a hint on power-up gems whose kind has not been used yet and takes it off once a gem of
 * that kind is tapped successfully. Spawning and the end of a drill turn hints on; a drill's start
 * and time-up turn them off. The used kinds live in a static map rather than in the component, so
 * they outlast each activation until a process reset.
 */
#include "Game/GemBox/component/PowerupHint.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::map<std::string, bool>& PowerupHint::shown() {
    static std::map<std::string, bool> s;
    static const platform::ProcessResetHook resetHook([] { shown().clear(); });
    return s;
}

void PowerupHint::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onPowerupSpaw.add([](const GemBox::TilePtr& t) {
        if (t && t->isGem() && !t->isCommonGem() && !shown().count(t->type())) static_cast<Gem&>(*t).showHint();
    });
    m_conns += box->onPreClickSuccess.add([](const GemBox::TilePtr& t, const TileListPtr& group) {
        if (!t || !t->isGem() || t->isCommonGem() || shown().count(t->type())) return;
        // A group marked expired does not count as a use, so the kind keeps its hint.
        if (group && group->expired) return;
        for (int c = 0; c < GemBoxModel::COLS; ++c)
            for (int r = 0; r < GemBoxModel::ROWS; ++r) {
                Tile* g = GemBoxModel::getTile(c, r);
                if (g && g->isGem() && g->type() == t->type()) static_cast<Gem*>(g)->hideHint(true);
            }
        shown()[t->type()] = true;
    });
    m_conns += box->onDrilldownStart.add([this] { hideAll(); });
    m_conns += box->onTimeUp.add([this] { hideAll(); });
    // The drill's start hid the hints without marking a kind as used, so kinds still unused get
    // theirs back here.
    m_conns += box->onDrilldownEnd.add([] {
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                Tile* g = GemBoxModel::getTile(c, r);
                if (g && g->isGem() && !g->isCommonGem() && !shown().count(g->type())) static_cast<Gem*>(g)->showHint();
            }
    });
}

void PowerupHint::doDeactive() { m_conns.clear(); }

void PowerupHint::hideAll() {
    for (int r = 0; r < GemBoxModel::ROWS; ++r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* g = GemBoxModel::getTile(c, r);
            if (g && g->isGem() && !g->isCommonGem()) static_cast<Gem*>(g)->hideHint(true);
        }
}

}  // namespace qrx
