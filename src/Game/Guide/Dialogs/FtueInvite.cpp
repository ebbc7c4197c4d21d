/*
 * Shows a list of friends to invite, keeps the set of ticked ids and sends one request to them.
 * The ids come from setData() or, failing that, from an asynchronous friend list answer, and both
 * paths end in initFriendList(). Rows report ticks back through onTick(), which changes the
 * selection that the invite button and the request both read. While m_request is set a request is
 * running and the button stays off; its sent or cancelled event ends that state.
 */
#include "Game/Guide/Dialogs/FtueInvite.h"

#include "Engine/Test/TestLogClient.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

FTUEMFSFriendItemContainer::FTUEMFSFriendItemContainer() {
    declareMember("txt", txt);
    declareMember("userNameVCenterLayout", userNameVCenterLayout);
    declareMember("checkBox", checkBox);
}

std::shared_ptr<FTUEMFSFriendItemContainer> FTUEMFSFriendItemContainer::make(const MFSListItemData& record) {
    auto row = platform::ArtLibrary::getInstance().createAs<FTUEMFSFriendItemContainer>("FTUEMFSFriendItemContainer");
    if (row) row->init(record);
    return row;
}

void FTUEMFSFriendItemContainer::init(const MFSListItemData& record) {
    m_record = record;
    norvo2::QuiUtil::setNamedInstances(*this);
    if (txt) txt->setText(record.user.name);
    // Done after the text is set, so the layout works with the final name.
    norvo2::QuiUtil::doLayoutOf(userNameVCenterLayout.get());
    if (!checkBox) return;
    // The starting tick is set before the click handler is installed, so it can't be reported as a
    // player's click.
    if (record.checked) checkBox->setToggled();
    auto cb = record.callback;
    const std::string uid = record.user.uid;
    // A raw pointer, because the handler is stored in the box itself; a shared one would make the
    // box own itself.
    QCommonToggleButton* box = checkBox.get();
    checkBox->setMouseClickFunction([cb, uid, box] {
        if (cb) cb(uid, box->currentLabel() == MFSListItemData::CHECKBOX_CHECKED_LABEL);
    });
}

FtueInvite::FtueInvite() {
    declareMember("inviteBtn", inviteBtn);
    declareMember("list", list);
    declareMember("headerLayout", headerLayout);
}

FtueInvite::~FtueInvite() { stopListening(); }

void FtueInvite::initDisplay() {
    if (inviteBtn) {
        inviteBtn->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Invite_Btn"));
        // Off until initFriendList() has filled the selection, which may be later when the friends
        // have to be requested.
        inviteBtn->setEnabled(false);
        inviteBtn->setMouseClickFunction([this] { onInviteClick(); });
    }
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Invite_Title"));
    norvo2::QuiUtil::doLayoutOf(headerLayout.get());
}

void FtueInvite::setData(const Data& data) {
    m_withoutSlide = data.withoutSlide;
    if (data.friends) {
        initFriendList(*data.friends);
        return;
    }
    // The token expires with the dialog, so a late answer returns before it touches a destroyed
    // object.
    std::weak_ptr<bool> alive = m_alive;
    FriendListBuf::getInstance().requestFriendList(
        FriendListBuf::PRESELECTED_INVITE, [this, alive](const FriendListBuf::Answer& answer) {
            if (alive.expired()) return;
            std::vector<std::string> uids;
            for (const auto& u :
                 MFSManager::getInstance().getInviteListWithMaxNum(answer, MFSManager::MAX_FRIENDS_NUM_12))
                uids.push_back(u.uid);
            initFriendList(uids);
        });
}

void FtueInvite::initFriendList(const std::vector<std::string>& uids) {
    if (!list) {
        engine::TestLogClient::LOG_TO_SERVER(
            "FtueInvite.initFriendList Fatal Error! GridSkipList not exists in dialog instance,please check assets!");
        return;
    }
    list->clear();
    list->init();
    // 4 columns by 3 rows give 12 cells, as many as the largest list taken from the friend answer.
    list->setSize(COLUMNS, ROWS);
    list->setCurrentIndex(0);
    list->displayVertically();
    const auto& fb = FacebookManager::getInstance();
    for (const auto& uid : uids) {
        MFSListItemData record;
        record.user = {uid, fb.getNameByQid(uid), "", "", ""};
        record.checked = true;
        record.preferred = true;
        record.callback = [this](const std::string& id, bool ticked) { onTick(id, ticked); };
        list->addItemLazy(
            [record]() -> std::shared_ptr<platform::DisplayObject> { return FTUEMFSFriendItemContainer::make(record); },
            uid);
        // The selection is filled here and not by the rows, which are created lazily, so friends
        // whose row was never built are invited too. An empty id gets a row but is never selected.
        if (!uid.empty()) m_selection.insert(uid);
    }
    list->updateDisplay();
    updateInviteButton();
}

