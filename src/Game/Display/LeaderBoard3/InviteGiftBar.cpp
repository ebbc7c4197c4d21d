/*
 * Shows one of four offers, invite or gift, to all friends or to one, and opens the matching
 * dialog on a click. setState stores the state name, switches the art and, for the one-friend
 * states, picks a random friend and asks the picture loader for the portrait. The answer may come
 * later through onPicture, which checks it against the current pick. onClick reads the same stored
 * state and pick, so the dialog is opened for the friend whose picture was asked for.
 */
#include "Game/Display/LeaderBoard3/InviteGiftBar.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
void show(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}
}  // namespace

// Returns the slot by reference, so a caller can assign another loader. The hook's callback
// empties the slot, and the next call finds it empty and puts the default back.
InviteGiftBar::PictureLoader& InviteGiftBar::pictureLoader() {
    static PictureLoader load;
    static const platform::ProcessResetHook hook([] { pictureLoader() = nullptr; });
    if (!load)
        load = [](const std::string& uid, PictureCallback cb, const std::string& url) {
            EmbeddedArt::loadUserPicture(uid, std::move(cb), url);
        };
    return load;
}

InviteGiftBar::InviteGiftBar() {
    mcInviteBg = findChild<platform::DisplayObject>("mcInviteBg");
    mcGiftBg = findChild<platform::DisplayObject>("mcGiftBg");
    mcInviteDefaultIcon = findChild<platform::DisplayObject>("mcInviteDefaultIcon");
    mcInviteIconBg = findChild<platform::DisplayObject>("mcInviteIconBg");
    mcIconHolder = findChild<platform::Sprite>("mcIconHolder");
    mcGiftIcon = findChild<platform::DisplayObject>("mcGiftIcon");
    mcGiftIconBg = findChild<platform::DisplayObject>("mcGiftIconBg");
    inviteBtn = findChild<platform::DisplayObject>("inviteBtn");
    giftBtn = findChild<platform::DisplayObject>("giftBtn");
    txt = findChild<platform::TextField>("txt");
    // The bar as a whole takes the click.
    setMouseChildren(false);
    setButtonMode(true);
    m_conns += addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClick(); });
    if (txt) DialogUtil::getInstance().formateTextFields({txt.get()});
}

// An unknown name is stored but leaves the look and the pick as they were, and onClick then does
// nothing. For "giftOne" the gift background, the gift button and the icon holder are shown, while
// mcGiftIcon is hidden because the friend's picture takes its place.
void InviteGiftBar::setState(const std::string& state, const std::vector<SocialNetworkUser>& users) {
    m_state = state;
    const bool invite = state == STATE_INVITE, inviteOne = state == STATE_INVITE_ONE, gift = state == STATE_GIFT,
               giftOne = state == STATE_GIFT_ONE;
    if (invite || inviteOne || gift || giftOne) {
        const bool inviteLook = invite || inviteOne, one = inviteOne || giftOne;
        show(mcInviteBg, inviteLook);
        show(mcGiftBg, !inviteLook);
        show(mcInviteDefaultIcon, invite);
        show(mcInviteIconBg, inviteLook);
        show(mcIconHolder, one);
        show(mcGiftIcon, gift);
        show(mcGiftIconBg, !inviteLook);
        show(inviteBtn, inviteLook);
        show(giftBtn, !inviteLook);
        if (txt)
            txt->setText(QLocalization::QLoc::t(
                "Dialogs", inviteLook ? "UI_Dialog_LeaderBoard_Invite" : "UI_Dialog_LeaderBoard_SendGift"));
        // The states for all friends clear the pick, which also makes onPicture drop an answer
        // still on its way.
        m_chosen = one ? MathUtil::randomElement(users) : std::nullopt;
    }
    if (m_chosen && mcIconHolder) {
        mcIconHolder->removeChildren();
        // The bar alone owns m_alive, so the weak pointer expires with the bar. The callback tests
        // it before touching this, because a picture may arrive after the bar is gone.
        std::weak_ptr<int> alive = m_alive;
        pictureLoader()(
            m_chosen->uid,
            [this, alive](std::shared_ptr<platform::DisplayObject> picture, const std::string& uid) {
                if (!alive.expired()) onPicture(picture, uid);
            },
            m_chosen->picture);
    }
}

// If friend A is picked and then friend B, A's answer carries a uid that no longer matches and is
// not added to the holder.
void InviteGiftBar::onPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& uid) {
    // A late answer for an earlier pick is dropped.
    if (!m_chosen || m_chosen->uid != uid || !picture || !mcIconHolder) return;
    // The picture is forced to 50 by 50 whatever its own size, so a bitmap is smoothed to scale
    // cleanly.
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(picture.get())) bmp->setSmoothing(true);
    picture->setWidth(50);
    picture->setHeight(50);
    mcIconHolder->addChild(picture);
}

void InviteGiftBar::onClick() {
    const char* action = nullptr;
    if (m_state == STATE_INVITE) action = DialogCount::A_INVITE_ALL;
    if (m_state == STATE_INVITE_ONE) action = DialogCount::A_INVITE_ONE;
    if (m_state == STATE_GIFT) action = DialogCount::A_GIFT_ALL;
    if (m_state == STATE_GIFT_ONE) action = DialogCount::A_GIFT_ONE;
    // With no known state there is nothing to open, and the click is not counted either.
    if (!action) return;
    DialogCount::count(DialogCount::C_UI, DialogCount::K_LEADER_BOARD, DialogCount::T_LEADER_BOARD_ROLL, action,
                       DialogCount::A_CLICK);
    std::vector<std::string> ids;
    // Holds at most one uid. The state for inviting all passes an empty list instead, and a
    // one-friend state without a pick passes this list empty.
    if (m_chosen) ids.push_back(m_chosen->uid);
    const std::string source = DialogCount::S_LEADBOARD_BOTTOM_BAR;
    auto* ui = Global::ui.get();
    if (m_state == STATE_INVITE || m_state == STATE_INVITE_ONE) {
        // Without a UI the click has been counted but no friend dialog opens.
        if (ui)
            ui->showFriendDialog(NeighborRequest::NEIGHBOR_REQUEST, "", source,
                                 m_state == STATE_INVITE_ONE ? ids : std::vector<std::string>{});
        return;
    }
    if (m_state == STATE_GIFT) {
        if (GameConfig::ENABLE_INCENTIVE_GIFT) {
            if (ui)
                ui->showFriendDialog(GiftRequest::GIFT_REQUEST, std::string(GameConfig::GAME_ITEM_MYSTERY_GIFT_NAME),
                                     source);
        } else {
            PopupManager::getInstance().oldShowDialog("SendGiftDialog", true,
                                                      SendGiftDialog::Data{GameConfig::FREE_GIFT_ITEMS, source});
        }
        return;
    }
    // One friend's gift.
    std::string item = GameConfig::GAME_ITEM_MYSTERY_GIFT_NAME;
    // With incentive gifts on, the mystery gift set above is sent. Otherwise one free item is
    // drawn at random, and if none comes back the click ends here without a dialog.
    if (!GameConfig::ENABLE_INCENTIVE_GIFT) {
        const auto pick = MathUtil::randomElement(GameConfig::FREE_GIFT_ITEMS);
        if (!pick) return;
        item = *pick;
    }
    if (ui) ui->showFriendDialog(GiftRequest::GIFT_REQUEST, item, source, ids);
}

}  // namespace qrx
