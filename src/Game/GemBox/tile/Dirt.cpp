/*
 * Builds dirt tiles from XML records and keeps their look in step with hit points, depth and
 * neighbours. fromXML takes a pooled tile, fills it from the record and settles what it hides,
 * drawing a treasure by weight from one of the round's recipes. Once on the grid, a tile that
 * changes cell or visibility redraws its own lids or has its neighbours redraw theirs, since a lid
 * shows only on a side without visible dirt. When the tile explodes, a hidden gem takes over its
 * cell, parent and data.
 */
#include "Game/GemBox/tile/Dirt.h"

#include <sstream>
#include <string_view>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "config/GameConfig.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

const std::array<std::string, 4>& Dirt::EDGE_ASSETS() {
    static const std::array<std::string, 4> a{"stone_lid_N_00", "stone_lid_S_00", "stone_lid_W_00", "stone_lid_E_00"};
    return a;
}

// The offsets are shared by all dirt and can be written through the returned reference; the hook
// puts them back to the -5, -5 defaults on a process reset.
std::array<Dirt::Offset, 4>& Dirt::EDGE_OFFSETS() {
    static std::array<Offset, 4> a{};
    static const platform::ProcessResetHook resetHook([] { EDGE_OFFSETS() = std::array<Offset, 4>{}; });
    return a;
}

Dirt::~Dirt() = default;

namespace {
/// The attributes of a dirt record, found in one pass over them (a lookup by
/// name would pass over them for each); the first of a name counts, as a
/// lookup finds it.
struct DirtAttributes {
    pugi::xml_attribute type, hiddenType, guide, guideSeenFlag, hp, hiddenTexture, strong, movable, data;
    explicit DirtAttributes(pugi::xml_node record) {
        for (pugi::xml_attribute a : record.attributes()) {
            // Unknown attribute names get a null slot and are skipped.
            pugi::xml_attribute* slot = slotFor(a.name());
            if (slot && !*slot) *slot = a;
        }
    }
    pugi::xml_attribute* slotFor(std::string_view name) {
        if (name == "type") return &type;
        if (name == "hiddenType") return &hiddenType;
        if (name == "guide") return &guide;
        if (name == "guideSeenFlag") return &guideSeenFlag;
        if (name == "hp") return &hp;
        if (name == "hiddenTexture") return &hiddenTexture;
        if (name == "strong") return &strong;
        if (name == "movable") return &movable;
        if (name == "data") return &data;
        return nullptr;
    }
};
}  // namespace

