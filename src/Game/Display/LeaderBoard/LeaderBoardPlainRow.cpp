/*
 * Draws a friend row from three labels over a vector tile. New data fills the labels and decides
 * whether the row is the current player's, then drawTile repaints; a size change repaints too. The
 * colours and positions all come from drawTile, so a change of look belongs there.
 */
#include "Game/Display/LeaderBoard/LeaderBoardPlainRow.h"

#include "Engine/LocalDB/LocalDataManager.h"
#include "config/Defines.h"

namespace qrx {

namespace {

platform::ElementFormat format(double size, uint32_t color) {
    platform::ElementFormat f;
    f.fontName = "DroidSans";
    f.fontSize = size;
    f.color = color;
    f.bold = true;
    f.breakOpportunity = platform::BreakOpportunity::None;
    return f;
}

}  // namespace

void LeaderBoardPlainRow::initialize() {
    DefaultScrollListItemRenderer::initialize();
    m_width = CANVAS_WIDTH * Defines::Offset_Ratio;
    m_height = CANVAS_HEIGHT * Defines::Offset_Ratio;
    // The tile draws itself; the default skin's white background would hide the board.
    m_skin.reset();
}

void LeaderBoardPlainRow::createChildren() {
    DefaultScrollListItemRenderer::createChildren();
    // The base class makes its own label; it is hidden because the three labels below take its
    // place.
    m_label->setVisible(false);
    const double r = Defines::Offset_Ratio;
    m_rank = create<tavlist::Label>();
    m_rank->setFormat(format(14 * r, 0xFFFFFF));
    m_rank->setTextAlign("center");
    m_name = create<tavlist::Label>();
    m_name->setFormat(format(12 * r, 0xFFFFFF));
    m_score = create<tavlist::Label>();
    m_score->setFormat(format(11 * r, 0xFFE9A8));
    for (auto* l : {&m_rank, &m_name, &m_score}) addChild(*l);
}

void LeaderBoardPlainRow::invalidateData() {
    // Without data the row keeps the texts and tile it had.
    if (!m_data) return;
    const auto qid = m_data->fieldText("qid").value_or("");
    // The empty check keeps a row without a qid from matching a player whose own qid is empty.
    m_isMe = !qid.empty() && qid == engine::LocalDataManager::getInstance().curUserQid();
    m_rank->setText(m_data->fieldText("rank"));
    m_name->setText(m_data->fieldText("user_name"));
    m_score->setText(m_data->fieldText("score"));
    DefaultScrollListItemRenderer::invalidateData();
    // Must follow the m_isMe assignment, since the fill colour depends on it.
    drawTile();
}

void LeaderBoardPlainRow::invalidateSize() {
    DefaultScrollListItemRenderer::invalidateSize();
    drawTile();
}

void LeaderBoardPlainRow::updateDisplay() {
    DefaultScrollListItemRenderer::updateDisplay();
    for (auto* l : {&m_rank, &m_name, &m_score})
        if (*l) (*l)->draw();
}

void LeaderBoardPlainRow::drawTile() {
    const double r = Defines::Offset_Ratio, w = m_width, h = m_height;
    auto& g = backgroundDisplay();
    g.clear();
    g.lineStyle(2, 0xE0B04A);
    g.beginFill(m_isMe ? 0x5A3E1E : 0x2B1D14, 0.92);
    // The outline is 2 wide and centred on its path, so an inset of 1 keeps it inside the row.
    g.drawRoundRect(1, 1, w - 2, h - 2, 14 * r);
    g.endFill();
    g.lineStyle(-1);
    g.beginFill(0x3FA34D);
    // The circle spans 18 - 13 = 5 to 18 + 13 = 31 units, the same span as the rank label (x 5,
    // width 26), so the centred number sits in its middle.
    g.drawCircle(18 * r, h / 2, 13 * r);
    g.endFill();
    m_rank->setX(5 * r);
    m_rank->setWidth(26 * r);
    m_rank->setHeight(h);
    m_rank->setY(h / 2 - 11 * r);
    m_name->setX(40 * r);
    m_name->setY(4 * r);
    // Starting at 40 and 46 narrower than the row, the label leaves 6 units free on the right: at
    // 279 units it is 233 wide and ends at 273.
    m_name->setWidth(w - 46 * r);
    m_name->setHeight(18 * r);
    m_score->setX(40 * r);
    m_score->setY(22 * r);
    m_score->setWidth(w - 46 * r);
    m_score->setHeight(16 * r);
}

}  // namespace qrx
