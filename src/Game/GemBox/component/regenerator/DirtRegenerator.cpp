/*
 * Plans the dirt depth by depth and lays it on the board. roundStart settles the round's random
 * choices, then lays the starting rows; later each drill start lays further rows below the board.
 * The names are kept in GemBoxModel::generatedDirtNamesByDepth, where depth d sits at index d - 1,
 * and layRows turns them into tiles through namesForDepth and createDirt. While super kaliths are
 * still to be placed, planning runs ahead of the drill so that windowStep can write them into rows
 * not yet laid. generateFriendsInDirt works apart from this, on dirt already on the board.
 */
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"

#include <algorithm>
#include <cstdlib>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "config/GameConfig.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
// Configuration faults are caught when the document is read; here they are
// reported and the round goes on with empty cells.
void fault(const std::string& message) { platform::ErrorSink::report("DirtRegenerator", message); }
}  // namespace

void DirtRegenerator::doActive() {
    roundStart();
    if (GemBox* box = gemBox())
        m_drillConn = box->onDrilldownStart.add([this] {
            // The new rows go just under the board: with 9 rows and 2 to drill, rows 9 and 10.
            const int rows = GemBoxModel::ROWS;
            const int n = GemBoxModel::rowsToDrill();
            if (n > 0) layRows(rows, rows + n - 1);
        });
}

void DirtRegenerator::doDeactive() { m_drillConn.disconnect(); }

std::vector<std::string> DirtRegenerator::getAppFriendsIds() { return BoardServices::get().appFriendsIds(); }

// The id leaves candidates whether or not a record exists, so the loop in roundStart shrinks the
// list on each pass.
void DirtRegenerator::selectFriendInDirt(const std::string& id, std::vector<std::string>& candidates, size_t index) {
    auto& sv = BoardServices::get();
    if (sv.hasFriendRecord(id)) {
        GemBoxModel::friendUidsWillHelp.push_back(id);
        sv.loadUserPicture(id);
    }
    if (index < candidates.size()) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
}

// The order matters: generateDirtNamesToDepth reads m_superLeft, and createDirt, reached through
// layRows, needs m_recipes and the waiting friend ids.
void DirtRegenerator::roundStart() {
    auto& sv = BoardServices::get();
    m_superKalithCount = 0;
    if (GameConfig::hasDifficultyPointInDirtRule()) {
        if (auto table = GameConfig::getRollTableByName("roll_super_kalith")) {
            const int v = std::atoi(GemBoxModel::getRandomNameFromRollTable(table).c_str());
            if (v > 0) m_superKalithCount = v;
        }
    }
    m_superLeft = m_superKalithCount;
    if (!GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT) {
        auto candidates = getAppFriendsIds();
        while (static_cast<int>(GemBoxModel::friendUidsWillHelp.size()) < GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND &&
               !candidates.empty() && sv.playerLevel() >= GameConfig::FRIEND_DRILL_LEVEL_LIMIT) {
            const size_t before = candidates.size();
            int i = std::clamp(BoardRandom::RandRangeInt(0, static_cast<int>(before)), 0, static_cast<int>(before) - 1);
            selectFriendInDirt(candidates[static_cast<size_t>(i)], candidates, static_cast<size_t>(i));
            if (candidates.size() >= before) candidates.erase(candidates.begin() + i);  // never loop on one
        }
    }
    chooseRecipes();
    generateDirtNamesToDepth(0);
    layRows(GemBoxModel::ROWS - GemBoxModel::DIRT_ROWS, GemBoxModel::ROWS - 1);
}

