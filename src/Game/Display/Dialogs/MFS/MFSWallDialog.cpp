/*
 * Shows a wall of ticked friends and sends one request to those still ticked. setData picks the
 * texts by type and gets the friends, either from its data or through FriendListBuf and
 * MFSManager; fill spreads them over the pages and records their ids in _selected. Ticks edit that
 * set, and onSend turns it into a request whose events close the wall or free the button again.
 * Callbacks that may outlive the dialog hold a weak pointer to m_alive and do nothing once it has
 * expired.
 */
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"

#include <nlohmann/json.hpp>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

// -- cells -------------------------------------------------------------------

MFSCheckButtonContainer::MFSCheckButtonContainer() { declareMember("checkBox", checkBox); }

// The constructor only declares the member name; checkBox is filled here, so this must run before
// the box is used.
void MFSCheckButtonContainer::bind() {
    norvo2::QuiUtil::setNamedInstances(*this);
    doLayout();
}

MFSFriendNameEMContainer::MFSFriendNameEMContainer() {
    declareMember("txt", txt);
    declareMember("userNameVCenterLayout", userNameVCenterLayout);
}

void MFSFriendNameEMContainer::bind() {
    norvo2::QuiUtil::setNamedInstances(*this);
    // The height has to be noted before setName first runs, because fitting a name changes the
    // field.
    if (txt) m_drawnHeight = txt->boxHeight();
}

// The order matters: text first, then the width fit, then the drawn height put back for the height
// fit, and the layouts last because they depend on the final text size.
void MFSFriendNameEMContainer::setName(const std::string& name) {
    if (!txt) return;
    txt->setText(name);
    norvo2::QuiUtil::shrinkFontToHSize(*txt);
    // The height pass measures against the field as drawn, not the width
    // pass's fitted height, so a name that fits keeps its size.
    if (m_drawnHeight > 0) txt->setHeight(m_drawnHeight);
    norvo2::QuiUtil::shrinkFontToVSize(*txt);
    norvo2::QuiUtil::doLayoutOf(userNameVCenterLayout.get());
    doLayout();
}

std::shared_ptr<MFSWallFriendItemContainer> MFSWallFriendItemContainer::make(const MFSListItemData& record) {
    auto cell = std::make_shared<MFSWallFriendItemContainer>();
    cell->init(record);
    return cell->box && cell->name ? cell : nullptr;
}

void MFSWallFriendItemContainer::init(const MFSListItemData& record) {
    m_uid = record.user.uid;
    auto& art = platform::ArtLibrary::getInstance();
    box = art.createAs<MFSCheckButtonContainer>("MFSCheckButtonContainer");
    name = art.createAs<MFSFriendNameEMContainer>("MFSFriendNameEMContainer");
    // Both parts are needed: with either one missing nothing is added, and make returns null in
    // place of a half-built cell.
    if (!box || !name) return;
    box->bind();
    name->bind();
    setPadding(0);
    addItem(box);
    addItem(name);
    name->setName(record.user.name);
    if (!box->checkBox) return;
    if (record.checked) box->checkBox->setToggled();
    auto cb = record.callback;
    const std::string uid = record.user.uid;
    // The handler is stored on this very button, so it captures a plain pointer; a shared one
    // would make the button keep itself alive.
    QCommonToggleButton* b = box->checkBox.get();
    box->checkBox->setMouseClickFunction([cb, uid, b] {
        // The new state is read from the button's label at the moment of the click.
        if (cb) cb(uid, b->currentLabel() == MFSDialog::CHECKBOX_CHECKED_LABEL);
    });
}

// -- the wall ----------------------------------------------------------------

MFSWallDialog::MFSWallDialog() {
    declareMember("friendList0", friendList0);
    declareMember("friendList1", friendList1);
    declareMember("friendList2", friendList2);
    declareMember("friendList3", friendList3);
    declareMember("friendList4", friendList4);
    declareMember("descTxt", descTxt);
    declareMember("descHCenterLayout", descHCenterLayout);
    declareMember("headerHCenterLayout", headerHCenterLayout);
    declareMember("mcKalith", mcKalith);
    declareMember("okBtn", okBtn);
}

// Drops the request's listeners, which capture this. Destroying m_alive afterwards turns off the
// callbacks that are still held elsewhere.
MFSWallDialog::~MFSWallDialog() { stopListening(); }

// The position in this vector is the page number. An entry is null if the art has no such list, so
// callers test each one.
std::vector<norvo2::GridSkipList*> MFSWallDialog::pages() const {
    return {friendList0.get(), friendList1.get(), friendList2.get(), friendList3.get(), friendList4.get()};
}

// The button starts disabled and without text: setData gives it a label and updateButton enables
// it once friends are selected.
void MFSWallDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (mcKalith) mcKalith->gotoAndStop(1);
    for (auto* p : pages())
        if (p) p->init();
    if (!okBtn) return;
    okBtn->setEnabled(false);
    okBtn->setText("");
    m_pressConn = okBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { onSend(); });
}

