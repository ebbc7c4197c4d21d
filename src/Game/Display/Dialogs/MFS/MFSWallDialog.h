#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Managers/PopupDialogData.h"
#include "Game/Managers/Viral/MFSListItemData.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "norvo2/rad/lists/StackList.h"
#include "platform/core/Connection.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace norvo2 {
class GridSkipList;
}

namespace qrx {

class QCommonButton;
class QCommonToggleButton;
class RequestBase;

/// The tick box of a wall cell.
class MFSCheckButtonContainer : public norvo2::EmptyContainer {
public:
    MFSCheckButtonContainer();
    /// Binds the box once the art's children are in place.
    void bind();
    std::shared_ptr<QCommonToggleButton> checkBox;
};

/// A wall cell's name, shrunk to fit its field: first to the width, then to
/// the field's height as drawn, never below 8 pt.
class MFSFriendNameEMContainer : public norvo2::EmptyContainer {
public:
    MFSFriendNameEMContainer();
    void bind();
    void setName(const std::string& name);
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> userNameVCenterLayout;

private:
    double m_drawnHeight = 0;
};

/// One friend of the wall: the box, then the name, side by side.
class MFSWallFriendItemContainer : public norvo2::HStackList {
public:
    /// A cell from the art's parts; null without them.
    static std::shared_ptr<MFSWallFriendItemContainer> make(const MFSListItemData& record);
    void init(const MFSListItemData& record);
    std::shared_ptr<MFSCheckButtonContainer> box;
    std::shared_ptr<MFSFriendNameEMContainer> name;
    const std::string& uid() const { return m_uid; }

private:
    std::string m_uid;
};

/// The friend wall: up to 50 preselected friends, all ticked, on up to five
/// pages of 5 x 2, and one button that invites them all or sends them all
/// a gift. It closes once the request is reported sent.
class MFSWallDialog : public norvo2::QBaseDialog {
public:
    static constexpr const char* TYPE_INVITE = "invite_friend";
    static constexpr const char* TYPE_GIFT = "send_gift";
    static constexpr int WIDTH = 5, HEIGHT = 2, ALL_HEIGHT = 5;
    static constexpr int MAX_FRIENDS = WIDTH * HEIGHT * ALL_HEIGHT;
    static constexpr uint32_t REWARD_COLOR = 0x279815;

    using Data = MFSWallDialogData;

    MFSWallDialog();
    ~MFSWallDialog() override;
    void initDisplay() override;
    static Data fromRecord(const nlohmann::ordered_json& record) { return Data::fromRecord(record); }
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    void onCloseDialog(platform::Event& e) override;

    std::shared_ptr<norvo2::GridSkipList> friendList0, friendList1, friendList2, friendList3, friendList4;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> descHCenterLayout, headerHCenterLayout;
    std::shared_ptr<platform::MovieClip> mcKalith;
    std::shared_ptr<QCommonButton> okBtn;

    const std::set<std::string>& selected() const { return _selected; }
    std::vector<norvo2::GridSkipList*> pages() const;
    /// The ids shown on a page, in order.
    std::vector<std::string> idsOnPage(int page) const;

private:
    void fill(const std::vector<SocialNetworkUser>& friends);
    void onTick(const std::string& uid, bool ticked);
    void onSend();
    void updateButton();
    void count(const std::string& action);
    void stopListening();

    std::string m_type, m_giftName;
    std::set<std::string> _selected;
    std::shared_ptr<RequestBase> m_request;
    platform::ConnectionBag m_requestConns;
    platform::ScopedConnection m_pressConn;
    bool m_closed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
