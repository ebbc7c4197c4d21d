#pragma once
// What the golden rounds record and how they pick their taps, shared by the
// board's and the round flow's golden tests.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/GemBox/tile/TileList.h"
#include "config/GameConfig.h"

namespace qrxtest {

using qrx::Gem;
using qrx::GemBoxModel;
using qrx::Tile;

/// FNV-1a over every cell of the grid (buffer rows too): kind and health.
inline uint64_t gridHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char ch : s) {
            h ^= ch;
            h *= 1099511628211ull;
        }
    };
    for (auto& t : GemBoxModel::tiles()) mix(t ? t->type() + ":" + std::to_string(t->health()) + ";" : "-;");
    return h;
}

/// The board's signals as delivered, one short word each, for a golden trace
/// that catches a change of order and not only of counts.
class SignalLog {
public:
    explicit SignalLog(qrx::GemBox& box) {
        using TilePtr = qrx::GemBox::TilePtr;
        auto at = [](const TilePtr& t) { return t ? std::to_string(t->col()) + "," + std::to_string(t->row()) : "-"; };
        box.onPreClickSuccess.add([this, at](const TilePtr& t, const qrx::TileListPtr&) { put("pre" + at(t)); });
        box.onTriggerExplode.add([this, at](const TilePtr& t, const qrx::TileListPtr&) { put("trig" + at(t)); });
        box.onClickSuccess.add([this, at](const TilePtr& t, const qrx::TileListPtr& g) {
            put("click" + at(t) + (g && g->expired ? "!" : ""));
        });
        box.onClickError.add([this] { put("error"); });
        box.onTileExploded.add([this, at](const TilePtr& t, const TilePtr&) { put("x" + at(t)); });
        box.onPowerupSpaw.add([this, at](const TilePtr& t) { put("spawn:" + (t ? t->type() : "") + "@" + at(t)); });
        box.onPreCollapse.add([this](const TilePtr&, const qrx::GemBox::CollapseMap& m) {
            std::string cols;
            for (const auto& [c, rows] : m) cols += std::to_string(c) + ":" + std::to_string(rows.size()) + ";";
            put("collapse[" + cols + "]");
        });
        box.onForceDropdown.add([this] { put("force"); });
        box.onEmptyFilled.add([this] { put("filled"); });
        box.onDrilldownStart.add([this] { put("drill"); });
        box.onDrilldownEnd.add([this] { put("drilled"); });
    }
    /// What was delivered since the last call.
    std::string take() {
        std::string out;
        out.swap(m_log);
        return out;
    }

private:
    void put(const std::string& word) {
        if (!m_log.empty()) m_log += ' ';
        m_log += word;
    }
    std::string m_log;
};

/// The first cell, bottom row first and left to right, whose tap is accepted:
/// a power-up or a plain gem in a group of three.
inline bool pickTap(int& col, int& row) {
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isGem() || !t->explodable()) continue;
            if (!t->isCommonGem() || GemBoxModel::findNeighbors(static_cast<Gem*>(t))->size() >= 3) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

/// Both golden rounds: the default dirt table and five chosen power-ups.
inline void chooseGoldenRound() {
    qrx::GameConfig::setCurrentDirtGenerateRules("Default");
    GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"StarFallBomb", "Super", "FireBall", "SplatterBomb", "ScrambleBomb"});
}

/// The golden trace kept in tests/Game/GemBox/fixtures/<file>. With
/// QRX_UPDATE_GOLDEN=1 the file is rewritten from `trace` and none is
/// answered (the caller skips).
inline std::optional<std::string> goldenTrace(const std::string& file, const std::string& trace) {
    const std::string path = std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/" + file;
    if (const char* update = std::getenv("QRX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << trace;
        return std::nullopt;
    }
    std::ifstream in(path);
    std::stringstream expected;
    expected << in.rdbuf();
    return expected.str();
}

}  // namespace qrxtest
