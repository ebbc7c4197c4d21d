/*
 * Fills the popup for an overtaken friend: two user items, a line with the friend's name, and the
 * feed story. PopupShareDialog runs the buttons and asks feed() for the story only when the player
 * shares.
 */
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"

#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "QLocalization/QLoc.h"
#include "config/MathUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PopupExceedFriend_iOS_iPhone::PopupExceedFriend_iOS_iPhone() {
    declareMember("myselfItem", myselfItem);
    declareMember("friendItem", friendItem);
}

std::string PopupExceedFriend_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_ExceedFriend_Title");
}

void PopupExceedFriend_iOS_iPhone::initDisplay() {
    // The base puts the embedded font on tipTxt, so it has to run first; the device font then
    // replaces it.
    PopupShareDialog::initDisplay();
    // A friend's name in any script: the device's own face.
    if (tipTxt) useDeviceFont(*tipTxt);
}

void PopupExceedFriend_iOS_iPhone::setData(const Data& data) {
    const auto& ids = data.passed;
    // Only the first id is used: with "a" and "b" passed, "a" is shown. An empty list leaves the
    // earlier friend and text in place, while the player's own item is still set below.
    if (!ids.empty()) {
        m_friend = ids.front();
        if (friendItem) friendItem->setUser(m_friend);
        if (tipTxt)
            tipTxt->setText(QLoc::t("Dialogs", "UI_Dialog_ExceedFriend_Desc",
                                    {{"friends", FacebookManager::getInstance().getNameByQid(m_friend)}}));
        layoutOf(tipContainer);
    }
    const std::string me = QIDManager::getQID();
    if (!me.empty() && myselfItem) myselfItem->setUser(me);
}

PopupShareDialog::Feed PopupExceedFriend_iOS_iPhone::feed(const std::string& playerName) const {
    // The score is read from the leaderboard at the time of sharing, as the popup's data carries
    // none.
    const int best = static_cast<int>(LeaderBoardManager::getInstance().myScore());
    return {QLoc::t("Feeds", "ExceedFriendAttachmentName", {{"playerName", playerName}}),
            QLoc::t("Feeds", "ExceedFriendAttachmentCaption",
                    {{"playerName", playerName}, {"score", MathUtil::number_format(best)}}),
            QLoc::t("Feeds", "ExceedFriendAttachmentDesc"), "congratulations.png"};
}

}  // namespace qrx
