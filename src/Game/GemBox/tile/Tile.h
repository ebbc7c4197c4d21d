#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "Game/Core/kalith_internal.h"
#include "Game/GemBox/tile/MoveSpec.h"
#include "Game/GemBox/tile/TileState.h"
#include "platform/signals/Signal.h"

namespace qrx {

class Gem;

/// Base of every board tile: kind, cell, health and flags, life state,
/// animated cover, moves and damage. Tiles are pooled, so giving a tile a
/// kind re-initialises everything it shows and counts.
class Tile : public BoardNode {
public:
    using Ptr = std::shared_ptr<Tile>;
    using Completion = std::function<void(Tile&)>;

    ~Tile() override;

    // kalith_internal: raw fields read by the board model and the min-match check.
    int _col = 0;
    int _row = 0;
    std::string _type;
    bool _isCommonGem = false;

    /// Plain-colour and friend gems cannot hurt a strong tile.
    bool strong = false;
    /// An unmovable tile never falls and holds up the tiles above it.
    bool movable = true;
    TileState state = TileState::NONE;
    std::optional<MoveSpec> moveSpec;
    /// Visit stamp of the model's group search.
    int visitedId = 0;
    /// The pool generation in which this tile's return to the pool is
    /// pending (TilePool); any other value: none is.
    int poolReturnGeneration = -1;
    /// The pool generation whose pool holds this tile (TilePool); any other
    /// value: it is in no pool (every clearing of the pools starts a new one).
    int pooledGeneration = -1;
    static constexpr size_t NOT_FALLING = SIZE_MAX;
    /// This tile's place in `GemBoxModel::movingTiles`, or NOT_FALLING
    /// (written by the model's mover calls alone).
    size_t moverSlot = NOT_FALLING;

    int col() const { return _col; }
    int row() const { return _row; }
    const std::string& type() const { return _type; }
    /// Sets the kind: `init`, then the kind hook (cover swap and the like).
    void setType(const std::string& kind);
    bool isCommonGem() const { return _isCommonGem; }
    bool isGemColorPowerUps() const { return _isCommonGem; }
    /// The plain colour's place in TileType::COMMON_GEMS, or -1.
    int colourIndex() const { return m_colour; }
    /// Asked on every hot path of the board: a field set by the class, not a virtual call.
    bool isGem() const { return m_class == TileClass::Gem; }
    bool isDirt() const { return m_class == TileClass::Dirt; }

    int health() const { return _health; }
    int maxHealth() const { return _maxHealth; }
    /// Sets full and current hit points, then the health hook.
    void setMaxHealth(int hp);
    const std::string& data() const { return _data; }
    /// A different value calls the data hook.
    void setData(const std::string& d);

    /// Prepares the tile for (re)use; run by every change of kind.
    virtual void init();
    /// A hit; never removes the tile (the caller recycles it at 0 health).
    void damage(int amount, const Gem* source);
    /// Moves to a cell: the grid shows the target at once; the mover carries it.
    virtual void moveTo(int col, int row, bool immediately = false, int delay = 0, Completion completion = {},
                        bool isChanged = true);
    /// Landing: the mover calls it on arrival.
    void land() { onMoveOver(moveSpec ? moveSpec->isChanged : true); }
    virtual void recycle();
    virtual void dispose();
    /// Disposing a tile's display node disposes the tile.
    void disposeNode() override { dispose(); }

    /// The tile and its existing orthogonal neighbours: self, up, down, left, right.
    std::vector<Tile*> getNeighbours() const;
    bool ready() const { return state == TileState::READY; }
    virtual bool explodable() const;
    bool disposed() const { return state == TileState::DISPOSED; }

    /// Dispatched with the tile whenever a move ends.
    platform::Signal<Tile*>& onReady();
    /// Dispatched when the tile is recycled with no health left.
    platform::Signal<Tile*>& onExploded();
    bool hasOnReady() const { return m_onReady != nullptr; }

    bool moveOverSound() const { return m_moveOverSound; }
    void setMoveOverSound(bool v) { m_moveOverSound = v; }
    const std::shared_ptr<BoardClip>& cover() const { return m_cover; }
    const std::shared_ptr<BoardClip>& background() const { return m_background; }

    /// Fills the process-wide cover pool with the plain colours' covers.
    static void initCoverPool();
    /// Idle covers pooled for a kind (tests, benchmarks).
    static size_t pooledCovers(const std::string& kind);
    /// Makes a tile of class T with a kind (the first tile fills the cover pool).
    template <class T>
    static std::shared_ptr<T> create(const std::string& kind) {
        initCoverPool();
        auto t = std::make_shared<T>();
        t->setType(kind);
        return t;
    }

protected:
    enum class TileClass : unsigned char { Other, Gem, Dirt };
    Tile() = default;
    explicit Tile(TileClass cls) : m_class(cls) {}
    virtual void onTypeChanged();
    virtual void onHealthChanged() {}
    virtual void onDamage() {}
    virtual void onDataChange() {}
    /// `stageX`, `stageY`: the tile's centre on the stage.
    virtual void playDamageEffect(const Gem* source, double stageX, double stageY);
    virtual void doExplode();
    virtual void onMoveOver(bool isChanged);
    virtual void doDispose() {}
    /// Takes the tile off the model's list of moving tiles.
    void leaveMovers();
    /// A pooled cover clip for a kind, or a new one (one board draw for the
    /// texture variant); `colour` is the kind's `TileType::commonGemIndex`.
    std::shared_ptr<BoardClip> buildCover(const std::string& kind, int colour);
    void setHealthRaw(int h) { _health = h; }
    void setDataRaw(const std::string& d) { _data = d; }
    std::shared_ptr<BoardClip> m_background;
    std::string m_coverKind;
    /// `TileType::commonGemIndex` of the kind and of the cover's kind.
    int m_colour = -1;
    int m_coverColour = -1;
    std::shared_ptr<BoardClip> m_cover;

private:
    const TileClass m_class = TileClass::Other;
    int _health = 1;
    int _maxHealth = 1;
    std::string _data;
    bool m_moveOverSound = false;
    Completion m_completion;
    std::unique_ptr<platform::Signal<Tile*>> m_onReady;
    std::unique_ptr<platform::Signal<Tile*>> m_onExploded;
    friend class Gem;
};

}  // namespace qrx
