#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardSetUp.h"
#include "RecordingServices.h"
#include "support/TestWiring.h"

namespace qrxtest {

/// The board's fixture: its configuration (board_config.xml) and the
/// recording services.
class BoardTest : public BoardSetUp {
protected:
    BoardTest() : BoardSetUp(12345, "board_config.xml") {
        services = std::make_shared<RecordingServices>();
        qrx::BoardServices::install(qrxtest::wiringKey(), services);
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
