#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Game/Core/StageEvents.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "config/Rndm.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"

namespace qrxtest {

/// What the board's and the round's fixtures share: a phone-sized board
/// (8 x 11, dirt band of 4) on the virtual clock, seeded, with the
/// configuration of one fixture file; boards are built by hand on the
/// "Empty" dirt table. Each fixture installs its own services.
class BoardSetUp : public ::testing::Test, public ProcessReset {
protected:
    static constexpr int TS = 40;

    BoardSetUp(unsigned seed, const char* configFile) {
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = true;
        qrx::Rndm::instance().setSeed(seed);
        // The runtime's own numbers (effects, unseeded picks) repeat too.
        qrx::MathUtil::setRuntimeRandomSource([s = 0.0]() mutable {
            s += 0.6180339887;
            s -= static_cast<int>(s);
            return s;
        });
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerBoardClasses(qrx::ClassRegistry::instance());
        qrx::GemBoxModel::COLS = 8;
        qrx::GemBoxModel::ROWS = 11;
        qrx::GemBoxModel::DIRT_ROWS = 4;
        qrx::GemBoxModel::TILE_SIZE = TS;
        qrx::TilePool::MAX_GEM_LENGTH = 88;
        qrx::TilePool::MAX_DIRT_LENGTH = 32;
        loadConfig(configFile);
        qrx::GameConfig::setCurrentDirtGenerateRules("Empty");
    }
    ~BoardSetUp() override {
        if (box) box->dispose();
        box.reset();
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = false;
        qrx::GameClassFactory::resetInstance();
        qrx::MathUtil::setRuntimeRandomSource({});
    }

    /// Reads tests/Game/GemBox/fixtures/<file>; a fault in it fails the test.
    static void loadConfig(const std::string& file) {
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/" + file);
        std::stringstream ss;
        ss << in.rdbuf();
        qrx::GameConfig reader;
        auto status = reader.loadConfigWithText(ss.str());
        for (auto& f : qrx::GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;
        ASSERT_TRUE(status.ok());
    }

    /// One stage frame `ms` after the previous one.
    void frame(int ms = 17) {
        advance(ms);
        qrx::StageEvents::frame().dispatch();
    }
    void frames(int n, int ms = 17) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    /// A press at the centre of a cell (the board's container sits at the stage origin).
    static void tap(int col, int row) { qrx::StageEvents::press().dispatch(col * TS + TS / 2.0, row * TS + TS / 2.0); }

    std::shared_ptr<qrx::Gem> gem(int col, int row, const std::string& type) {
        auto g = qrx::TilePool::fetchGem(type);
        g->moveTo(col, row, true);
        box->addGem(g);
        return g;
    }
    /// Dirt of the configuration's tile record, placed by hand.
    std::shared_ptr<qrx::Dirt> dirt(int col, int row, const std::string& record) {
        auto d = qrx::Dirt::fromXML(qrx::GameConfig::getTileInfoByName(record), {});
        box->addDirt(d);
        d->moveTo(col, row, true);
        return d;
    }
    /// Rows [firstRow, lastRow] (to the last play row by default) as one
    /// letter a cell, by the fixture's own letters.
    template <class Letter>
    static std::string pictureOf(Letter letter, int firstRow, int lastRow) {
        if (lastRow < 0) lastRow = qrx::GemBoxModel::ROWS - 1;
        std::string out;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = 0; c < qrx::GemBoxModel::COLS; ++c) out += letter(qrx::GemBoxModel::getTile(c, r));
            out += '\n';
        }
        return out;
    }

    std::shared_ptr<qrx::GemBox_Mobile> box;
};

}  // namespace qrxtest
