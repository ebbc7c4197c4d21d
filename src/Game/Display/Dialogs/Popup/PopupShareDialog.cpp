/*
 * Gives the share popups one button whose meaning is settled at show(): publish the subclass's
 * feed story, or just close for a new player. Subclasses supply only the counter and the story.
 */
#include "Game/Display/Dialogs/Popup/PopupShareDialog.h"

#include "Engine/GlobalEngine.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/SocialShareManager.h"
#include "QLocalization/QLoc.h"
#include "norvo2/rad/buttons/QButton.h"

namespace qrx {

PopupShareDialog::PopupShareDialog() { declareMember("shareButton", shareButton); }

PopupShareDialog::~PopupShareDialog() = default;

void PopupShareDialog::initDisplay() {
    PopupDialog::initDisplay();
    if (shareButton) m_shareConn = shareButton->addReleaseOnce([this] { onShare(); });
}

void PopupShareDialog::show() {
    // Read once per showing, so the caption, the press and the counting agree even if the player's
    // status changes meanwhile.
    m_isNew = playerIsNew();
    if (shareButton)
        shareButton->setText(
            QLocalization::QLoc::t("Dialogs", m_isNew ? "LUD_Button_Text_OK" : "LUD_Button_Text_Share"));
    if (!m_isNew) count(counter(), "view");
    PopupDialog::show();
}

void PopupShareDialog::onShare() {
    if (m_isNew) {
        close();
        return;
    }
    count(counter(), "send");
    const Feed f = feed(FacebookManager::getInstance().getNameByQid(QIDManager::getQID()));
    const auto appUrl = engine::GlobalEngine::getFlashVar("app_url");
    // Nothing is put between the two parts, so app_url must bring its own separator; without a
    // text there, the bare file name is used.
    const std::string image = (appUrl.is_string() ? appUrl.get<std::string>() : std::string()) + f.image;
    SocialShareManager::getInstance().publishFeed(*this, f.name, f.caption, f.description, {{"feed", 1}}, image);
}

void PopupShareDialog::onCloseDialog(platform::Event& e) {
    if (!m_isNew) count(counter(), "decline");
    PopupDialog::onCloseDialog(e);
}

}  // namespace qrx
