/*
 * Runs a guide step that waits out a delay, looks for gems to tap in a configured area, and then
 * ends. update drives it: search asks FTUEUtil for hints and, in three of the areas, recolours
 * gems when the first try finds none. showSpotlight then cuts holes around the hint clips and
 * around m_target, which search sets, so it has to run after a successful search. The phone class
 * swaps the bounds, the scale and the HUD hole, and counts its retries in a static shared by its
 * instances.
 */
#include "Game/Guide/Actions/GADisplayClickHint.h"

#include "Engine/Managers/ErrorManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Core/BoardClip.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/GuideMask.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/gpu/GpuLayer.h"

namespace qrx {

namespace {
// The count outlives any single step, so retries used before a process reset would shorten the
// next run's allowance.
const platform::ProcessResetHook s_reset{[] { GADisplayClickHint_iOS_iPhone::failCount = 0; }};

bool inAll(const std::string& type) {
    const auto& all = TileType::ALL();
    return std::find(all.begin(), all.end(), type) != all.end();
}

// Works from the grid cell, not the tile's own position: column 2 gives 2.5 T, the middle of that
// cell. A tile without a parent keeps these board coordinates unconverted.
platform::Point centreOf(const Tile& t) {
    const double T = GameBoard::TileSize;
    double x = t.col() * T + T / 2, y = t.row() * T + T / 2;
    if (t.parent()) t.parent()->localToGlobal(x, y, x, y);
    return {x, y};
}
}  // namespace

bool GADisplayClickHint::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "hint");
    if (list.empty()) return false;
    auto h = list[0];
    m_area = h.attribute("area").as_string();
    m_gemType = h.attribute("gemType").as_string();
    m_displaySpotlight = std::string(h.attribute("displaySpotlight").as_string()) == "true";
    // An absent or empty delay keeps the default 0, which makes the first update search at once.
    if (!std::string(h.attribute("delay").as_string()).empty()) {
        m_delay = h.attribute("delay").as_double();
        m_currentDelay = m_delay;
    }
    // Recolouring gives the type to gems: a dirt kind would turn them into dirt.
    if (m_area == AREA_SPECIFIC_GEMS && inAll(m_gemType) && !FTUEUtil::isPaintableType(m_gemType))
        engine::ErrorManager::addError("Tutorial DisplayClickHint cannot paint gems as " + m_gemType);
    return true;
}

GADisplayClickHint::Bounds GADisplayClickHint::belowHalfArea() const { return {0, GameBoard::GridCols - 1, 3, 7}; }

// Gives a centre and a full size, not a corner: this hole spans x 516 to 751 and y 163 to 227.
void GADisplayClickHint::hudHole(platform::Point& centre, platform::Point& size) const {
    centre = {633.5, 195};
    size = {235, 64};
}

bool GADisplayClickHint::search() {
    // Cleared first, so a retry that finds nothing cannot leave the previous target for the
    // spotlight.
    m_target.reset();
    const int cols = GameBoard::GridCols, rows = GameBoard::GridRows;
    auto area = [](const Bounds& b) { return FTUEUtil::hintClicks(b.left, b.right, b.top, b.bottom); };
    auto whole = [&] { return FTUEUtil::hintClicks(0, cols - 1, 0, rows - 1); };
    // The whole board is searched only when the area itself yields nothing; no gem is recoloured
    // for these three areas.
    if (m_area == AREA_CENTER) return area(centerArea()) || whole();
    if (m_area == AREA_LEFTTOP) return area(leftTopArea()) || whole();
    if (m_area == AREA_BELOW_HALF) return area(belowHalfArea()) || whole();
    if (m_area == AREA_ABOVE_DIRT) {
        auto toTiles = [](const std::vector<std::shared_ptr<Dirt>>& d) { return FTUEUtil::Tiles(d.begin(), d.end()); };
        if (FTUEUtil::hintClicksAroundTiles(toTiles(FTUEUtil::getDirtsAbove()), 0, 0, 0, 0, true)) return true;
        // One list serves both the recolouring and the second search, so the search looks around
        // the same dirts whose gems were changed.
        auto dirts = FTUEUtil::getDirtsAbove();
        FTUEUtil::changeGemsToSameColorOnDirts(1, dirts);
        return FTUEUtil::hintClicksAroundTiles(toTiles(dirts), 0, 0, 0, 0, true);
    }
    if (m_area == AREA_SPECIFIC_GEMS) {
        auto find = [&] { return FTUEUtil::hintClicks(0, cols - 1, 3, rows - 1, false, true, m_gemType, true); };
        if (find()) return true;
        // An unknown or unpaintable type ends here as a failed search, before any gem on the board
        // is changed.
        if (!inAll(m_gemType) || !FTUEUtil::isPaintableType(m_gemType)) return false;
        FTUEUtil::changeGemsToSameColorInArea(m_gemType, 0, cols, 3, recolourBottom());
        return find();
    }
    if (m_area == AREA_ABOVE_KALITH_GEM) {
        m_target = FTUEUtil::hintClicksAroundTile(0, cols - 1, 0, rows - 1, true, m_gemType);
        if (m_target) return true;
        for (const auto& d : FTUEUtil::getDirtsAbove())
            if (d && d->hiddenType() == TileType::DirtKalithGem) {
                // Only the first dirt hiding this type is used: the break leaves the gems at other
                // dirts alone, even if the second search fails too.
                FTUEUtil::changeGemsToSameColorOnDirts(1, {d});
                m_target = FTUEUtil::hintClicksAroundTile(0, cols - 1, 0, rows - 1, true, m_gemType);
                break;
            }
        return m_target != nullptr;
    }
    // Another name searches nothing and is no failure.
    return true;
}

