/*
 * Runs the life of a board tile: dressing it, hitting it, moving it, recycling it and ending it.
 * setType resets the tile and swaps its cover clip through a process-wide pool. moveTo claims the
 * target cell in GemBoxModel at once and leaves the travel to the movers' list; onMoveOver ends
 * the move and tells the listeners. damage lowers health but leaves removal to the caller, whose
 * recycle empties the cell and signals an explosion if health is 0. The state field ties these
 * together: it tells whether the tile must still leave the movers' list.
 */
#include "Game/GemBox/tile/Tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

namespace {
struct CoverPool {
    using Stack = std::vector<std::shared_ptr<BoardClip>>;
    // Idle covers per kind. A recycled gem takes a new colour on nearly every
    // refill, so the plain colours are kept by their COMMON_GEMS place and
    // every other kind by name.
    std::array<Stack, TileType::COMMON_GEM_COUNT> colours;
    std::map<std::string, Stack> others;
    bool filled = false;
    Stack& idle(const std::string& kind, int colour) {
        return colour >= 0 ? colours[static_cast<size_t>(colour)] : others[kind];
    }
};
CoverPool& coverPool() {
    static CoverPool p;
    // The reset puts a new pool in place, which also clears filled, so the next initCoverPool
    // fills it again.
    static const platform::ProcessResetHook resetHook([] { coverPool() = CoverPool(); });
    return p;
}

std::shared_ptr<BoardClip> makeCover(const std::string& kind) {
    std::string art;
    if (kind == TileType::FRIEND) {
        art = "friendGem";
    } else {
        auto names = platform::splitList(GameConfig::getTextureName(kind));
        if (names.empty()) names.push_back(kind);
        int i = BoardRandom::RandRangeInt(0, static_cast<int>(names.size()));
        // The clamp keeps the index valid even if the draw can return its upper bound: with three
        // names, a 3 becomes 2.
        art = names[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(names.size()) - 1))];
    }
    auto clip = std::make_shared<BoardClip>(art, 1, "cover");
    clip->numFrames = 0;  // the art decides; headless covers take any frame
    clip->fps = 24;
    clip->setSmoothing(false);
    clip->setPivot(0, 0);
    clip->setPosition(GemBoxModel::TILE_SIZE / 2.0, GemBoxModel::TILE_SIZE / 2.0);
    clip->playing = !TileType::isCommonGem(kind);
    clip->setArt(art);
    clip->setName("cover:" + kind);
    return clip;
}
}  // namespace

Tile::~Tile() = default;

void Tile::initCoverPool() {
    auto& p = coverPool();
    if (p.filled) return;
    p.filled = true;
    // Covers for 1.3 times the board's cells, split over five colours with the fraction dropped:
    // 100 cells would give 26 of each.
    const int each = static_cast<int>(GemBoxModel::ROWS * GemBoxModel::COLS * 1.3 / 5);
    for (const auto* kind :
         {&TileType::GREEN, &TileType::YELLOW, &TileType::PURPLE, &TileType::ORANGE, &TileType::DARKBLUE})
        for (int i = 0; i < each; ++i) p.idle(*kind, TileType::commonGemIndex(*kind)).push_back(makeCover(*kind));
}

size_t Tile::pooledCovers(const std::string& kind) {
    const int colour = TileType::commonGemIndex(kind);
    if (colour >= 0) return coverPool().colours[static_cast<size_t>(colour)].size();
    auto& others = coverPool().others;
    // find, unlike the index operator, does not add an empty stack for a kind that is merely asked
    // about.
    auto it = others.find(kind);
    return it == others.end() ? 0 : it->second.size();
}

// A pooled cover keeps the texture variant drawn when it was made. Only a new one can draw from
// BoardRandom, so how full the pool is affects the sequence of board draws.
std::shared_ptr<BoardClip> Tile::buildCover(const std::string& kind, int colour) {
    auto& stack = coverPool().idle(kind, colour);
    if (!stack.empty()) {
        auto c = std::move(stack.back());
        stack.pop_back();
        return c;
    }
    return makeCover(kind);
}

void Tile::setType(const std::string& kind) {
    // init clears the data without calling the data hook, so data for the new kind has to be set
    // after setType.
    init();
    _type = kind;
    m_colour = TileType::commonGemIndex(kind);
    _isCommonGem = m_colour >= 0;
    onTypeChanged();
}

