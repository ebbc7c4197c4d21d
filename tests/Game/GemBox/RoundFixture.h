#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardSetUp.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "RecordingServices.h"
#include "support/TestWiring.h"

namespace qrxtest {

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
    /// The browser's challenger as the page's table gives it (unchecked).
    std::optional<qrx::ExtraTimeFriend> challenger;
    std::optional<qrx::ExtraTimeFriend> getChallengingPlayerAtScoreLeaderboard(double) override { return challenger; }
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

/// The round flow's fixture: its configuration (round_config.xml) and the
/// recorders of the board's, the round's and the extra-time services.
class RoundTest : public BoardSetUp {
protected:
    RoundTest() : BoardSetUp(4242, "round_config.xml") {
        board = std::make_shared<RecordingServices>();
        qrx::BoardServices::install(qrxtest::wiringKey(), board);
        round = std::make_shared<RoundRecorder>();
        qrx::RoundServices::install(qrxtest::wiringKey(), round);
        offers = std::make_shared<ScriptedOffers>();
        qrx::ExtraTimeOffers::install(qrxtest::wiringKey(), offers);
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
    /// Frames until `done` holds (at most `limit`); returns the frames run.
    int until(const std::function<bool()>& done, int limit = 3000, int ms = 17) {
        int n = 0;
        while (!done() && n < limit) {
            frame(ms);
            ++n;
        }
        return n;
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
    static std::string picture(int firstRow = 0, int lastRow = -1) { return pictureOf(letter, firstRow, lastRow); }

    std::shared_ptr<RecordingServices> board;
    std::shared_ptr<RoundRecorder> round;
    std::shared_ptr<ScriptedOffers> offers;
};

}  // namespace qrxtest