// Missing attributes have defaults: no type means normal dirt and no hp means 1. The kind must
// name a dirt type, because the fetched tile is cast without a check.
Dirt::Ptr Dirt::fromXML(pugi::xml_node record, const std::vector<std::string>& recipes) {
    const DirtAttributes at(record);
    const std::string kind = at.type ? at.type.as_string() : TileType::DirtNormal;
    const std::string hiddenType = at.hiddenType.as_string();
    const std::string guide = at.guide.as_string();
    const std::string guideSeenFlag = at.guideSeenFlag.as_string();
    const int hp = at.hp ? at.hp.as_int() : 1;
    const std::string hiddenTexture = at.hiddenTexture.as_string();

    auto dirt = std::static_pointer_cast<Dirt>(TilePool::fetch(kind, false));
    dirt->m_xmlInfo = record;
    // These three are written only when the record has them; otherwise the tile keeps what the
    // pool gave it.
    if (at.strong) dirt->strong = std::string_view(at.strong.as_string()) == "true";
    if (at.movable) dirt->movable = std::string_view(at.movable.as_string()) == "true";
    if (at.data) dirt->setData(at.data.as_string());

    if (hiddenType != TileType::DirtTreasure) {
        dirt->setHiddenItem(hiddenType, hiddenTexture);
    } else {
        // The three vectors run in parallel: one index gives the weight, the treasure record and
        // the item name, so they must be filled together.
        std::vector<double> weights;
        std::vector<pugi::xml_node> treasures;
        std::vector<std::string> itemNames;
        if (!recipes.empty()) {
            const std::string& recipe =
                recipes[static_cast<size_t>(BoardRandom::RandRangeInt(0, static_cast<int>(recipes.size())))];
            pugi::xml_node rec = GameConfig::getRecipeInfoByName(recipe);
            // Only items the chosen recipe consumes can be hidden. Each adds at most one weight,
            // from its first roll matching both the recipe and user type u1. With rolls of 30 and
            // 10 percent, the first item is drawn three times as often as the second, as weights
            // need not sum to 100.
            for (auto item : rec.child("consume").children("item")) {
                const std::string name = item.attribute("name").as_string();
                pugi::xml_node treasure = GameConfig::getTreasureInfoByName(name);
                if (!treasure) continue;
                for (auto roll : treasure.child("rollTable").children("roll")) {
                    if (recipe == roll.attribute("recipe").as_string() &&
                        std::string(roll.attribute("userType").as_string()) == "u1") {
                        weights.push_back(roll.attribute("percent").as_double());
                        treasures.push_back(treasure);
                        itemNames.push_back(name);
                        break;
                    }
                }
            }
        }
        int pick = weights.empty() ? -1 : BoardRandom::randomIndexWeighed(weights);
        if (pick >= 0) {
            dirt->setHiddenItem(TileType::DirtTreasure,
                                treasures[static_cast<size_t>(pick)].attribute("textureSmall").as_string());
            dirt->setData(itemNames[static_cast<size_t>(pick)]);
        } else {
            // Without recipes or a matching roll, pick stays -1 and the tile becomes plain dirt
            // with nothing hidden.
            dirt->setType(TileType::DirtNormal);
        }
    }

    if (!guide.empty()) {
        if (guideSeenFlag.empty()) {
            // A fault of the document, which its reader reports; the round goes on.
            platform::ErrorSink::report("Dirt", "Missing guideSeenFlag setting to the guide: " + guide);
        } else {
            auto& sv = BoardServices::get();
            // The guide starts only if its seen flag is unset and its sequence is not already
            // running, so several tiles with the same guide do not restart it.
            if (!sv.getOption(guideSeenFlag) && !sv.guideIsSequenceActive(guide)) sv.guideNotify(guide);
        }
    }
    dirt->setMaxHealth(hp);
    return dirt;
}

// Clears what the last use left behind, so a reused tile shows no old hidden item. The lid layer
// is kept, and makeLids then finds it and returns at once.
void Dirt::init() {
    Tile::init();
    m_hiddenType.clear();
    m_xmlInfo = pugi::xml_node();
    m_single = false;
    m_dirtDepth = 0;
    if (m_hiddenDisplay) {
        m_hiddenDisplay->removeFromParent();
        m_hiddenDisplay.reset();
    }
}

void Dirt::makeLids() {
    if (m_lidLayer) return;
    // Offsets are copied once, when the lids are built; replacing EDGE_OFFSETS later does not move
    // the lids of this tile.
    m_offsets = EDGE_OFFSETS();
    m_lidLayer = std::make_shared<BoardNode>("lids");
    // West, east, south, north: the north lid lies on top.
    for (int dir : {3, 4, 2, 1}) {
        // Directions count from 1 and the arrays from 0: direction 3 gives edge 2, the west lid.
        const int edge = dir - 1;
        auto lid = std::make_shared<BoardClip>(EDGE_ASSETS()[static_cast<size_t>(edge)], 1, "lid");
        lid->setPosition(m_offsets[static_cast<size_t>(edge)].x, m_offsets[static_cast<size_t>(edge)].y);
        lid->setSmoothing(false);
        // Lids start hidden; updateLids decides which ones show.
        lid->setVisible(false);
        m_lids[static_cast<size_t>(edge)] = lid;
        m_lidLayer->addChild(lid);
    }
    addChild(m_lidLayer);
}

