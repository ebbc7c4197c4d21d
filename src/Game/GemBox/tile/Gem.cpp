/*
 * Gives gems their look, hint circle, damage strength and explosion effects. A type change
 * refreshes the cover, the cached strength and the shared count of plain gems in hint. The hint
 * circle lives in the effect layer, not under the gem, so moving, recycling and disposal must each
 * take it down. Friend gems also carry a user id as data, which brings up their picture and is
 * noted for thanks when they explode.
 */
#include "Game/GemBox/tile/Gem.h"

#include <algorithm>
#include <array>
#include <string>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "config/GameConfig.h"
#include "platform/time/Scheduler.h"

namespace qrx {

Gem::Gem() : Tile(TileClass::Gem) { setMoveOverSound(true); }

// Pending timers hold only weak references, so nothing is cleared here.
Gem::~Gem() {
    // A gem destroyed while still counted must give its share back, or the total stays too high.
    if (m_hintCounted) --s_plainInHint;
}

// m_hintCounted remembers whether this gem is in the shared total, so repeated calls change
// nothing. If a hinted plain gem becomes a power-up, the total drops by one here, and the later
// hideHint does not subtract again.
void Gem::countHint() {
    const bool counted = m_hintShown && _isCommonGem;
    if (counted == m_hintCounted) return;
    m_hintCounted = counted;
    s_plainInHint += counted ? 1 : -1;
}

void Gem::init() {
    Tile::init();
    // A timer left from the last use would otherwise end the dark look of the next one too early.
    if (m_darkTimer) platform::clearTimeout(m_darkTimer);
    m_darkTimer = 0;
    m_dark = false;
    exploding = false;
}

void Gem::onTypeChanged() {
    if (!m_shadow) {
        m_shadow = std::make_shared<BoardClip>("GemDropShadow1", 1, "shadow");
        m_shadow->setPosition(-1, -1);
        addChildAt(m_shadow, 0);
    }
    Tile::onTypeChanged();
    countHint();  // a gem in hint may change between a plain colour and a power-up
    if (m_friendPicture && _type != TileType::FRIEND) {
        m_friendPicture->removeFromParent();
        m_friendPicture.reset();
    }
    if (m_cover) {
        // A plain gem's cover is a still: frame 0 normal, frame 1 dark. Other types play theirs.
        if (_isCommonGem)
            m_cover->gotoAndStop(m_dark ? 1 : 0);
        else
            m_cover->play();
    }
    computeHurt();
}

// The strength is cached per type, so each type change has to pass through here.
void Gem::computeHurt() {
    if (_isCommonGem)
        m_hurt = 1;
    else if (_type == TileType::KALITH_BOMB)
        m_hurt = GameConfig::KALITH_HP;
    else if (_type == TileType::CROSS_NOVA)
        m_hurt = GameConfig::KALITH_PLUS_HP;
    else if (_type == TileType::FIREBALL)
        m_hurt = GameConfig::FIRE_BALL_HP;
    else if (_type == TileType::STAR_FALL)
        m_hurt = GameConfig::STAR_FALL_HP;
    else if (_type == TileType::FRIEND)
        m_hurt = 1000;
    else
        m_hurt = 1;
}

// A gem already exploding cannot be set off again.
bool Gem::explodable() const { return Tile::explodable() && !exploding; }

// Applies to plain colours only. The dark look ends by itself after 300 ms; a repeated call with
// true returns early and does not extend it.
void Gem::setDark(bool dark) {
    if (!_isCommonGem || dark == m_dark) return;
    m_dark = dark;
    if (m_cover) m_cover->gotoAndStop(dark ? 1 : 0);
    if (m_darkTimer) platform::clearTimeout(m_darkTimer);
    m_darkTimer = 0;
    if (dark) {
        std::weak_ptr<Gem> weak = std::static_pointer_cast<Gem>(shared_from_this());
        m_darkTimer = platform::setTimeout(
            [weak] {
                if (auto g = weak.lock()) {
                    // The timer has fired, so its id is dropped before setDark could try to clear
                    // it.
                    g->m_darkTimer = 0;
                    g->setDark(false);
                }
            },
            300);
    }
}

void Gem::showHint() {
    if (GemBoxModel::isTimeUp() || GemBoxState::inDrilldown || m_hintShown) return;
    if (!m_hint) {
        m_hint = std::make_shared<BoardClip>(GameConfig::getTextureName("HintCircle"), 1, "hintCircle");
        m_hint->touchable = false;
        // One frame per second for each frame, so a full turn lasts one second whatever the art:
        // 24 frames play at 24 fps.
        m_hint->fps = m_hint->numFrames;
    }
    m_hint->onClock = true;
    m_hintShown = true;
    countHint();
    const double ts = GemBoxModel::TILE_SIZE;
    double gx = _col * ts, gy = _row * ts;
    // The cell position goes from the gem's parent to global and then into the effect layer, as
    // the two may be offset from each other. Without a parent the plain cell position is used.
    if (parent()) parent()->localToGlobal(_col * ts, _row * ts, gx, gy);
    if (BoardNode* layer = BoardServices::get().effectLayer()) {
        double lx = 0, ly = 0;
        layer->globalToLocal(gx, gy, lx, ly);
        m_hint->setPosition(lx, ly);
        layer->addChild(m_hint);
    } else {
        m_hint->setPosition(gx, gy);
    }
    m_hint->gotoAndPlay(0);
    auto& arr = GemBoxModel::hintClipArray;
    // Listed once, however often the hint is shown.
    if (std::find(arr.begin(), arr.end(), m_hint) == arr.end()) arr.push_back(m_hint);
}

// With disposeClip false the circle is kept for the next showHint; either way it leaves the layer,
// the clock and the shared list.
void Gem::hideHint(bool disposeClip) {
    if (!m_hint) return;
    m_hint->onClock = false;
    m_hint->removeFromParent();
    std::erase(GemBoxModel::hintClipArray, m_hint);
    m_hintShown = false;
    countHint();
    if (disposeClip) m_hint.reset();
}

// The circle would not follow the gem, so a hinted gem drops it for the move. On arrival showHint
// places a new one, unless time is up or a drill-down runs, and then the caller's completion runs.
void Gem::moveTo(int col, int row, bool immediately, int delay, Completion completion, bool isChanged) {
    if (m_hintShown) {
        hideHint(true);
        Completion next = [c = std::move(completion)](Tile& t) {
            static_cast<Gem&>(t).showHint();
            if (c) c(t);
        };
        Tile::moveTo(col, row, immediately, delay, std::move(next), isChanged);
        return;
    }
    Tile::moveTo(col, row, immediately, delay, std::move(completion), isChanged);
}

void Gem::silentMoveToTile(int col, int row, bool immediately) {
    setMoveOverSound(false);
    // The sound comes back only on completion, so the arrival itself stays silent.
    moveTo(col, row, immediately, 0, [](Tile& t) { t.setMoveOverSound(true); });
}

namespace {
/// A pop's effect name in rush mode: a plain colour's is made once, any
/// other kind's in `other`.
const std::string& rushEffectName(const std::string& type, int colour, std::string& other) {
    static const std::string prefix = "RushMode";
    // The result may refer to `other`, so the caller must keep that string alive while using it.
    if (colour < 0 || static_cast<size_t>(colour) >= TileType::COMMON_GEM_COUNT) return other = prefix + type;
    static std::array<std::string, TileType::COMMON_GEM_COUNT> names;
    auto& name = names[static_cast<size_t>(colour)];
    // Length and tail are compared first, so the name is built only on first use or when the slot
    // holds another type.
    if (name.size() != prefix.size() + type.size() || name.compare(prefix.size(), std::string::npos, type) != 0)
        name = prefix + type;
    return name;
}
}  // namespace

// Effects play only once health is gone. Star fall and fireball get no type effect, cross nova has
// its own cross effect instead, and plain colours add the gem explosion to theirs.
void Gem::playDamageEffect(const Gem* source, double sx, double sy) {
    if (health() <= 0) {
        auto& sv = BoardServices::get();
        // A plain colour is none of the power-ups named here.
        if (_isCommonGem ||
            (_type != TileType::STAR_FALL && _type != TileType::CROSS_NOVA && _type != TileType::FIREBALL)) {
            std::string other;
            sv.typeEffect(GemBoxState::inRushMode ? rushEffectName(_type, m_colour, other) : _type, sx, sy);
        }
        if (!_isCommonGem && _type == TileType::CROSS_NOVA) sv.kalithCrossEffect(*this);
        if (_isCommonGem) sv.gemExplodeEffect(*this);
    }
    Tile::playDamageEffect(source, sx, sy);
}

void Gem::recycle() {
    if (state == TileState::REGENERATING) return;
    if (m_hintShown) hideHint(true);
    Tile::recycle();
}

void Gem::doExplode() {
    Tile::doExplode();
    if (!_isCommonGem && _type == TileType::FRIEND) {
        auto& v = GemBoxModel::friendUidsToThank;
        // Each friend is listed once, even when several of their gems explode.
        if (std::find(v.begin(), v.end(), data()) == v.end()) v.push_back(data());
    }
}

void Gem::onDataChange() {
    // Data set before the type is FRIEND is ignored here, so the type must come first.
    if (_type != TileType::FRIEND) return;
    BoardServices::get().showFriendDrill(std::static_pointer_cast<Gem>(shared_from_this()), data());
    requestFriendPicture(data());
}

void Gem::requestFriendPicture(const std::string& uid) {
    // The art registry calls back with a bitmap (or the stand-by icon).
    BoardServices::get().loadUserPicture(uid);
    showFriendPicture(uid);
}

void Gem::showFriendPicture(const std::string& uid) {
    // An answer for another uid is dropped, since the gem may have changed friend or type by then.
    if (_type != TileType::FRIEND || data() != uid) return;
    if (!m_friendPicture) m_friendPicture = std::make_shared<BoardClip>("friend:" + uid, 1, "friendPicture");
    m_friendPicture->setArt("friend:" + uid);
    m_friendPicture->setPosition(0, 0);
    // Detached first so that it is not counted itself. It then goes just below the top child: with
    // three others, at index 2.
    m_friendPicture->removeFromParent();
    const size_t n = numChildren();
    addChildAt(m_friendPicture, n == 0 ? 0 : n - 1);
}

void Gem::doDispose() {
    // The effect layer and the shared list hold the circle too, so dropping the pointer alone
    // would leave it on screen.
    if (m_hint) hideHint(true);
    m_friendPicture.reset();
    m_shadow.reset();
    if (m_darkTimer) platform::clearTimeout(m_darkTimer);
    m_darkTimer = 0;
}

}  // namespace qrx