void Tile::onTypeChanged() {
    // The colour index settles it for plain colours. Other kinds all share -1, so their names must
    // match too.
    if (m_cover && m_coverColour == m_colour && (m_colour >= 0 || m_coverKind == _type)) return;
    std::shared_ptr<BoardClip> next = buildCover(_type, m_colour);
    next->onClock = true;
    if (m_cover) {
        m_cover->onClock = false;
        if (m_cover->parent() != this) m_cover->removeFromParent();
        // In one step where the old cover is the last child (a gem's is).
        replaceChild(m_cover.get(), next);
        // The old cover goes back under the kind it was made for, so this must come before
        // m_coverKind and m_coverColour are overwritten below.
        coverPool().idle(m_coverKind, m_coverColour).push_back(std::move(m_cover));
    } else {
        addChild(next);
    }
    m_cover = std::move(next);
    m_coverKind = _type;
    m_coverColour = m_colour;
}

void Tile::setMaxHealth(int hp) {
    _maxHealth = hp;
    _health = hp;
    onHealthChanged();
}

void Tile::setData(const std::string& d) {
    if (d == _data) return;
    _data = d;
    onDataChange();
}

void Tile::init() {
    _data.clear();
    setVisible(true);
    movable = true;
    strong = false;
    // A moving tile stays MOVING through a change of kind, so it finishes its fall and still
    // leaves the movers' list on landing.
    if (state == TileState::NONE || state == TileState::REGENERATING) state = TileState::READY;
    _health = _maxHealth = 1;
    if (m_cover) m_cover->onClock = true;
}

void Tile::damage(int amount, const Gem* source) {
    if (amount <= 0 || _health <= 0) return;
    // A hit without a source does get through to a strong tile.
    if (strong && source && (source->isCommonGem() || source->type() == TileType::FRIEND)) return;
    // Health stops at 0: a hit of 3 on a tile with 2 left gives 0, and further hits return at the
    // top.
    _health = std::max(0, _health - amount);
    onHealthChanged();
    onDamage();
    if (BoardServices::get().frameRate() > 30) {
        double sx = 0, sy = 0;
        const double half = GemBoxModel::TILE_SIZE / 2.0;
        if (parent())
            parent()->localToGlobal(x() + half, y() + half, sx, sy);
        else
            sx = x() + half, sy = y() + half;
        playDamageEffect(source, sx, sy);
    }
}

void Tile::playDamageEffect(const Gem* source, double, double) {
    // The shake is for destroying hits alone. A special gem shakes by its own end, except
    // STAR_FALL, which as a source shakes when it destroys a dirt or a tile in the bottom row.
    if (_health > 0) return;
    bool shake = false;
    if (isGem() && !_isCommonGem && _type != TileType::STAR_FALL) shake = true;
    if (source && !source->isCommonGem() && source->type() == TileType::STAR_FALL &&
        (isDirt() || _row == GemBoxModel::ROWS - 1))
        shake = true;
    if (shake) GemBoxModel::setShakeTime(GameConfig::POWER_UP_EXPLODE_SHAKE_TIME);
}

void Tile::moveTo(int col, int row, bool immediately, int delay, Completion completion, bool isChanged) {
    const int oldCol = _col, oldRow = _row;
    // The grid's own pointer goes from the old cell to the new one; a tile
    // the grid did not hold brings one of its own.
    Ptr self = GemBoxModel::takeTile(this);
    const bool heldCell = self != nullptr;
    if (!heldCell) self = std::static_pointer_cast<Tile>(shared_from_this());
    // addTileOrReturn is given no coordinates, so the tile must carry its new cell before the
    // call; a refusal puts the old one back.
    _col = col;
    _row = row;
    if (Ptr refused = GemBoxModel::addTileOrReturn(std::move(self))) {
        // Refused (reported by addTile): a tile that held a cell keeps it; one
        // the grid never held goes back to its pool instead of landing as a
        // node nothing on the board knows.
        _col = oldCol;
        _row = oldRow;
        if (heldCell) {
            GemBoxModel::addTile(refused);
        } else {
            platform::ErrorSink::report("Tile", "a " + _type + " refused at " + std::to_string(col) + "," +
                                                    std::to_string(row) + " is recycled");
            TilePool::recycle(refused);
        }
        return;
    }
    MoveSpec spec;
    spec.x = col * GemBoxModel::TILE_SIZE;
    spec.y = row * GemBoxModel::TILE_SIZE;
    spec.isChanged = isChanged;
    moveSpec = spec;
    // A tile less than a pixel off on both axes lands at once and without sound; onMoveOver sets
    // the exact position.
    if (immediately || (std::abs(x() - spec.x) < 1 && std::abs(y() - spec.y) < 1)) {
        m_moveOverSound = false;
        onMoveOver(isChanged);
        return;
    }
    // The grid holds the tile now; the movers' list takes it unless it is on it.
    GemBoxModel::joinMovers(GemBoxModel::tiles()[static_cast<size_t>(row * GemBoxModel::COLS + col)], delay);
    // MOVING stands for being on the movers' list: onMoveOver and recycle call leaveMovers in this
    // state alone.
    state = TileState::MOVING;
    m_completion = std::move(completion);
}