// A type other than the two known ones gets empty texts, and shows friends only if the data brings
// its own list.
void MFSWallDialog::setData(const Data& data) {
    m_type = data.type;
    m_giftName = data.giftName;
    std::string title, desc, button, reward;
    int frame = 0;
    if (m_type == TYPE_INVITE) {
        title = QLoc::t("Dialogs", "MFSWall_InviteFriend_title");
        button = QLoc::t("Dialogs", "MFSWall_Invite_Btn");
        frame = 2;
    } else if (m_type == TYPE_GIFT) {
        reward = QLoc::t("Dialogs", "MFSWall_SendGift_DescReward");
        desc = QLoc::t("Dialogs", "MFSWall_SendGift_Desc", {{"reward", reward}});
        title = QLoc::t("Dialogs", "MFSWall_SendGift_title");
        button = QLoc::t("Dialogs", "MFSWall_SendGift_Btn");
        frame = 1;
    }
    if (titleTxt) titleTxt->setText(title);
    if (okBtn) okBtn->setText(button);
    // Frame 0 stands for no choice and leaves the clip where it is.
    if (mcKalith && frame) mcKalith->gotoAndStop(frame);
    if (descTxt) {
        descTxt->setText(desc);
        // Only the first occurrence of the reward is coloured; an empty reward is skipped because
        // find would match it at position 0.
        const auto at = reward.empty() ? std::string::npos : desc.find(reward);
        if (at != std::string::npos) {
            // Character positions, not bytes: the texts are UTF-8.
            auto cps = [](const std::string& s, size_t end) {
                int n = 0;
                // Counts the bytes that start a character, skipping UTF-8 continuation bytes. With
                // desc "é +5" and reward "+5", find returns byte 3, begin becomes 2 and the
                // coloured range is 2 to 4.
                for (size_t i = 0; i < end && i < s.size(); ++i)
                    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
                return n;
            };
            platform::TextFormat f;
            f.color = REWARD_COLOR;
            const int begin = cps(desc, at);
            descTxt->setTextFormat(f, begin, begin + cps(reward, reward.size()));
        }
    }
    norvo2::QuiUtil::doLayoutOf(headerHCenterLayout.get());
    norvo2::QuiUtil::doLayoutOf(descHCenterLayout.get());
    // A list in the data takes precedence, and no friend list is requested.
    if (data.friendList) {
        fill(*data.friendList);
        return;
    }
    if (m_type != TYPE_INVITE && m_type != TYPE_GIFT) return;
    const bool invite = m_type == TYPE_INVITE;
    std::weak_ptr<bool> alive = m_alive;
    FriendListBuf::getInstance().requestFriendList(
        invite ? FriendListBuf::PRESELECTED_INVITE : FriendListBuf::PRESELECTED_GIFT,
        [this, alive, invite](const FriendListBuf::Answer& answer) {
            // The answer may arrive after the dialog is destroyed, so this must come before any
            // use of this.
            if (alive.expired()) return;
            auto& mfs = MFSManager::getInstance();
            fill(invite ? mfs.getInviteListWithMaxNum(answer, MAX_FRIENDS)
                        : mfs.getGiftListWithMaxNum(answer, MAX_FRIENDS));
        });
}

// An empty list returns before the pages are touched, so they and the button stay as they are.
void MFSWallDialog::fill(const std::vector<SocialNetworkUser>& friends) {
    if (friends.empty()) return;
    for (auto* p : pages()) {
        if (!p) continue;
        p->setVisible(false);
        p->clear();
    }
    const int n = std::min(static_cast<int>(friends.size()), MAX_FRIENDS);
    // Rounds up: 23 friends give (23 + 9) / 10 = 3 pages, the last with 3 cells. The cap of 50
    // gives 5 pages, which keeps the index below within pages().
    const int numPages = (n + WIDTH * HEIGHT - 1) / (WIDTH * HEIGHT);
    auto all = pages();
    std::weak_ptr<bool> alive = m_alive;
    for (int p = 0; p < numPages; ++p) {
        auto* page = all[static_cast<size_t>(p)];
        // Friends that belong to an absent page are neither shown nor selected.
        if (!page) continue;
        page->setVisible(true);
        page->displayHorizontally();
        page->setCurrentIndex(0);
        for (int i = p * WIDTH * HEIGHT; i < n && i < (p + 1) * WIDTH * HEIGHT; ++i) {
            const auto& u = friends[static_cast<size_t>(i)];
            MFSListItemData record;
            record.user = u;
            record.checked = true;
            record.preferred = true;
            record.highlighted = false;
            record.callback = [this, alive](const std::string& id, bool ticked) {
                if (!alive.expired()) onTick(id, ticked);
            };
            // The cell is built on demand from its own copy of the record, so the friends vector
            // need not outlive this call. The selection is filled here and does not wait for the
            // cells.
            page->addItemLazy(
                [record]() -> std::shared_ptr<platform::DisplayObject> {
                    return MFSWallFriendItemContainer::make(record);
                },
                u.uid);
            // A set, so a friend listed twice is sent to once.
            _selected.insert(u.uid);
        }
        page->setSize(WIDTH, HEIGHT);
    }
    updateButton();
}