BoardClip* Dirt::lid(int direction) const {
    if (direction < 1 || direction > 4) return nullptr;
    return m_lids[static_cast<size_t>(direction - 1)].get();
}

void Dirt::onTypeChanged() {
    // The lids must exist before the lines below lift them over the cover.
    makeLids();
    Tile::onTypeChanged();
    // The cover's frames stand for hit points here, so it must not run as an animation.
    if (m_cover) m_cover->stop();
    if (m_lidLayer) addChild(m_lidLayer);  // above the cover
    updateHealthView();
}

void Dirt::onHealthChanged() { updateHealthView(); }

// Turns health into a cover frame. Normal dirt has no cover at 1 and shows frame 0 at 2 and frame
// 1 at 3; iron is covered from the start, with frame 0 at 1. Other types keep their cover as it
// is, and at zero health the last look stays.
void Dirt::updateHealthView() {
    if (health() < 1 || !m_cover) return;
    const int h = health();
    if (_type == TileType::DirtNormal) {
        if (h == 1) {
            m_cover->setVisible(false);
        } else {
            m_cover->setVisible(true);
            m_cover->gotoAndStop(h - 2);
        }
    } else if (_type == TileType::DirtIron) {
        m_cover->setVisible(true);
        m_cover->gotoAndStop(h - 1);
    }
}

// Can be called again on the same tile: the existing clip is reused with new art, and an empty
// kind removes it. With several textures one is picked at random; with none the art name is empty.
void Dirt::setHiddenItem(const std::string& kind, const std::string& textures) {
    m_hiddenType = kind;
    if (kind.empty()) {
        if (m_hiddenDisplay) {
            m_hiddenDisplay->removeFromParent();
            m_hiddenDisplay.reset();
        }
        return;
    }
    auto names = platform::splitList(textures);
    std::string art = names.empty() ? std::string() : names[BoardRandom::runtimeIndex(names.size())];
    if (!m_hiddenDisplay) m_hiddenDisplay = std::make_shared<BoardClip>(art, 0, "hidden");
    m_hiddenDisplay->setArt(art);
    m_hiddenDisplay->setScale(1);
    m_hiddenDisplay->setPosition(GemBoxModel::TILE_SIZE / 2.0, GemBoxModel::TILE_SIZE / 2.0);
    const bool animates = kind == TileType::DirtKalithGem;
    // Only the kalith gem's picture runs on the clock; any other kind stays still.
    m_hiddenDisplay->onClock = animates;
    m_hiddenDisplay->playing = animates;
    addChild(m_hiddenDisplay);  // top child: the player sees what the dirt hides
}

// A side counts as open when its neighbour is missing, is not dirt, is invisible or has no parent.
// With all four open the lid layer is hidden and the single background takes over. The background
// is redrawn only when that state flips, so closing one side of a lone tile brings back both rock
// and lids.
void Dirt::updateLids() {
    if (!m_lidLayer) return;
    int open = 0;
    for (int dir = 1; dir <= 4; ++dir) {
        Tile* n = GemBoxModel::getTile(_col + GemBoxModel::DIRECTIONS[dir][0], _row + GemBoxModel::DIRECTIONS[dir][1]);
        const bool show = !n || !n->isDirt() || !n->visible() || !n->parent();
        m_lids[static_cast<size_t>(dir - 1)]->setVisible(show);
        if (show) ++open;
    }
    const bool single = open == 4;
    m_lidLayer->setVisible(!single);
    if (single != m_single) {
        m_single = single;
        updateBackground();
    }
}

