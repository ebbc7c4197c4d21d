/*
 * Puts guide arrows on the board as one step of a guide. createFromXml reads the arrow's look,
 * target and offsets; enter later asks calcPosition for stage points, has makeArrow build an arrow
 * for each and gives them to the guide. The target name chooses how points are found, and an
 * unknown target or nothing to point at yields no arrows. The phone class changes just the
 * building, with its own URL and size.
 */
#include "Game/Guide/Actions/GADisplayArrow.h"

#include <algorithm>
#include <cctype>

#include "Engine/Managers/AssetUrlManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Core/BoardClip.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/FTUEUtil.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/UrlTransform.h"

namespace qrx {

namespace {
std::string text(pugi::xml_node n, const char* name) { return n.attribute(name).as_string(); }
std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a signed char can hold.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// A tile's top-left corner in stage coordinates.
platform::Point tilePoint(const Tile& t) {
    const double T = GameBoard::TileSize;
    // Taken from the cell and not the node's position, so a falling tile is pointed at where it
    // will land.
    double x = t.col() * T, y = t.row() * T;
    if (t.parent()) t.parent()->localToGlobal(x, y, x, y);
    return {x, y};
}
}  // namespace

bool GADisplayArrow::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "arrow");
    if (list.empty()) return false;
    // Further arrow elements in the same action are ignored.
    auto a = list[0];
    m_arrowWidth = a.attribute("width").as_double();
    m_arrowHeight = a.attribute("height").as_double();
    const std::string name = text(a, "name");
    if (Global::testMode)
        m_arrowURL = Global::assetPrefix + name;
    else if (auto* urls = engine::AssetUrlManager::current())
        m_arrowURL = urls->lookUpUrl(name);
    else
        m_arrowURL = name;
    auto num = [&a](const char* n, double& into) {
        // A missing or empty attribute leaves the member's default alone; as_double by itself
        // would turn it into 0.
        if (!std::string(a.attribute(n).as_string()).empty()) into = a.attribute(n).as_double();
    };
    num("offsetX", m_offsetX);
    num("offsetY", m_offsetY);
    num("x", m_x);
    num("y", m_y);
    num("life", m_life);
    if (!text(a, "tileType").empty()) m_specificType = text(a, "tileType");
    if (!text(a, "target").empty()) m_target = text(a, "target");
    if (!text(a, "area").empty()) m_area = text(a, "area");
    const std::string dir = lower(text(a, "direction"));
    // Any other non-empty word means left, while an empty one keeps the default.
    if (!dir.empty())
        m_direction = dir == "up"      ? GuideArrow::ARROW_UP
                      : dir == "down"  ? GuideArrow::ARROW_DOWN
                      : dir == "right" ? GuideArrow::ARROW_RIGHT
                                       : GuideArrow::ARROW_LEFT;
    m_aboveHud = lower(text(a, "aboveHud")) == "true";
    return true;
}

std::shared_ptr<GuideArrow> GADisplayArrow::makeArrow(const platform::Point& at) const {
    return GuideArrow::make(m_arrowURL, at.x, at.y, m_arrowWidth, m_arrowHeight, m_direction, true, m_aboveHud, m_life);
}

std::shared_ptr<GuideArrow> GADisplayArrow_iOS_iPhone::makeArrow(const platform::Point& at) const {
    const std::string url = Global::urlTransform ? Global::urlTransform->transFormUrl(m_arrowURL) : m_arrowURL;
    // Size grows as the display scale shrinks: with Offset_Ratio 1, a scaleXY of 0.5 doubles it. A
    // scale of 0 counts as 1 to avoid dividing by zero.
    const double f = Defines::Offset_Ratio / (Defines::scaleXY != 0 ? Defines::scaleXY : 1);
    return GuideArrow::make(url, at.x, at.y, m_arrowWidth * f, m_arrowHeight * f, m_direction, true, m_aboveHud,
                            m_life);
}

std::vector<platform::Point> GADisplayArrow::calcPosition() const {
    std::vector<platform::Point> out;
    const double T = GameBoard::TileSize;
    if (m_target == HINTED_GEMS) {
        const auto& clips = GemBoxModel::hintClipArray;
        if (clips.empty()) return out;
        // A start far below any board coordinate, so the first clip replaces it.
        double maxX = -1e300;
        for (const auto& c : clips)
            if (c) maxX = std::max(maxX, c->x());
        double sx = 0, sy = 0;
        int n = 0;
        const BoardNode* layer = nullptr;
        // Exact comparison works here because maxX was copied from one of these same values.
        for (const auto& c : clips)
            if (c && c->x() == maxX) {
                sx += c->x();
                sy += c->y();
                ++n;
                if (!layer) layer = c->parent();
            }
        // Reached when the array holds nothing but null entries; it also prevents a division by
        // zero.
        if (n == 0) return out;
        // One tile right of the rightmost clips' mean and half a tile up. With T 40 and clips at
        // (80,40), (120,40) and (120,80), the last two count: mean (120,60), point (160,40).
        double x = sx / n + T, y = sy / n - T / 2;
        if (layer) layer->localToGlobal(x, y, x, y);
        out.push_back({x + m_offsetX, y + m_offsetY});
    } else if (m_target == TIMER_BAR) {
        auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get());
        if (!hud || !hud->timeBar()) return out;
        const auto& bar = hud->timeBar();
        out.push_back({bar->x() + bar->width() + m_offsetX, bar->y() + m_offsetY});
    } else if (m_target == NORMAL) {
        out.push_back({m_x + m_offsetX, m_y + m_offsetY});
    } else if (m_target == DIRT_TO_BE_EXPLODED) {
        std::vector<std::shared_ptr<Tile>> hinted;
        // isGem reads the class tag fixed at construction, which is what makes the static_cast
        // valid.
        for (const auto& t : GemBoxModel::tiles())
            if (t && !t->isDirt() && t->isGem() && static_cast<const Gem&>(*t).inHint()) hinted.push_back(t);
        for (const auto& d : GemBoxModel::findDirtNeighbors(hinted, false))
            if (d) out.push_back(tilePoint(*d));
    } else if (m_target == DIRT_ABOVE_LINE) {
        for (const auto& d : FTUEUtil::getDirtsAbove())
            if (d) out.push_back(tilePoint(*d));
    } else if (m_target == SPECIFIC_TYPE) {
        int maxRow = GameBoard::GridRows;
        if (m_area == DIRT_ABOVE_LINE) maxRow = GameBoard::GridRows - GameConfig::DirtRowsCount / 2;
        for (const auto& t : GemBoxModel::tiles())
            if (t && t->type() == m_specificType && t->row() <= maxRow) {
                const auto p = tilePoint(*t);
                out.push_back({p.x + m_offsetX, p.y + m_offsetY});
                // The first match in grid order is enough, so this target gives at most one arrow.
                break;
            }
    }
    return out;
}

void GADisplayArrow::enter() {
    // removeState may drop the last owner, so the action holds itself until enter returns.
    auto keep = shared_from_this();
    for (const auto& p : calcPosition())
        if (m_guide) m_guide->trackArrow(makeArrow(p));
    removeState();
}

}  // namespace qrx
