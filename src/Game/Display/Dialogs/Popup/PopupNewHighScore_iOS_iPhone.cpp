/*
 * Shows the score given through setData and builds the feed story from the same stored number, so
 * the post matches the popup.
 */
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"

#include "QLocalization/QLoc.h"
#include "config/MathUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PopupNewHighScore_iOS_iPhone::PopupNewHighScore_iOS_iPhone() {
    declareMember("scoreContainer", scoreContainer);
    declareMember("scoreTxt", scoreTxt);
}

std::string PopupNewHighScore_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_NewHighScore_Title");
}

void PopupNewHighScore_iOS_iPhone::setData(const Data& data) {
    // Stored as a plain number because feed() formats it again when the player shares, perhaps
    // long after this call.
    m_score = data.score;
    if (scoreTxt) scoreTxt->setText(MathUtil::number_format(m_score));
    // Layout follows the text, since a longer score can need more room.
    layoutOf(scoreContainer);
    if (tipTxt) tipTxt->setText(QLoc::t("Dialogs", "UI_Dialog_NewHighScore_Desc"));
    layoutOf(tipContainer);
}

PopupShareDialog::Feed PopupNewHighScore_iOS_iPhone::feed(const std::string& playerName) const {
    return {QLoc::t("Feeds", "GetHighScoreAttachmentName", {{"playerName", playerName}}),
            QLoc::t("Feeds", "GetHighScoreAttachmentCaption",
                    {{"playerName", playerName}, {"score", MathUtil::number_format(m_score)}}),
            QLoc::t("Feeds", "GetHighScoreAttachmentDesc"), "new_high_score.png"};
}

}  // namespace qrx