void DirtRegenerator::chooseRecipes() {
    m_recipes.clear();
    pugi::xml_node table = GameConfig::getRollTableByName("roll_recipes_default");
    if (!table) return;
    int rolls = 0;
    std::vector<std::string> drawable;  // distinct names of positive weight
    for (auto roll : table.children("roll")) {
        ++rolls;
        const std::string name = roll.attribute("name").as_string();
        if (!name.empty() && roll.attribute("percent").as_double() > 0 &&
            std::find(drawable.begin(), drawable.end(), name) == drawable.end())
            drawable.push_back(name);
    }
    // Up to three distinct recipes are wanted, but no more than can be drawn: five rolls with two
    // names of positive weight give 2. Without this bound the loop would use up MAX_RECIPE_DRAWS
    // looking for a third.
    const size_t k = std::min<size_t>({static_cast<size_t>(rolls), 3, drawable.size()});
    for (int draws = 0; m_recipes.size() < k && draws < MAX_RECIPE_DRAWS; ++draws) {
        std::string name = GemBoxModel::getRandomNameFromRollTable(table);
        if (!name.empty() && std::find(m_recipes.begin(), m_recipes.end(), name) == m_recipes.end())
            m_recipes.push_back(name);
    }
}

// Appends rows until depth is reached; 0 or less starts over with an empty plan. While a super
// kalith is left to place, it goes on past the wanted depth, up to MAX_DEPTH + 1 rows. With none
// left, a call with 0 plans nothing and namesForDepth fills the rows on demand.
void DirtRegenerator::generateDirtNamesToDepth(int depth) {
    auto& rows = GemBoxModel::generatedDirtNamesByDepth;
    if (depth <= 0) rows.clear();
    m_pointSeen = m_afterWindow = false;
    m_window.clear();
    while (static_cast<int>(rows.size()) < depth ||
           (m_superLeft > 0 && static_cast<int>(rows.size()) <= GameConfig::MAX_DEPTH))
        generateDepth(static_cast<int>(rows.size()) + 1);
}

// Appends exactly one row for depth d, even when the rule is absent or can't be resolved; the row
// is then all "empty". Skipping it would shift each later depth to a wrong index.
void DirtRegenerator::generateDepth(int d) {
    const int cols = GemBoxModel::COLS;
    std::vector<std::string> names(static_cast<size_t>(cols), "empty");
    std::vector<std::string> codes(static_cast<size_t>(cols), "0");
    pugi::xml_node rule = GameConfig::getDirtGenerateRuleByDepth(d);
    if (!rule) {
        fault("Grid.generateDirtNamesToDepth, rule xml is null in depth:" + std::to_string(d));
    } else {
        auto data = platform::splitFields(rule.attribute("data").as_string(), ",");
        auto raw = platform::splitFields(rule.attribute("names").as_string(), ",");
        try {
            names = GemBoxModel::getDirtFinalNames(data, raw);
            // Short data is padded with empty codes, so tryPlacement can index any column.
            data.resize(static_cast<size_t>(cols));
            codes = data;
        } catch (const std::exception& e) {
            fault(e.what());
        }
    }
    GemBoxModel::generatedDirtNamesByDepth.push_back(names);
    if (m_superLeft > 0) windowStep(d, codes);
}

// Gathers runs of up to four rows without a point (code 2) from the average depth on, and tries
// one super kalith per run. With average 10 and the first point row at 12, rows 13 to 16 fill the
// window, a plain row 17 triggers the attempt without being stored, and row 18 opens the next
// window.
void DirtRegenerator::windowStep(int d, const std::vector<std::string>& codes) {
    const int average = BoardServices::get().averageDepth();
    const bool point = std::find(codes.begin(), codes.end(), "2") != codes.end();
    if (point) {
        m_afterWindow = false;
        if (!m_pointSeen) {
            m_pointSeen = true;
            m_window.clear();
        } else if (!m_window.empty() && m_window.front().depth == average) {
            // A window that began right at the average depth is dropped without an attempt.
            m_window.clear();
        } else {
            tryPlacement();
        }
    } else if (m_window.size() == 4) {
        m_pointSeen = false;
        m_afterWindow = true;
        tryPlacement();
    } else if ((m_pointSeen || m_afterWindow) && d >= average) {
        m_window.push_back(WindowRow{d, codes});
    }
}

