/*
 * Turns a row record's text fields into typed values and hands them to the tile, which does the
 * drawing. invalidateData reads the fields one after another into defaults, so missing values
 * still give a complete row, and ends in a single changeContent call. The pointer and button calls
 * are passed straight on to the tile and do nothing until createChildren has made it.
 */
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"

#include <exception>
#include <optional>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"
#include "config/Defines.h"

namespace qrx {

namespace {
// Absent, empty, non-numeric and out-of-range text all give no value. Parsing stops at the first
// character that is not a digit, so "12a" reads as 12.
std::optional<int> number(const tavlist::IListItem& d, const char* key) {
    const auto t = d.fieldText(key);
    if (!t || t->empty()) return std::nullopt;
    try {
        return std::stoi(*t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
// Maps exactly -1 to 0; other values, including -2, pass unchanged.
int atLeastZero(int v) { return v == -1 ? 0 : v; }
}  // namespace

void LeaderBoardScrollListRender::initialize() {
    DefaultScrollListItemRenderer::initialize();
    m_width = CANVAS_WIDTH * Defines::Offset_Ratio;
    m_height = CANVAS_HEIGHT * Defines::Offset_Ratio;
}

void LeaderBoardScrollListRender::createChildren() {
    // The base's background and label exist for its own code but never show.
    m_background = std::make_shared<platform::Shape>();
    // The base's createChildren is not called, so these members are filled here, and neither is
    // added as a child.
    m_label = create<tavlist::Label>();
    m_tile = std::make_shared<LeaderBoardMobileTileWrapper>();
    addChild(m_tile);
}

void LeaderBoardScrollListRender::invalidateData() {
    if (!m_data) return;
    // Cleared only once there is data to draw; a call without data leaves the flag as it was.
    m_isDirty = false;
    if (!m_tile) {
        engine::TestConsole::FATAL("LeaderBoardScrollListRender.invalidateData called before tile created");
        return;
    }
    int rank = 0, score = 0, points = 0, t1 = 0, t2 = 0, t3 = 0;
    std::string name, qid;
    bool me = false, scoreMode = false;
    try {
        rank = number(*m_data, "rank").value_or(0);
        name = m_data->fieldText("user_name").value_or("");
        if (auto s = number(*m_data, "score")) {
            score = atLeastZero(*s);
            // The mode depends on the field being readable, not on its value: a score of -1 is
            // drawn as 0 but still in score mode.
            scoreMode = true;
        }
        t1 = atLeastZero(number(*m_data, "trophy_1st").value_or(0));
        t2 = atLeastZero(number(*m_data, "trophy_2nd").value_or(0));
        t3 = atLeastZero(number(*m_data, "trophy_3rd").value_or(0));
        points = atLeastZero(number(*m_data, "achievement_point").value_or(0));
        qid = m_data->fieldText("qid").value_or("");
        // An empty qid never counts as the current player, even while no one is logged in.
        me = !qid.empty() && qid == engine::LocalDataManager::getInstance().curUserQid();
    } catch (const std::exception&) {
        // Drawn from what was read before the fault.
    }
    m_tile->changeContent(rank, name, score, points, qid, me, scoreMode, t1, t2, t3);
}

void LeaderBoardScrollListRender::updateBtnVisible() {
    if (m_tile) m_tile->updateBtnVisible();
}

void LeaderBoardScrollListRender::handleMouseDown(double x, double y) {
    if (m_tile) m_tile->handleMouseDown(x, y);
}

void LeaderBoardScrollListRender::handleMouseUp(double x, double y) {
    if (m_tile) m_tile->handleMouseUp(x, y);
}

void LeaderBoardScrollListRender::releasePress() {
    if (m_tile) m_tile->releasePress();
}

}  // namespace qrx
