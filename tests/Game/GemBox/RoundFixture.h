#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Core/StageEvents.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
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

/// Sounds, tutorial triggers and player answers of the board's services.
class BoardRecorder : public qrx::BoardServices {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> notified;
    std::vector<std::string> optionsSet;
    int level = 10;
    void playSound(const std::string& id) override { sounds.push_back(id); }
    void guideNotify(const std::string& trigger) override { notified.push_back(trigger); }
    bool getOption(const std::string& name) override {
        return std::find(optionsSet.begin(), optionsSet.end(), name) != optionsSet.end();
    }
    int playerLevel() override { return level; }
    size_t count(const std::string& id) const {
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), id));
    }
};

/// What the round flow asks of the scene, the HUD and the social layer, as a log.
class RoundRecorder : public qrx::RoundServices {
public:
    std::vector<std::string> log;
    std::vector<std::string> loops;  ///< looping sounds playing now
    double weeklyBest = -1;
    std::optional<std::string> rivalQid;
    double rivalScore = -1;
    bool loggedOn = true;
    bool newUser = false;

    void playLooping(const std::string& id) override {
        log.push_back("loop:" + id);
        if (std::find(loops.begin(), loops.end(), id) == loops.end()) loops.push_back(id);
    }
    void stopSound(const std::string& id) override { std::erase(loops, id); }
    void stopAnyLoopingSounds() override {
        log.push_back("stopLoops");
        loops.clear();
    }
    bool looping(const std::string& id) const { return std::find(loops.begin(), loops.end(), id) != loops.end(); }
    void playAwardTimeEffect(int s) override { log.push_back("award:" + std::to_string(s)); }
    void setGameStateOver() override { log.push_back("over"); }
    void showTimeUpAnimation() override { log.push_back("timeUpAnimation"); }
    void setPauseButtonUsable(bool u) override { log.push_back(u ? "pause:on" : "pause:off"); }
    void disableImpulseButton() override { log.push_back("impulseOff"); }
    double friendDrillFirstLine(int row) override {
        log.push_back("friend1:" + std::to_string(row));
        return 1;
    }
    void friendDrillSecondLine(int row) override { log.push_back("friend2:" + std::to_string(row)); }
    double impulseDrillFirstLine(int row) override {
        log.push_back("impulse1:" + std::to_string(row));
        return 1;
    }
    void impulseDrillSecondLine(int row) override { log.push_back("impulse2:" + std::to_string(row)); }
    void checkFIDUse() override { log.push_back("checkFIDUse"); }
    void accumulateShuffleRoundUse() override { log.push_back("shuffleUse"); }
    void checkVorsher() override { log.push_back("checkVorsher"); }
    void rushFireStart(bool big) override { log.push_back(big ? "fire:big" : "fire:small"); }
    void rushFireStop(bool big, bool sweep) override {
        log.push_back(std::string(big ? "fireStop:big" : "fireStop:small") + (sweep ? ":sweep" : ""));
    }
    double myScore() override { return weeklyBest; }
    std::optional<std::string> getFriendQidForNearestHigherScore(int) override { return rivalQid; }
    bool isLoggedOn() override { return loggedOn; }
    std::string getNameByQid(const std::string& q) override { return "name-" + q; }
    double getScoreByQid(const std::string&) override { return rivalScore; }
    bool userIsNew() override { return newUser; }
    size_t count(const std::string& entry) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }
};

/// Extra-time offers that show at once and are answered by the test.
class ScriptedOffers : public qrx::ExtraTimeOffers {
public:
    std::vector<qrx::ExtraTimeOffer> shown;
    Closed pending;
    bool displays = true;
    void oldShowDialog(const qrx::ExtraTimeOffer& offer, Closed onClosed) override {
        shown.push_back(offer);
        pending = std::move(onClosed);
    }
    bool isDialogDisplayed(const std::string& name) override {
        return displays && pending && !shown.empty() && shown.back().dialogName == name;
    }
    /// The player closes the offer, buying `seconds` (0: declined).
    void answer(int seconds) {
        auto cb = std::move(pending);
        pending = nullptr;
        if (cb) cb(seconds);
    }
};

/// A phone-sized board (8 x 11, dirt band of 4) on the virtual clock with the
/// round configuration; boards are built by hand on the "Empty" dirt table.
class RoundTest : public ::testing::Test, public ProcessReset {
protected:
    static constexpr int TS = 40;

    RoundTest() {
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = true;
        qrx::Rndm::instance().setSeed(4242);
        qrx::MathUtil::setRuntimeRandomSource([s = 0.0]() mutable {
            s += 0.6180339887;
            s -= static_cast<int>(s);
            return s;
        });
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerBoardClasses(qrx::ClassRegistry::instance());
        board = std::make_shared<BoardRecorder>();
        qrx::BoardServices::install(board);
        round = std::make_shared<RoundRecorder>();
        qrx::RoundServices::install(round);
        offers = std::make_shared<ScriptedOffers>();
        qrx::ExtraTimeOffers::install(offers);
        qrx::GemBoxModel::COLS = 8;
        qrx::GemBoxModel::ROWS = 11;
        qrx::GemBoxModel::DIRT_ROWS = 4;
        qrx::GemBoxModel::TILE_SIZE = TS;
        qrx::TilePool::MAX_GEM_LENGTH = 88;
        qrx::TilePool::MAX_DIRT_LENGTH = 32;
        loadConfig();
        qrx::GameConfig::setCurrentDirtGenerateRules("Empty");
    }
    ~RoundTest() override {
        if (box) box->dispose();
        box.reset();
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = false;
        qrx::GameClassFactory::resetInstance();
        qrx::MathUtil::setRuntimeRandomSource({});
    }