// Looks for a 2 by 2 block of cells with code 1 whose upper row has an odd depth, trying the
// possible corners in random order. A window of depths 13 to 16 offers corners in 13 and 15. The
// window is emptied whether or not a block was found, so it yields one at most.
void DirtRegenerator::tryPlacement() {
    if (m_window.empty()) return;
    const int cols = GemBoxModel::COLS;
    const int n = static_cast<int>(m_window.size());
    std::vector<std::pair<int, int>> corners;
    for (int i = 0; i < n; ++i)
        if (m_window[static_cast<size_t>(i)].depth % 2 == 1)
            for (int c = 0; c < cols; ++c) corners.emplace_back(i, c);
    auto shuffled = BoardRandom::shuffleArray(corners);
    auto& rows = GemBoxModel::generatedDirtNamesByDepth;
    while (!shuffled.empty()) {
        auto [i, c] = shuffled.back();
        shuffled.pop_back();
        if (i + 1 >= n || c + 1 >= cols) continue;
        const auto& top = m_window[static_cast<size_t>(i)];
        const auto& bottom = m_window[static_cast<size_t>(i + 1)];
        auto code = [](const WindowRow& w, int col) { return w.codes[static_cast<size_t>(col)]; };
        if (code(top, c) != "1" || code(top, c + 1) != "1" || code(bottom, c) != "1" || code(bottom, c + 1) != "1")
            continue;
        auto& topNames = rows[static_cast<size_t>(top.depth - 1)];
        auto& bottomNames = rows[static_cast<size_t>(bottom.depth - 1)];
        const auto cc = static_cast<size_t>(c);
        if (topNames[cc] == "hidden_friend" || topNames[cc + 1] == "hidden_friend" ||
            bottomNames[cc] == "hidden_friend" || bottomNames[cc + 1] == "hidden_friend")
            continue;
        topNames[cc] = "super_kalith_0";
        topNames[cc + 1] = "super_kalith_1";
        bottomNames[cc] = "super_kalith_2";
        bottomNames[cc + 1] = "super_kalith_3";
        GemBoxModel::depthOfSuperKaliths.push_back(top.depth);
        --m_superLeft;
        break;
    }
    m_window.clear();
}

// Returns the planned row by reference, so a friend hidden in it stays in the plan. The depth must
// be 1 or more. The pending friend depth is set to -1 before the search, so it is used up even
// when no name in the row qualifies.
std::vector<std::string>& DirtRegenerator::namesForDepth(int depth) {
    auto& rows = GemBoxModel::generatedDirtNamesByDepth;
    if (static_cast<int>(rows.size()) < depth) generateDirtNamesToDepth(depth);
    auto& row = rows[static_cast<size_t>(depth - 1)];
    if (GemBoxModel::getNextFriendInDirtDepth() == depth) {
        GemBoxModel::nextFriendInDirtDepth = -1;
        std::vector<std::string> candidates;
        for (auto& name : row) {
            pugi::xml_node info = GameConfig::getTileInfoByName(name);
            // Replacing one quarter would break up a super kalith.
            if (!info || name.find("super_kalith") != std::string::npos) continue;
            if (std::string(info.attribute("type").as_string()) == TileType::DirtScoreMultipler) continue;
            candidates.push_back(name);
        }
        if (!candidates.empty()) {
            const int i = std::clamp(BoardRandom::RandRangeInt(0, static_cast<int>(candidates.size())), 0,
                                     static_cast<int>(candidates.size()) - 1);
            const std::string chosen = candidates[static_cast<size_t>(i)];
            // The search is by name, so with a repeated name the leftmost cell gets the friend:
            // choosing the third of a, b, a changes the first.
            auto it = std::find(row.begin(), row.end(), chosen);
            if (it != row.end()) *it = "hidden_friend";
        }
    }
    return row;
}

