#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Managers/PopupDialogData.h"
#include "Game/Managers/Viral/MFSListItemData.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class GridSkipList;
}

namespace qrx {

class QCommonButton;
class QCommonToggleButton;
class NeighborRequest;

/// One friend of the invite: the name and a tick box.
class FTUEMFSFriendItemContainer : public norvo2::EmptyContainer {
public:
    FTUEMFSFriendItemContainer();
    /// Builds a row from its art ("FTUEMFSFriendItemContainer"); null without the art.
    static std::shared_ptr<FTUEMFSFriendItemContainer> make(const MFSListItemData& record);
    void init(const MFSListItemData& record);

    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> userNameVCenterLayout;
    std::shared_ptr<QCommonToggleButton> checkBox;
    const std::string& friendUid() const { return m_record.user.uid; }

private:
    MFSListItemData m_record;
};

/// The invite at the end of the tutorial (or after a round): up to 12
/// friends who may be asked again, all ticked, and one neighbour request to
/// the ticked ones. A sent request closes it; a cancelled one frees the
/// friends again and lets the player try once more.
class FtueInvite : public norvo2::QBaseDialog {
public:
    static constexpr double DEST_X = 150, DEST_Y = 78;
    static constexpr int COLUMNS = 4, ROWS = 3;
    static constexpr const char* REQUEST_SOURCE = "ftue_invite";

    FtueInvite();
    ~FtueInvite() override;
    void initDisplay() override;
    using Data = FtueInviteData;
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    void onInviteClick();
    void onCloseClick();
    /// The close button: closes, then the player leans to the weak invite roll.
    void onCloseDialog(platform::Event& e) override;

    std::shared_ptr<QCommonButton> inviteBtn;
    std::shared_ptr<norvo2::GridSkipList> list;
    std::shared_ptr<platform::DisplayObject> headerLayout;

    const std::set<std::string>& selection() const { return m_selection; }
    bool withoutSlide() const { return m_withoutSlide; }

private:
    void initFriendList(const std::vector<std::string>& uids);
    void onTick(const std::string& uid, bool ticked);
    void updateInviteButton();
    void countShowOrClose(bool show);
    void stopListening();
    bool m_withoutSlide = false, m_closed = false;
    std::set<std::string> m_selection;
    std::shared_ptr<NeighborRequest> m_request;
    platform::ConnectionBag m_requestConns;
    platform::ScopedConnection m_closeBtnConn;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
