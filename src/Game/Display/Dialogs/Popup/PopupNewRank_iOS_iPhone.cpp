/*
 * Shows a rank in the title, the tip and as a medal, then names the same rank in the feed story.
 * The medals are created once in initDisplay, which must run before setData for a medal to appear.
 */
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "QLocalization/QLoc.h"
#include "config/MathUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PopupNewRank_iOS_iPhone::PopupNewRank_iOS_iPhone() { declareMember("rankItem", rankItem); }

std::string PopupNewRank_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_GoodPosition_Title", {{"rank", m_rank}});
}

void PopupNewRank_iOS_iPhone::initDisplay() {
    PopupShareDialog::initDisplay();
    int i = 0;
    // The order matters: setData picks the medal at rank - 1, so "Rank_First" must land in slot 0.
    for (const char* name : {"Rank_First", "Rank_Second", "Rank_Third"})
        m_badges[i++] = EmbeddedArt::getAssetInstance(name);
}

void PopupNewRank_iOS_iPhone::setData(const Data& data) {
    const int rank = data.rank;
    // An unchanged rank keeps its medal. Going from 1 to 2 removes the first medal and adds
    // m_badges[1]; a rank outside 1 to 3 leaves only the backing.
    if (rank != m_rank && rankItem) {
        // The first child is the item's own backing; the later ones are the medal.
        while (rankItem->numChildren() > 1) rankItem->removeChildAt(rankItem->numChildren() - 1);
        if (rank >= 1 && rank <= 3 && m_badges[rank - 1]) rankItem->addChild(m_badges[rank - 1]);
    }
    // Must be set before the title is rebuilt, because getTitleString() reads m_rank.
    m_rank = rank;
    if (titleTxt) titleTxt->setText(getTitleString());
    layoutOf(titleContainer);
    if (tipTxt) tipTxt->setText(QLoc::t("Dialogs", "UI_Dialog_GoodPosition_Desc", {{"rank", m_rank}}));
    layoutOf(tipContainer);
}

PopupShareDialog::Feed PopupNewRank_iOS_iPhone::feed(const std::string& playerName) const {
    // The rank comes from setData but the score from the leaderboard; rank 2 picks the picture
    // "week_02.png".
    const int best = static_cast<int>(LeaderBoardManager::getInstance().myScore());
    return {QLoc::t("Feeds", "NewRankingPositionAttachmentName", {{"playerName", playerName}}),
            QLoc::t("Feeds", "NewRankingPositionAttachmentCaption_Mobile",
                    {{"playerName", playerName}, {"rank", m_rank}, {"score", MathUtil::number_format(best)}}),
            QLoc::t("Feeds", "NewRankingPositionAttachmentDesc_Mobile"), "week_0" + std::to_string(m_rank) + ".png"};
}

}  // namespace qrx