// Keeps the selection in step with the boxes. With a and b ticked, unticking a leaves {b} and the
// button on; unticking b as well empties the set and turns it off. Repeated ticks of one id change
// nothing, since this is a set.
void FtueInvite::onTick(const std::string& uid, bool ticked) {
    if (uid.empty()) return;
    if (ticked)
        m_selection.insert(uid);
    else
        m_selection.erase(uid);
    updateInviteButton();
}

void FtueInvite::updateInviteButton() {
    if (inviteBtn) inviteBtn->setEnabled(!m_selection.empty() && !m_request);
}

// Showing and closing are counted separately for the form inside the tutorial and the one after a
// round. Only the latter passes the number of rounds played, which is 0 without a player.
void FtueInvite::countShowOrClose(bool show) {
    auto& stats = StatsTrackingManager::instance();
    if (m_withoutSlide) {
        if (show)
            stats.onFtueInviteShownInFTUE();
        else
            stats.onFtueInviteClosedInFTUE();
        return;
    }
    const int rounds = Global::player ? Global::player->roundPlayed() : 0;
    if (show)
        stats.onFtueInviteShownAfterOneRound(rounds);
    else
        stats.onFtueInviteClosedAfterOneRound(rounds);
}

void FtueInvite::show() {
    const platform::Point dest{DEST_X, DEST_Y};
    // The in-tutorial form is there at once; the other comes down from above.
    const bool placed = m_withoutSlide;
    // The sliding form starts one normal screen height above its goal: with a height of 600, y
    // runs from 78 - 600 = -522 to 78 in half a second.
    DialogUtil::slideInAndShow(getDisplayObject(), placed ? dest : platform::Point{dest.x, dest.y - UI::SIZE_NORMAL.y},
                               dest, placed ? 0 : 0.5);
    countShowOrClose(true);
}

void FtueInvite::onInviteClick() {
    // A click while a request is running is dropped, so two requests never overlap.
    if (m_request) return;
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLICK_ON_BUTTON, DialogCount::D_FTUE_INVITE);
    std::vector<std::string> uids;
    for (const auto& u : m_selection)
        if (!u.empty()) uids.push_back(u);
    auto& mfs = MFSManager::getInstance();
    if (!uids.empty()) {
        StatsTrackingManager::instance().fireInvitePixels();
        if (inviteBtn) inviteBtn->setEnabled(false);
        // Set before the listeners and the send, because m_request is also what marks a request as
        // running. Both listeners are attached before sendRequest(), so an event raised during the
        // call is not missed.
        m_request = std::make_shared<NeighborRequest>(REQUEST_SOURCE);
        std::weak_ptr<bool> alive = m_alive;
        m_requestConns += m_request->addEventListener(RequestEvent::REQUEST_SENT, [this, alive](platform::Event&) {
            if (alive.expired()) return;
            engine::TestLogClient::LOG_TO_SERVER("FtueInvite.onRequestSuccess");
            stopListening();
            // Goes straight to close(), not through onCloseClick(), so a sent invite is neither
            // marked as a weak desire nor counted as closed by the player.
            close();
        });
        m_requestConns += m_request->addEventListener(RequestEvent::REQUEST_CANCELLED, [this, alive](platform::Event&) {
            if (alive.expired()) return;
            engine::TestLogClient::LOG_TO_SERVER("FtueInvite.onRequestCancel");
            // Must come before the button update, which keeps the button off as long as m_request
            // is set.
            stopListening();
            updateInviteButton();
        });
        mfs.sendRequest(m_request, uids, MFSManager::TIME_LIMIT_FLAG_PREFIX_0);
    }
    // Reached with an empty selection too; the click alone marks the desire.
    mfs.markDesireAsStrong();
}

// Drops the listeners and frees the dialog for another request. It is harmless when none is
// running, as in the destructor.
void FtueInvite::stopListening() {
    m_requestConns.clear();
    m_request.reset();
}

void FtueInvite::onCloseDialog(platform::Event&) { onCloseClick(); }

void FtueInvite::onCloseClick() {
    // Checked here as well as in close(), so a second click doesn't repeat the weak mark and the
    // closing count.
    if (m_closed) return;
    close();
    MFSManager::getInstance().markDesireAsWeak();
    countShowOrClose(false);
}

void FtueInvite::close() {
    if (m_closed) return;
    // Set before the rest, so a nested or repeated call neither counts nor slides the dialog
    // again.
    m_closed = true;
    QBaseDialog::close();
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLOSE, DialogCount::D_FTUE_INVITE);
    DialogUtil::slideUpAndClose(getDisplayObject(), 0.5);
}

}  // namespace qrx
