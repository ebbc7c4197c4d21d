/*
 * Picks the friends to thank after a round, shows up to three of them and sends the request to the
 * whole list. showFor() is the way in: it filters the ids, finds the popup, sets its data and
 * shows it. The m_open flag, set by show() and cleared by close(), ties the callback to one
 * showing.
 */
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"

#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/SocialShareManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

PopupThankFriends_iOS_iPhone::PopupThankFriends_iOS_iPhone() {
    declareMember("shareButton", shareButton);
    declareMember("firstItem", firstItem);
    declareMember("secondItem", secondItem);
    declareMember("thirdItem", thirdItem);
}

PopupThankFriends_iOS_iPhone::~PopupThankFriends_iOS_iPhone() = default;

bool PopupThankFriends_iOS_iPhone::showFor(const std::vector<std::string>& dugUp, std::function<void()> onClosed) {
    std::vector<std::string> ids;
    for (const auto& id : dugUp) {
        // Skipped ids use up no place: with a maximum of 3, an empty id, "a", a character and "b"
        // give "a" and "b".
        if (id.empty() || GameConfig::getSocialFIDNPC(id)) continue;
        if (static_cast<int>(ids.size()) >= GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND) break;
        ids.push_back(id);
    }
    // On a false return onClosed is never run, so the caller has to carry on by itself.
    if (ids.empty()) return false;
    auto& find = HomeParts::get().dialog;
    // The lookup function may be unset, and the cast gives null for a dialog of another class;
    // both end in the false below.
    auto popup = std::dynamic_pointer_cast<PopupThankFriends_iOS_iPhone>(find ? find(CLASS_NAME) : nullptr);
    if (!popup) return false;
    popup->setData(Data{ids, std::move(onClosed)});
    popup->show();
    return true;
}

std::string PopupThankFriends_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_ThanksFriend_Title");
}

void PopupThankFriends_iOS_iPhone::initDisplay() {
    // The base sets the embedded font on tipTxt, so the device font has to come after it.
    PopupDialog::initDisplay();
    if (titleTxt) titleTxt->setText(getTitleString());
    // Friends' names in any script: the device's own face.
    if (tipTxt) useDeviceFont(*tipTxt);
    if (shareButton) {
        shareButton->setText(QLoc::t("Dialogs", "LUD_Button_Text_Send"));
        m_sendConn = shareButton->addReleaseOnce([this] { onSend(); });
    }
}

void PopupThankFriends_iOS_iPhone::setData(const norvo2::DialogData& data) {
    if (const auto* d = dataOf<Data>(data))
        setData(*d);
    else
        m_friends.clear();
}

void PopupThankFriends_iOS_iPhone::setData(const Data& data) {
    m_friends = data.friends;
    m_callback = data.onClosed;
    // Three slots; the message counts every friend.
    const std::shared_ptr<PopupUserItem_iOS_iPhone> slots[] = {firstItem, secondItem, thirdItem};
    // With two friends the third slot loses its user and is hidden, so nothing stays from an
    // earlier round.
    for (size_t i = 0; i < 3; ++i) {
        if (!slots[i]) continue;
        const bool used = i < m_friends.size();
        slots[i]->setUser(used ? std::optional<std::string>(m_friends[i]) : std::nullopt);
        slots[i]->setVisible(used);
    }
    // Guards front() below; the callback is already stored by then and still runs on close.
    if (m_friends.empty()) return;
    const std::string name = FacebookManager::getInstance().getNameByQid(m_friends.front());
    // The first friend is named and the rest are counted: four friends give one name and an amount
    // of 3, which also goes into the lookup of the word for friends.
    const int others = static_cast<int>(m_friends.size()) - 1;
    if (tipTxt)
        tipTxt->setText(others == 0
                            ? QLoc::t("Dialogs", "ThankFriends_OnePeople", {{"user", QLoc::tn(name)}})
                            : QLoc::t("Dialogs", "ThankFriends_TwoOrMorePeople",
                                      {{"user", QLoc::tn(name)},
                                       {"amount", others},
                                       {"friend", QLoc::tk("Dialogs", "ThankFriends_FriendObject", "", others)}}));
    layoutOf(tipContainer);
}

void PopupThankFriends_iOS_iPhone::show() {
    m_open = true;
    count(COUNTER, "view");
    PopupDialog::show();
}

// Sends to every friend in the list, including those beyond the three slots. It doesn't close the
// popup itself, but hands it to the share manager.
void PopupThankFriends_iOS_iPhone::onSend() {
    count(COUNTER, "send");
    SocialShareManager::getInstance().sendRequest(*this, m_friends, QLoc::t("Requests", "FreeGiftTitle"),
                                                  QLoc::t("Requests", "FreeGiftBody"));
}

// The base call leads to close() below, so a decline runs the callback too.
void PopupThankFriends_iOS_iPhone::onCloseDialog(platform::Event& e) {
    count(COUNTER, "decline");
    PopupDialog::onCloseDialog(e);
}

void PopupThankFriends_iOS_iPhone::close() {
    PopupDialog::close();
    // The callback moves the round on (the score dialog's grant): never twice for one showing.
    if (!m_open) return;
    // Cleared before the callback runs, so a close() made from inside it can't run it again.
    m_open = false;
    if (auto callback = m_callback) callback();
}

}  // namespace qrx
