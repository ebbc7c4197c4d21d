#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardSetUp.h"
#include "Game/GemBox/BoardServices.h"

namespace qrxtest {

/// Records what the board asks of its neighbours.
class RecordingServices : public qrx::BoardServices {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> effects;
    std::vector<std::string> hud;
    std::vector<std::string> notified;
    int gemMatches = -1;
    int dirtsDestroyed = 0;
    bool photoAvailable = false;
    int photoAsks = 0;
    int average = 0;
    int last = 0;
    std::vector<std::string> appFriends;
    std::vector<std::string> knownFriends;

    void playSound(const std::string& id) override { sounds.push_back(id); }
    void typeEffect(const std::string& type, double, double) override { effects.push_back("type:" + type); }
    void powerUpTriggerEffect(double, double, const std::string& name) override { effects.push_back(name); }
    void powerUpSpawnEffect(double, double, Point, const std::string& name, const std::string&) override {
        effects.push_back(name);
    }
    void scoreEffect(int points, double, double, const std::string& colour) override {
        effects.push_back("score:" + std::to_string(points) + ":" + colour);
    }
    void updateGemCollection(const std::string& colour) override { hud.push_back("bar:" + colour); }
    void updateScoreBarGoldText(const std::string& text, qrx::BoardNode*) override { hud.push_back("gold:" + text); }
    void showScoreMultiplerIcon(double, double, const std::string& tex) override { hud.push_back("multiplier:" + tex); }
    void guideNotify(const std::string& trigger) override { notified.push_back(trigger); }
    void checkGemMatch(int n) override { gemMatches = n; }
    void checkDirtDestroy() override { ++dirtsDestroyed; }
    bool getPhotoByQid(const std::string&) override {
        ++photoAsks;
        return photoAvailable;
    }
    int averageDepth() override { return average; }
    int lastDepth() override { return last; }
    int playerLevel() override { return 10; }
    std::vector<std::string> appFriendsIds() override { return appFriends; }
    /// The friends-in-dirt bar: the friends with an icon, and what left it.
    std::vector<std::string> friendsOnBar, friendReveals;
    bool hasFriendIconOnBar(const std::string& uid) override {
        return std::find(friendsOnBar.begin(), friendsOnBar.end(), uid) != friendsOnBar.end();
    }
    void removeFriendFromBar(const std::string& uid) override { std::erase(friendsOnBar, uid); }
    void friendInDirtRevealEffect(const std::string& uid, double x, double y) override {
        friendReveals.push_back(uid + "@" + std::to_string(static_cast<int>(x)) + "," +
                                std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> localFriendQids() override { return appFriends; }
    bool hasLocalFriendRow(const std::string& qid) override { return hasFriendRecord(qid); }
    bool hasFriendRecord(const std::string& uid) override {
        return std::find(knownFriends.begin(), knownFriends.end(), uid) != knownFriends.end();
    }
};

/// The board's fixture: its configuration (board_config.xml) and the
/// recording services.
class BoardTest : public BoardSetUp {
protected:
    BoardTest() : BoardSetUp(12345, "board_config.xml") {
        services = std::make_shared<RecordingServices>();
        qrx::BoardServices::install(services);
    }

    /// Creates and starts the board; `intro` false ends the intro at once.
    void makeBoard(bool intro = false) {
        box = std::make_shared<qrx::GemBox_Mobile>();
        box->start();
        qrx::GemBoxModel::setClickable(true);
        if (!intro) qrx::GemBoxState::inInitializing = false;
    }
    /// Iron dirt down a column of the band, from its top row to the first
    /// taken cell, as a real board has until the player digs it out: a
    /// hand-built board with an empty band drills on its first quiet step.
    /// Plain gems cannot hurt iron, and a full column cannot fall.
    void holdBand(int col = -1) {
        if (col < 0) col = qrx::GemBoxModel::COLS - 1;
        for (int r = qrx::GemBoxModel::ROWS - qrx::GemBoxModel::DIRT_ROWS; r < qrx::GemBoxModel::ROWS; ++r) {
            if (qrx::GemBoxModel::getTile(col, r)) break;
            dirt(col, r, "dirt_iron");
        }
    }
    std::shared_ptr<qrx::Dirt> dirt(int col, int row, const std::string& record) {
        auto d = BoardSetUp::dirt(col, row, record);
        refreshLids();
        return d;
    }
    /// Dirt placed by hand shows its lids as laid dirt would.
    static void refreshLids() {
        for (auto& [row, list] : qrx::GemBoxModel::dirts())
            for (auto& d : list) d->updateLids();
    }
    /// Fills the visible gem cells of rows [first, last] from a picture: one
    /// letter per cell (Y P O D G plain colours, . empty).
    void paint(int firstRow, const std::vector<std::string>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t c = 0; c < rows[i].size(); ++c) {
                const char ch = rows[i][c];
                if (ch == '.') continue;
                gem(static_cast<int>(c), firstRow + static_cast<int>(i), colour(ch));
            }
    }
    static std::string colour(char ch) {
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
            default:
                return "?";
        }
    }
    /// The visible rows as letters: colours as above, power-ups lower case
    /// (s super, f fire ball, t star fall, x splatter, b scramble, r red,
    /// i friend), dirt '#', empty '.'.
    static std::string picture(int firstRow = 0, int lastRow = -1) { return pictureOf(letter, firstRow, lastRow); }
    static char letter(const qrx::Tile* t) {
        if (!t) return '.';
        if (t->isDirt()) return '#';
        const std::string& k = t->type();
        if (k == "Yellow") return 'Y';
        if (k == "Purple") return 'P';
        if (k == "Orange") return 'O';
        if (k == "Darkblue") return 'D';
        if (k == "Green") return 'G';
        if (k == "Super") return 's';
        if (k == "FireBall") return 'f';
        if (k == "StarFallBomb") return 't';
        if (k == "SplatterBomb") return 'x';
        if (k == "ScrambleBomb") return 'b';
        if (k == "Red") return 'r';
        if (k == "Friend") return 'i';
        return '?';
    }

    std::shared_ptr<RecordingServices> services;
};

}  // namespace qrxtest