void Dirt::updateBackground() {
    if (!m_background) {
        m_background = std::make_shared<BoardClip>("", 1, "background");
        addChildAt(m_background, 0);
    }
    const int ts = GemBoxModel::TILE_SIZE;
    if (m_single) {
        m_background->setArt("single_dirt");
        m_background->clearRect();
    } else {
        // Depths 0 to 4 use the top texture and deeper ones the repeating one, both cut in a cycle
        // of five rows. Depth 7 takes the repeating texture at row 7 % 5 = 2, and the column sets
        // the x offset, so adjoining tiles continue the same picture.
        m_background->setArt(GameConfig::getTextureName(m_dirtDepth * ts < 5 * ts ? "TileRockTop" : "TileRockRepeat"));
        m_background->setRect(_col * ts, (m_dirtDepth * ts) % (5 * ts), ts, ts);
    }
    // Puts the background back at the bottom if another child has slipped under it.
    if (getChildIndex(m_background.get()) != 0) addChildAt(m_background, 0);
}

void Dirt::refreshNeighbourLids() {
    // Through the grid's plain pointers: a lid update makes or drops no tile.
    for (int dir = 1; dir <= 4; ++dir) {
        Tile* n = GemBoxModel::getTile(_col + GemBoxModel::DIRECTIONS[dir][0], _row + GemBoxModel::DIRECTIONS[dir][1]);
        // The cast relies on isDirt, which is checked first; dirt that cannot explode is left out
        // of the update.
        if (n && n->isDirt() && n->explodable()) static_cast<Dirt*>(n)->updateLids();
    }
}

void Dirt::setVisible(bool v) {
    if (v == visible()) return;
    Tile::setVisible(v);
    // Neighbours treat invisible dirt as an open side, so their lids must follow. A tile the grid
    // does not hold at this cell has no say in them.
    if (GemBoxModel::getTile(_col, _row) == this) refreshNeighbourLids();
}

// The rock cut and the lids both depend on the cell, so a move that changes nothing skips them.
// The neighbours come last, after this tile has settled its own look.
void Dirt::onMoveOver(bool isChanged) {
    Tile::onMoveOver(isChanged);
    if (!isChanged) return;
    updateBackground();
    updateLids();
    refreshNeighbourLids();
}

void Dirt::onDamage() { BoardServices::get().playSound("SFX_DIRT_HP_LOSS"); }

void Dirt::playDamageEffect(const Gem* source, double sx, double sy) {
    auto& sv = BoardServices::get();
    if (_type == TileType::DirtLavaStone) {
        // Lava stone shows its effect only when destroyed, under a prefixed name in rush mode;
        // other dirt shows one on every hit.
        if (health() <= 0) sv.typeEffect(GemBoxState::inRushMode ? "RushMode" + _type : _type, sx, sy);
    } else {
        sv.dirtExplodeEffect(*this, _type);
    }
    Tile::playDamageEffect(source, sx, sy);
}

void Dirt::doExplode() {
    Tile::doExplode();
    if (!TileType::isHiddenGem(m_hiddenType)) return;
    // Each kind isHiddenGem accepts must be a gem type, since the cast is unchecked.
    auto gem = std::static_pointer_cast<Gem>(TilePool::fetch(m_hiddenType, true));
    gem->setData(data());
    if (!gem->parent() && parent()) parent()->addChild(gem);
    // The gem is set in place at once, without a fall.
    gem->moveTo(_col, _row, true);
    GemBoxModel::addPowerUpSpawn(gem->type());
    // Dispatched last, so listeners find the gem already placed and counted.
    if (GemBox* box = GemBoxModel::gemBox()) box->onPowerupSpaw.dispatch(gem);
}

void Dirt::recycle() {
    if (state == TileState::REGENERATING) return;
    Tile::recycle();
    // The picture only leaves the clock here; the clip itself stays until init or disposal.
    if (m_hiddenDisplay) m_hiddenDisplay->onClock = false;
}

void Dirt::doDispose() {
    m_hiddenDisplay.reset();
    m_lidLayer.reset();
    // The layer and this array both hold the lids, so both must let go.
    m_lids = {};
}

}  // namespace qrx
