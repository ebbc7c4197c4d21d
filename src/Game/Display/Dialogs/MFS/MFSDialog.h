#pragma once
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSListItemData.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace norvo2 {
class GridSkipList;
class QSelectableButton;
class TabGroup;
}  // namespace norvo2

namespace qrx {

class QCommonButton;
class QCommonToggleButton;
class RequestBase;

/// One row of the friend selector: a tick box, the friend's name and a
/// highlight behind it.
class MFSListItem : public norvo2::EmptyContainer {
public:
    MFSListItem();
    /// A row from its art ("MFSListItem"); null without the art.
    static std::shared_ptr<MFSListItem> make(const MFSListItemData& record);
    void init(const MFSListItemData& record);
    /// The friend the row's box carries.
    const SocialNetworkUser& data() const { return m_record.user; }

    std::shared_ptr<QCommonToggleButton> checkBox;
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> highlight;

private:
    MFSListItemData m_record;
};

/// The browser's multi-friend selector: friends from up to three groups
/// (tabs), searchable, ticked into a chosen list and sent one request per
/// press of Send, at most MAX_SEND friends a request. Friends under this
/// kind's cooldown are left out; the dialog closes by itself once the last
/// request is reported sent and no friend is left in its lists.
class MFSDialog : public norvo2::QBaseDialog {
public:
    static constexpr const char* CHECKBOX_CHECKED_LABEL = MFSListItemData::CHECKBOX_CHECKED_LABEL;
    static constexpr const char* TAB_ALL = "all";
    static constexpr const char* TAB_LIKE_GAME = "like_game";
    static constexpr int MAX_SEND = 50;
    static constexpr double PROGRESS_MASK_WIDTH = 266;
    static constexpr double DEST_X = 100, DEST_Y = 50;

    MFSDialog();
    ~MFSDialog() override;
    void initDisplay() override;
    struct Data {
        std::string type;  ///< "66004", "66005" or "66006"
        std::string item;  ///< the gift or the item asked for
        std::string source;
        std::vector<std::string> defaultIds;
        std::vector<std::string> preferredIds;
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    /// 0 gives the first tab the selected look, any other index the second.
    void selectTab(int index);

    std::shared_ptr<norvo2::QSelectableButton> btn_all_friend, btn_likeGame_friend, btn_kalith_friend;
    std::shared_ptr<norvo2::GridSkipList> list, resultlist;
    std::shared_ptr<platform::DisplayObject> scrollGroup1, scrollGroup2;
    std::shared_ptr<platform::DisplayObjectContainer> selectAllContainer;
    std::shared_ptr<QCommonToggleButton> selectAllBox;
    std::shared_ptr<platform::TextField> selectAllTxt, searchText, addition_text, selectDescTxt;
    std::shared_ptr<platform::DisplayObject> selectAllEmptyContainer, mcMFSDescLayOut, headerTitleLayOut,
        selectDescTxt_EmptyCoatainer;
    std::shared_ptr<platform::MovieClip> light, imageContainer;
    std::shared_ptr<platform::DisplayObjectContainer> progressBar;
    std::shared_ptr<QCommonButton> btn_ok;

    // -- what the player sees, for the HUD and tests -------------------------
    /// The ids of the candidate and chosen rows, in list order.
    std::vector<std::string> candidateIds() const;
    std::vector<std::string> chosenIds() const;
    const std::vector<std::string>& chosenOrder() const { return m_selectedOrder; }
    const std::set<std::string>& excluded() const { return m_excluded; }
    const std::set<std::string>& sentIds() const { return m_sent; }
    const std::string& cooldownPrefix() const { return m_prefix; }
    const std::string& counterKind() const { return m_counter_func; }
    int sentCount() const { return m_sentCount; }
    int numRequestsSending() const { return m_numRequestsSending; }
    bool friendListLoaded() const { return m_friend_list_loaded; }
    /// Search: each edit rebuilds the lists with the field's text.
    void onSearchEdited();

protected:
    virtual int numRowsOfList() const { return 6; }
    virtual int numRowsOfResultList() const { return 4; }
    virtual void updateInviteButtonEnabled();
    std::optional<platform::Point> getDestinationPoint() override { return platform::Point{DEST_X, DEST_Y}; }
    bool m_closed = false;

private:
    void onFriendGroups(const FriendListBuf::Answer& groups);
    void computeExclusion();
    void rebuildLists(const std::string& search = "");
    void addCandidateRow(const std::string& uid, bool atFront = false);
    void addChosenRow(const std::string& uid);
    void onRowTicked(const std::string& uid, bool ticked);
    void sortCandidates();
    void refreshSelectAll();
    void refreshScrollBars();
    void refreshProgress();
    void refreshSelectDesc();
    void onTabReleased(size_t tab);
    void onSelectAll();
    void onSend();
    void onSearchFocus(bool in);
    void onSearchKey(uint32_t charCode, uint32_t keyCode);
    void onRequestSending(const std::shared_ptr<RequestBase>& r);
    void onRequestCancelled(const std::shared_ptr<RequestBase>& r);
    void onRequestSent(const std::shared_ptr<RequestBase>& r);
    void forgetRequest(const std::shared_ptr<RequestBase>& r);
    void countEvent(const std::string& action, const std::string& detail = "", bool withExtra = false);
    bool knows(const std::string& uid) const;
    std::string nameOf(const std::string& uid) const;
    SocialNetworkUser userOf(const std::string& uid) const;
    std::vector<std::string> groupIdsOfTab(size_t tab) const;
    void layOut(platform::DisplayObject* o);

    std::string m_messageType, m_messageItem, m_openFrom, m_request_type = "gift";
    std::string m_counter_func = "unknown", m_counter_source = "unknown", m_prefix;
    std::vector<std::string> _defaultUids;
    std::set<std::string> _preferred, _highlighted, _selected, m_sent;
    std::vector<std::string> m_selectedOrder;
    std::set<std::string> m_excluded;
    std::vector<std::string> m_tabNames;
    std::map<std::string, std::vector<std::string>> _filterMappings;
    std::vector<std::string> _currentFilter;
    std::map<std::string, std::map<std::string, int>> m_user_order_dict;
    std::string m_sorting_tab_btn_name;
    std::vector<std::shared_ptr<RequestBase>> m_requests;
    std::map<const RequestBase*, platform::ConnectionBag> m_requestConns;
    int m_numRequestsSending = 0, m_sentCount = 0, m_allFriendNumber = 0;
    bool m_friend_list_loaded = false, m_searchFocused = false;
    std::unique_ptr<norvo2::TabGroup> m_tabGroup;
    platform::ConnectionBag m_conns;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