std::shared_ptr<Dirt> DirtRegenerator::createDirt(const std::string& name) {
    pugi::xml_node record = GameConfig::getTileInfoByName(name);
    if (!record) {
        fault("set tile type by name failed, can not find tile info by name:" + name);
        return nullptr;
    }
    auto dirt = Dirt::fromXML(record, m_recipes);
    if (dirt->hiddenType() == TileType::FRIEND) {
        // Each friend dirt uses up the first waiting id; when none waits, it becomes normal dirt.
        auto& waiting = GemBoxModel::friendUidsWillHelp;
        if (!waiting.empty()) {
            dirt->setData(waiting.front());
            waiting.erase(waiting.begin());
        } else {
            dirt->setType(TileType::DirtNormal);
        }
    }
    return dirt;
}

// Each row advances drillDepth by one: from 6, two rows get depths 7 and 8. A cell stays empty
// when its name is "empty" or unknown, and a cell already taken keeps its tile.
void DirtRegenerator::layRows(int first, int last) {
    GemBox* box = gemBox();
    int skCol = -1, skRow = -1;
    for (int r = first; r <= last; ++r) {
        const int d = ++GemBoxModel::drillDepth;
        const std::vector<std::string> names = namesForDepth(d);
        for (int c = 0; c < GemBoxModel::COLS && c < static_cast<int>(names.size()); ++c) {
            const std::string& name = names[static_cast<size_t>(c)];
            if (name == "empty") continue;
            if (GemBoxModel::getTile(c, r)) {
                fault("dirt row laid over a taken cell " + std::to_string(c) + "," + std::to_string(r));
                continue;
            }
            auto dirt = createDirt(name);
            if (!dirt) continue;
            dirt->setDirtDepth(d);
            if (dirt->hiddenType() == TileType::FRIEND) GemBoxModel::addFriendsSpawnDepth(d);
            if (box) box->addDirt(dirt);
            dirt->moveTo(c, r, true);
            if (name == "super_kalith_0") {
                skCol = c;
                skRow = r;
            }
        }
    }
    if (skCol < 0) return;
    auto at = [](int c, int r) { return std::dynamic_pointer_cast<Dirt>(GemBoxModel::getTilePtr(c, r)); };
    // The four quarters are joined into one SuperKalith only if all of them are dirt on the board
    // by now.
    auto tl = at(skCol, skRow), tr = at(skCol + 1, skRow), bl = at(skCol, skRow + 1), br = at(skCol + 1, skRow + 1);
    if (tl && tr && bl && br) std::make_shared<SuperKalith>()->addToDirts(tl, tr, bl, br);
}

// Reveals the first hidden friend found, provided the friend's icon is still on the bar. The id
// and position are read before the explosion, which is passed the dirt's full health; the icon is
// removed last.
void DirtRegenerator::generateFriendsInDirt() {
    std::shared_ptr<Dirt> dirt;
    for (auto& t : GemBoxModel::_tiles)
        if (t && t->isDirt() && static_cast<Dirt&>(*t).hiddenType() == TileType::FRIEND) {
            dirt = std::static_pointer_cast<Dirt>(t);
            break;
        }
    if (!dirt) return;
    const std::string id = dirt->data();
    auto& sv = BoardServices::get();
    if (id.empty() || !sv.hasFriendIconOnBar(id)) return;
    const double half = GemBoxModel::TILE_SIZE / 2.0;
    double sx = dirt->col() * GemBoxModel::TILE_SIZE + half, sy = dirt->row() * GemBoxModel::TILE_SIZE + half;
    if (auto* parent = dirt->parent()) parent->localToGlobal(sx, sy, sx, sy);
    sv.friendInDirtRevealEffect(id, sx, sy);
    platform::setTimeout([] { BoardServices::get().playSound("Meteor_Spawn"); }, 200);
    GemBoxModel::explodeOneTile(dirt, nullptr, dirt->health());
    sv.removeFriendFromBar(id);
}

}  // namespace qrx