void Tile::leaveMovers() { GemBoxModel::leaveMovers(this); }

void Tile::onMoveOver(bool) {
    const auto keepAlive = shared_from_this();  // the movers' list and the hooks may drop the last owner
    if (moveSpec) {
        setPosition(moveSpec->x, moveSpec->y);
        // Done with before the hooks: a move they start keeps its own spec.
        moveSpec.reset();
    }
    if (state == TileState::MOVING) leaveMovers();
    state = TileState::READY;
    if (m_moveOverSound) BoardServices::get().playSound("Gems_Hit_A");
    if (m_completion) {
        // Moved out before the call, so a completion that starts another move can store its own
        // without it being wiped here.
        auto c = std::move(m_completion);
        m_completion = nullptr;
        c(*this);
    }
    if (m_onReady) m_onReady->dispatch(this);
}

void Tile::recycle() {
    if (state == TileState::REGENERATING) return;
    const auto keepAlive = shared_from_this();  // the movers' list and the hooks may drop the last owner
    if (state == TileState::MOVING) leaveMovers();
    // Set before the grid and the listeners are touched, so a nested recycle returns at the first
    // line.
    state = TileState::REGENERATING;
    m_completion = nullptr;
    setVisible(false);
    GemBoxModel::removeTile(this);
    if (m_cover) m_cover->onClock = false;
    // A tile taken off with health left goes quietly. The signal comes after removeTile, so
    // listeners run once the grid has been told.
    if (_health <= 0) doExplode();
}

void Tile::doExplode() {
    if (m_onExploded) m_onExploded->dispatch(this);
}

void Tile::dispose() {
    if (disposed()) return;
    auto self = shared_from_this();
    // Recycling first gets the tile off the grid and the movers' list, and lets explosion
    // listeners hear it before the signals are cleared below.
    recycle();
    state = TileState::DISPOSED;
    doDispose();
    m_cover.reset();
    m_background.reset();
    removeAndDisposeChildren();
    if (m_onReady) m_onReady->removeAll();
    if (m_onExploded) m_onExploded->removeAll();
    m_onReady.reset();
    m_onExploded.reset();
    removeFromParent();
}

std::vector<Tile*> Tile::getNeighbours() const {
    // The tile itself comes first. Empty cells are skipped, so a place in the list does not tell
    // the direction.
    std::vector<Tile*> out;
    out.push_back(const_cast<Tile*>(this));
    for (int d = 1; d <= 4; ++d) {
        Tile* t = GemBoxModel::getTile(_col + GemBoxModel::DIRECTIONS[d][0], _row + GemBoxModel::DIRECTIONS[d][1]);
        if (t) out.push_back(t);
    }
    return out;
}

bool Tile::explodable() const { return ready() && visible() && parent() != nullptr; }

// Made on first request, so a tile nobody listens to carries just a null pointer. dispose destroys
// the signal, so the reference must not be kept beyond that.
platform::Signal<Tile*>& Tile::onReady() {
    if (!m_onReady) m_onReady = std::make_unique<platform::Signal<Tile*>>();
    return *m_onReady;
}

platform::Signal<Tile*>& Tile::onExploded() {
    if (!m_onExploded) m_onExploded = std::make_unique<platform::Signal<Tile*>>();
    return *m_onExploded;
}

}  // namespace qrx