void GADisplayClickHint::showSpotlight() {
    if (!m_guide) return;
    const double s = scale(), side = GameBoard::TileSize * s;
    std::vector<platform::Point> centers, sizes, squares;
    auto tileHole = [&](const Tile& t) {
        const auto c = centreOf(t);
        centers.push_back(c);
        sizes.push_back({side, side});
        // centers holds the middle of a tile and squares its top left corner, because the mask and
        // the board's tap limit take different points.
        squares.push_back({c.x - side / 2, c.y - side / 2});
    };
    if (m_area == AREA_ABOVE_DIRT)
        for (const auto& d : FTUEUtil::getDirtsAbove())
            if (d) tileHole(*d);
    if (m_area == AREA_ABOVE_KALITH_GEM && m_target) tileHole(*m_target);
    const double T = GameBoard::TileSize;
    for (const auto& clip : GemBoxModel::hintClipArray) {
        if (!clip) continue;
        // Clip positions are unscaled corners, so half a tile is added before scaling. With T = 40
        // and s = 2, a clip at x 80 gets its centre at 200 and its corner at 160.
        centers.push_back({(clip->x() + T / 2) * s, (clip->y() + T / 2) * s});
        sizes.push_back({side, side});
        squares.push_back({clip->x() * s, clip->y() * s});
    }
    // This hole only lights the HUD: it adds no entry to squares, so it opens no board position
    // for taps.
    if (m_area == AREA_SPECIFIC_GEMS && (m_gemType == TileType::CROSS_NOVA || m_gemType == TileType::PURPLE)) {
        platform::Point c, z;
        hudHole(c, z);
        centers.push_back(c);
        sizes.push_back(z);
    }
    auto* overlay = Global::gameGpuLayer ? Global::gameGpuLayer->nativeOverlay().get() : nullptr;
    // Read before the call, since afterwards an older mask could not be told from the one just
    // asked for.
    const bool refused = m_guide->mask() != nullptr;
    m_guide->displaySpotLight(overlay, centers, sizes, GuideConstants::MASK_STYLE_RECTANGLE, GuideConstants::MASK_GAME,
                              0.7);
    // Squares only beside a spotlight that shows: without one the board
    // would refuse taps the player cannot see why.
    if (refused || !m_guide->mask() || !m_guide->mask()->shown()) return;
    for (const auto& p : squares) GemBoxModel::restrictPos.push_back({p.x, p.y});
}

void GADisplayClickHint::update(double seconds) {
    // The tick that brings the countdown to zero still returns, so the search runs one update
    // later.
    if (m_currentDelay > 0) {
        m_currentDelay -= seconds;
        return;
    }
    // Reloaded before searching, so that a retry waits the full delay again.
    m_currentDelay = m_delay;
    // removeState may drop the last owner of this step, and ended() still runs after it.
    auto keep = shared_from_this();
    const bool found = search();
    // When no retry is left, the step ends without a spotlight, so a board with nothing to hint
    // cannot hold the sequence.
    if (!found && retry()) return;
    if (m_displaySpotlight && found) showSpotlight();
    removeState();
    ended();
}

GADisplayClickHint::Bounds GADisplayClickHint_iOS_iPhone::centerArea() const {
    // On 10 columns and 12 rows this gives 3 to 8 and 2 to 7, the same as the base.
    return {3, GameBoard::GridCols - 2, 2, GameBoard::GridRows - 5};
}
GADisplayClickHint::Bounds GADisplayClickHint_iOS_iPhone::leftTopArea() const {
    return {3, GameBoard::GridCols - 2, 0, GameBoard::GridRows - 6};
}
GADisplayClickHint::Bounds GADisplayClickHint_iOS_iPhone::belowHalfArea() const {
    return {0, GameBoard::GridCols - 1, 2, GameBoard::GridRows - 4};
}
int GADisplayClickHint_iOS_iPhone::recolourBottom() const { return GameBoard::GridRows - GameConfig::DirtRowsCount; }
double GADisplayClickHint_iOS_iPhone::scale() const { return Defines::scaleXY; }
void GADisplayClickHint_iOS_iPhone::hudHole(platform::Point& centre, platform::Point& size) const {
    const double f = Defines::Offset_Ratio * Defines::scaleXY;
    centre = {53 * f, 12 * f};
    size = {105 * f, 25 * f};
}
bool GADisplayClickHint_iOS_iPhone::retry() {
    // Three failures are retried and the fourth returns false, which lets the step end; ended()
    // then zeroes the count for the next step.
    if (failCount >= 3) return false;
    ++failCount;
    return true;
}

}  // namespace qrx