// A page number out of range or an absent page gives an empty list. Items whose data is not a
// string are skipped, as the pointer form of any_cast returns null for them.
std::vector<std::string> MFSWallDialog::idsOnPage(int page) const {
    std::vector<std::string> out;
    auto all = pages();
    if (page < 0 || page >= static_cast<int>(all.size()) || !all[static_cast<size_t>(page)]) return out;
    for (auto& e : all[static_cast<size_t>(page)]->m_items)
        if (auto* s = std::any_cast<std::string>(&e->data)) out.push_back(*s);
    return out;
}

void MFSWallDialog::onTick(const std::string& uid, bool ticked) {
    if (ticked)
        _selected.insert(uid);
    else
        _selected.erase(uid);
    updateButton();
}

// The one rule for the button: at least one friend ticked and no request under way. Call it after
// changing either.
void MFSWallDialog::updateButton() {
    if (okBtn) okBtn->setEnabled(!_selected.empty() && !m_request);
}

// m_request doubles as the busy flag, so a second press during a request is ignored.
void MFSWallDialog::onSend() {
    if (m_request || !okBtn || !okBtn->enabled()) return;
    std::vector<std::string> ids;
    // Empty ids are dropped; if nothing else is left, the method returns with the button still
    // enabled.
    for (const auto& id : _selected)
        if (!id.empty()) ids.push_back(id);
    if (ids.empty()) return;
    okBtn->setEnabled(false);
    if (m_type == TYPE_GIFT) {
        // A gift wall without a gift has nothing to send; its button stays off.
        if (m_giftName.empty()) return;
        m_request = MFSRequests::gift(m_giftName, GiftRequest::FROM_MFS_WALL, "", GiftRequest::GIFT_TYPE_INFINITE);
    } else if (m_type == TYPE_INVITE) {
        m_request = std::make_shared<NeighborRequest>(NeighborRequest::FROM_MFS_WALL);
    } else {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // Both listeners are attached before sendRequest, so an event raised during that call is not
    // missed.
    m_requestConns += m_request->addEventListener(RequestEvent::REQUEST_SENT, [this, alive](platform::Event&) {
        if (alive.expired()) return;
        stopListening();
        close();
    });
    m_requestConns += m_request->addEventListener(RequestEvent::REQUEST_CANCELLED, [this, alive](platform::Event&) {
        if (alive.expired()) return;
        // The request must be released before updateButton, which keeps the button off while
        // m_request is set. The ticks are kept, so the player can press again.
        stopListening();
        updateButton();
    });
    MFSManager::getInstance().sendRequest(m_request, ids, MFSManager::TIME_LIMIT_FLAG_PREFIX_0);
}

void MFSWallDialog::stopListening() {
    m_requestConns.clear();
    m_request.reset();
}

// Invitations are counted with the player's rounds, 0 if there is no player, and gifts with a
// fixed word. Other types are not counted.
void MFSWallDialog::count(const std::string& action) {
    if (m_type == TYPE_INVITE) {
        const int rounds = Global::player ? Global::player->roundPlayed() : 0;
        DialogCount::count("ui", "dialog", "mfs_50_invite", std::to_string(rounds), action);
    } else if (m_type == TYPE_GIFT) {
        DialogCount::count("ui", "dialog", "mfs_50_gift", "refresh", action);
    }
}

void MFSWallDialog::show() {
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    // The popup manager gets a weak pointer, so a dialog that is gone by the time the callback
    // runs is simply not shown.
    PopupManager::getInstance().oldDisplayDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        // Centres the dialog: 600 wide on a stage 800 wide, it would end at x = 100. It starts at
        // that x, one stage height above the top, and slides down.
        t.x = (UI::SIZE_NORMAL.x - d->width()) / 2;
        t.y = (UI::SIZE_NORMAL.y - d->height()) / 2;
        t.ease = platform::Ease::cubicOut;
        DialogUtil::getInstance().showDialogWithBack(d, false, platform::Point{*t.x, -UI::SIZE_NORMAL.y}, 0.5, t);
    });
    count("show");
}

void MFSWallDialog::onCloseDialog(platform::Event&) {
    // Tested here as well as in close(), since otherwise a repeated close event would be counted
    // again. The close after a sent request goes straight to close() and is not counted.
    if (m_closed) return;
    close();
    count("close");
}

void MFSWallDialog::close() {
    if (m_closed) return;
    // Set before anything else so that a nested or repeated call returns at once and the slide-out
    // starts only once.
    m_closed = true;
    QBaseDialog::close();
    stopListening();
    DialogUtil::slideUpAndClose(getDisplayObject(), 0.5, -UI::SIZE_NORMAL.y);
}

}  // namespace qrx