    static void loadConfig() {
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/round_config.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        qrx::GameConfig reader;
        auto status = reader.loadConfigWithText(ss.str());
        for (auto& f : qrx::GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;
        ASSERT_TRUE(status.ok());
    }

    /// Creates and starts the board with the intro over. `bandRows` full rows
    /// of plain dirt are laid at the bottom of the band, so a hand-built board
    /// does not drill at once.
    void makeBoard(int bandRows = 4) {
        box = std::make_shared<qrx::GemBox_Mobile>();
        box->start();
        qrx::GemBoxModel::setClickable(true);
        qrx::GemBoxState::inInitializing = false;
        const int rows = qrx::GemBoxModel::ROWS;
        for (int r = rows - bandRows; r < rows; ++r)
            for (int c = 0; c < qrx::GemBoxModel::COLS; ++c) dirt(c, r, "dirt");
    }
    qrx::Countdown& clock() { return *box->getCompByType<qrx::Countdown>(); }
    template <class T>
    T& comp() {
        return *box->getCompByType<T>();
    }
    /// One stage frame `ms` after the previous one.
    void frame(int ms = 17) {
        advance(ms);
        qrx::StageEvents::frame().dispatch();
    }
    void frames(int n, int ms = 17) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    /// Frames until `done` holds (at most `limit`); returns the frames run.
    int until(const std::function<bool()>& done, int limit = 3000, int ms = 17) {
        int n = 0;
        while (!done() && n < limit) {
            frame(ms);
            ++n;
        }
        return n;
    }
    static void tap(int col, int row) { qrx::StageEvents::press().dispatch(col * TS + TS / 2.0, row * TS + TS / 2.0); }

    std::shared_ptr<qrx::Gem> gem(int col, int row, const std::string& type) {
        auto g = qrx::TilePool::fetchGem(type);
        g->moveTo(col, row, true);
        box->addGem(g);
        return g;
    }
    std::shared_ptr<qrx::Dirt> dirt(int col, int row, const std::string& record) {
        auto d = qrx::Dirt::fromXML(qrx::GameConfig::getTileInfoByName(record), {});
        box->addDirt(d);
        d->moveTo(col, row, true);
        return d;
    }
    /// Clears every tile of a row at once (as if exploded earlier).
    static void clearRow(int row) {
        for (int c = 0; c < qrx::GemBoxModel::COLS; ++c)
            if (auto t = qrx::GemBoxModel::getTilePtr(c, row)) qrx::TilePool::recycle(t);
    }
    /// Rows from a picture: one letter per cell (Y P O D G plain colours,
    /// '#' dirt, 's' super, 'r' red, 'f' fire ball, 'b' scramble bomb,
    /// 'i' friend, '.' empty).
    void paint(int firstRow, const std::vector<std::string>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t c = 0; c < rows[i].size(); ++c) {
                const int col = static_cast<int>(c);
                const int row = firstRow + static_cast<int>(i);
                const char ch = rows[i][c];
                if (ch == '.') continue;
                if (ch == '#')
                    dirt(col, row, "dirt");
                else
                    gem(col, row, kind(ch));
            }
    }
    static std::string kind(char ch) {
        switch (ch) {
            case 'Y':
                return "Yellow";
            case 'P':
                return "Purple";
            case 'O':
                return "Orange";
            case 'D':
                return "Darkblue";
            case 'G':
                return "Green";
            case 's':
                return "Super";
            case 'r':
                return "Red";
            case 'f':
                return "FireBall";
            case 'b':
                return "ScrambleBomb";
            case 'i':
                return "Friend";
            case 'x':
                return "SplatterBomb";
            case 't':
                return "StarFallBomb";
            default:
                return "?";
        }
    }
    static char letter(const qrx::Tile* t) {
        if (!t) return '.';
        if (t->isDirt()) return t->strong ? '%' : '#';
        const std::string& k = t->type();
        const char* letters = "YPODGsrfbixt";
        for (const char* p = letters; *p; ++p)
            if (kind(*p) == k) return *p;
        return '?';
    }
    static std::string picture(int firstRow = 0, int lastRow = -1) {
        if (lastRow < 0) lastRow = qrx::GemBoxModel::ROWS - 1;
        std::string out;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = 0; c < qrx::GemBoxModel::COLS; ++c) out += letter(qrx::GemBoxModel::getTile(c, r));
            out += '\n';
        }
        return out;
    }

    std::shared_ptr<BoardRecorder> board;
    std::shared_ptr<RoundRecorder> round;
    std::shared_ptr<ScriptedOffers> offers;
    std::shared_ptr<qrx::GemBox_Mobile> box;
};

}  // namespace qrxtest
