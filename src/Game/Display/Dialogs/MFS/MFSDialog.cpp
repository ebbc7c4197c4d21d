/*
 * Lets the player pick friends and sends them an invitation, an item request or a gift. setData()
 * turns the message type into texts, counter names and an eligibility prefix, then asks for the
 * friend groups; their answer fills the tabs and the candidate list. Ticking moves a friend
 * between the candidate and chosen lists, while _selected and m_selectedOrder hold the same choice
 * as a set and as a sequence. onSend() moves a batch into m_sent, and the request's events then
 * refresh the lists, give the friends back or close the dialog. Late callbacks check m_alive
 * before touching the dialog.
 */
#include "Game/Display/Dialogs/MFS/MFSDialog.h"

#include <algorithm>
#include <cctype>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/buttons/TabGroup.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
constexpr const char* DIALOGS = "Dialogs";
const char* const TAB_NAMES[] = {"btn_all_friend", "btn_likeGame_friend", "btn_kalith_friend"};

// The unsigned char parameter matters, as tolower() is undefined for negative values. It works
// byte by byte, so multi-byte UTF-8 letters are not folded as characters.
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Rows carry their uid in the list item's data. The pointer form of any_cast gives null for any
// other type, so such a row reads as an empty uid instead of throwing.
std::string uidOf(const norvo2::ListItem& e) {
    const auto* s = std::any_cast<std::string>(&e.data);
    return s ? *s : std::string();
}

/// Drops the last UTF-8 character of `s`.
void popCodePoint(std::string& s) {
    // Continuation bytes have the top bits 10, so the loop removes them until it has also removed
    // a lead or ASCII byte. For "é" (C3 A9), A9 is dropped and the loop goes on, then C3 is
    // dropped and it stops. An empty string stays empty.
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// Encodes one code point as one to four UTF-8 bytes, the lead byte telling the length and each
// later byte carrying six bits. U+00E9 takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29
// gives A9. U+20AC takes the third and gives E2 82 AC.
void appendCodePoint(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Maps a group name from the friend list answer to its label key; an unknown name gives an empty
// key, which the caller shows as an empty label.
std::string tabLabelKey(const std::string& groupName) {
    if (groupName == "AllFriends") return "MFS_AllFriends";
    if (groupName == "LikesGames") return "MFS_LikeGame";
    if (groupName == "KalithFriends") return "MFS_KalithFriends";
    return "";
}
}  // namespace

// -- rows --------------------------------------------------------------------

MFSListItem::MFSListItem() {
    declareMember("checkBox", checkBox);
    declareMember("txt", txt);
    declareMember("highlight", highlight);
}

// Gives null when the art has no such symbol. The lists call this lazily through the closures made
// in addCandidateRow() and addChosenRow().
std::shared_ptr<MFSListItem> MFSListItem::make(const MFSListItemData& record) {
    auto row = platform::ArtLibrary::getInstance().createAs<MFSListItem>("MFSListItem");
    if (row) row->init(record);
    return row;
}

void MFSListItem::init(const MFSListItemData& record) {
    m_record = record;
    // Binds the declared members to the clip's children, so it has to come before the first use of
    // txt, highlight or checkBox.
    norvo2::QuiUtil::setNamedInstances(*this);
    if (txt) {
        txt->setText(record.user.name);
        txt->setTextColor(record.highlighted ? 0x442309 : 0xFFFFFF);
    }
    if (highlight) highlight->setVisible(record.highlighted);
    if (!checkBox) return;
    if (record.checked)
        checkBox->setToggled();
    else
        checkBox->setUntoggled();
    auto cb = record.callback;
    const std::string uid = record.user.uid;
    // A raw pointer is enough because the closure is stored in the box itself; a shared pointer
    // there would make the box own itself.
    QCommonToggleButton* box = checkBox.get();
    // The tick state is read from the box's label at the moment of the click, not from the record,
    // which keeps the state the row was built with.
    checkBox->setMouseClickFunction([cb, uid, box] {
        if (cb) cb(uid, box->currentLabel() == MFSDialog::CHECKBOX_CHECKED_LABEL);
    });
}

// -- the dialog --------------------------------------------------------------

MFSDialog::MFSDialog() {
    declareMember("btn_all_friend", btn_all_friend);
    declareMember("btn_likeGame_friend", btn_likeGame_friend);
    declareMember("btn_kalith_friend", btn_kalith_friend);
    declareMember("list", list);
    declareMember("resultlist", resultlist);
    declareMember("scrollGroup1", scrollGroup1);
    declareMember("scrollGroup2", scrollGroup2);
    declareMember("selectAllContainer", selectAllContainer);
    declareMember("selectAllTxt", selectAllTxt);
    declareMember("selectAllEmptyContainer", selectAllEmptyContainer);
    declareMember("light", light);
    declareMember("searchText", searchText);
    declareMember("btn_ok", btn_ok);
    declareMember("addition_text", addition_text);
    declareMember("mcMFSDescLayOut", mcMFSDescLayOut);
    declareMember("headerTitleLayOut", headerTitleLayOut);
    declareMember("imageContainer", imageContainer);
    declareMember("progressBar", progressBar);
    declareMember("selectDescTxt", selectDescTxt);
    declareMember("selectDescTxt_EmptyCoatainer", selectDescTxt_EmptyCoatainer);
}

// Drops the request listeners first, while the rest of the dialog's members still exist.
MFSDialog::~MFSDialog() { m_requestConns.clear(); }

void MFSDialog::layOut(platform::DisplayObject* o) { norvo2::QuiUtil::doLayoutOf(o); }

void MFSDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (imageContainer) imageContainer->gotoAndStop(1);
    if (selectAllContainer)
        selectAllBox = std::dynamic_pointer_cast<QCommonToggleButton>(selectAllContainer->getChildByName("box"));
    std::vector<std::shared_ptr<norvo2::QSelectableButton>> tabs;
    // Missing tabs are left out, so the group never holds a null button.
    for (auto* t : {&btn_all_friend, &btn_likeGame_friend, &btn_kalith_friend})
        if (*t) tabs.push_back(*t);
    m_tabGroup = std::make_unique<norvo2::TabGroup>(tabs);
    selectTab(0);
    // Taken once here; the progress bar and the selection text both use it as their total, and 0
    // stands for no social network as well as for no friends.
    m_allFriendNumber = engine::GlobalEngine::socialNetwork
                            ? static_cast<int>(engine::GlobalEngine::socialNetwork->getFriendUsers().size())
                            : 0;
    if (btn_all_friend) btn_all_friend->setText(QLoc::t(DIALOGS, "MFS_AllFriends"));
    if (btn_likeGame_friend) btn_likeGame_friend->setText(QLoc::t(DIALOGS, "MFS_LikeGame"));
    if (btn_kalith_friend) btn_kalith_friend->setText(QLoc::t(DIALOGS, "MFS_KalithFriends"));
    if (selectAllTxt) selectAllTxt->setText(QLoc::t(DIALOGS, "MFS_SelectAll"));
    if (btn_ok) btn_ok->setText(QLoc::t(DIALOGS, "MFS_Send"));
    if (searchText) {
        searchText->setType(platform::TextFieldType::INPUT);
        searchText->setText(QLoc::t(DIALOGS, "MFS_Search"));
        m_conns += searchText->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                                [this](platform::Event&) { onSearchFocus(true); });
        m_conns += searchText->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            auto& k = static_cast<platform::KeyboardEvent&>(e);
            onSearchKey(k.charCode, k.keyCode);
        });
    }
    // A press anywhere else on the dialog takes the focus off the search.
    m_conns += addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        // A press on the search field also reaches this listener, so the target test keeps it from
        // undoing the focus it has just set.
        if (m_searchFocused && e.target() != searchText.get()) onSearchFocus(false);
    });
    refreshSelectDesc();
    for (size_t i = 0; i < 3; ++i) {
        norvo2::QSelectableButton* t = i == 0   ? btn_all_friend.get()
                                       : i == 1 ? btn_likeGame_friend.get()
                                                : btn_kalith_friend.get();
        if (!t) continue;
        m_conns +=
            t->addEventListener(norvo2::QButtonEvent::RELEASE, [this, i](platform::Event&) { onTabReleased(i); });
        // Tabs stay hidden and disabled until onFriendGroups() has a group for them; a tab without
        // a group never appears.
        t->setEnabled(false);
        t->setVisible(false);
    }
    if (selectAllBox) selectAllBox->setMouseClickFunction([this] { onSelectAll(); });
    if (btn_ok) {
        btn_ok->setMouseClickFunction([this] { onSend(); });
        btn_ok->setEnabled(false);
    }
    if (progressBar) {
        // The bar starts at one percent of its width, the same floor that refreshProgress() keeps
        // during the tween.
        if (auto mask = progressBar->getChildByName("progressMask")) mask->setWidth(PROGRESS_MASK_WIDTH * 0.01);
    }
    if (scrollGroup1) scrollGroup1->setVisible(false);
    if (scrollGroup2) scrollGroup2->setVisible(false);
    layOut(selectAllEmptyContainer.get());
}

void MFSDialog::selectTab(int index) {
    if (!m_tabGroup) return;
    m_tabGroup->selectTab(index == 0 ? btn_all_friend.get() : btn_likeGame_friend.get());
}

bool MFSDialog::knows(const std::string& uid) const {
    auto& sn = engine::GlobalEngine::socialNetwork;
    return !uid.empty() && sn && sn->getFriendById(uid) != nullptr;
}

// An unknown uid still gives a usable record that carries the uid and empty texts.
SocialNetworkUser MFSDialog::userOf(const std::string& uid) const {
    auto& sn = engine::GlobalEngine::socialNetwork;
    auto u = sn ? sn->getFriendById(uid) : nullptr;
    return u ? SocialNetworkUser::from(*u) : SocialNetworkUser{uid, "", "", "", ""};
}

std::string MFSDialog::nameOf(const std::string& uid) const {
    auto& sn = engine::GlobalEngine::socialNetwork;
    auto u = sn ? sn->getFriendById(uid) : nullptr;
    return u ? u->name : std::string();
}

// Everything after the type branches depends on them: refreshProgress() counts friends under
// m_prefix, and the friend list is requested for m_request_type. The counter name set here also
// decides how countEvent() arranges its arguments.
void MFSDialog::setData(const Data& data) {
    m_messageType = data.type;
    m_messageItem = data.item;
    m_openFrom = data.source;
    m_counter_source = m_openFrom;
    _defaultUids = data.defaultIds;
    for (const auto& id : data.preferredIds) {
        _preferred.insert(id);
        _highlighted.insert(id);
    }

    std::string titleKey, descKey, title, desc;
    int frame = 1;
    // May be a null node when the message names no configured item, which is why the branches test
    // it before reading texts.
    const auto item = GameConfig::getGameItemInfoByName(m_messageItem);
    if (m_messageType == MFSRequests::NEIGHBOR) {
        m_prefix = MFSManager::TIME_LIMIT_FLAG_PREFIX_0;
        m_request_type = "invite";
        m_counter_func = "invite_friend";
        title = QLoc::t(DIALOGS, "UI_Dialog_MFS_addFriend_Title");
        desc = QLoc::t(DIALOGS, "UI_Dialog_MFS_addFriend_Desc");
    } else if (m_messageType == MFSRequests::GAMEITEM) {
        const bool fid = m_messageItem == "friend_in_dirt";
        m_prefix = fid ? MFSManager::TIME_LIMIT_FLAG_PREFIX_1 : MFSManager::TIME_LIMIT_FLAG_PREFIX_0;
        m_request_type = "gift";
        m_counter_func = "ask_for_gift";
        if (item && std::string(item.attribute("type").value()) == "friend_in_dirt") frame = 2;
        if (item) {
            title = QLoc::t(DIALOGS, item.attribute("textAskMFSTitle").value());
            desc = QLoc::t(DIALOGS, item.attribute("textAskMFSDesc").value());
        }
    } else if (m_messageType == MFSRequests::GIFT) {
        const bool mystery = m_messageItem == "mystery_gift";
        m_prefix = mystery ? MFSManager::TIME_LIMIT_FLAG_PREFIX_1 : MFSManager::TIME_LIMIT_FLAG_PREFIX_0;
        m_request_type = "gift";
        m_counter_func = mystery ? "mystery_gift" : "send_gift";
        frame = mystery ? 3 : 1;
        // Gift texts may come from the item's configuration. If the attribute is absent or its
        // translation is empty, the general gift title or description is used, each decided on its
        // own.
        const std::string t = item ? item.attribute("textGiftMFSTitle").value() : "";
        const std::string d = item ? item.attribute("textGiftMFSDesc").value() : "";
        title = t.empty() ? "" : QLoc::t(DIALOGS, t);
        desc = d.empty() ? "" : QLoc::t(DIALOGS, d);
        if (title.empty()) title = QLoc::t(DIALOGS, "UI_Dialog_MFS_sendGift_Title");
        if (desc.empty()) desc = QLoc::t(DIALOGS, "UI_Dialog_MFS_sendGift_Desc");
    }
    if (imageContainer) imageContainer->gotoAndStop(frame);
    if (titleTxt) titleTxt->setText(title);
    if (addition_text) addition_text->setText(desc);
    layOut(headerTitleLayOut.get());
    layOut(mcMFSDescLayOut.get());
    refreshProgress();
    if (selectAllBox) selectAllBox->setUntoggled();
    refreshSelectDesc();
    // Both lists are emptied and set up again as single columns before rows arrive, and start at
    // their first row.
    for (auto* l : {list.get(), resultlist.get()}) {
        if (!l) continue;
        l->clear();
        l->init();
        l->displayVertically();
        l->setSize(1, l == list.get() ? numRowsOfList() : numRowsOfResultList());
        l->setCurrentIndex(0);
    }
    if (auto* bar = dynamic_cast<norvo2::BaseScrollBar*>(scrollGroup1.get()); bar && list)
        list->setScrollBar(std::static_pointer_cast<norvo2::BaseScrollBar>(scrollGroup1));
    if (auto* bar = dynamic_cast<norvo2::BaseScrollBar*>(scrollGroup2.get()); bar && resultlist)
        resultlist->setScrollBar(std::static_pointer_cast<norvo2::BaseScrollBar>(scrollGroup2));
    // The answer may come after the dialog is gone. The closure holds only a weak handle, so it
    // does not prolong the dialog's life, and it tests that handle before using `this`.
    std::weak_ptr<bool> alive = m_alive;
    FriendListBuf::getInstance().requestFriendList(m_request_type, [this, alive](const FriendListBuf::Answer& a) {
        if (!alive.expired()) onFriendGroups(a);
    });
}

// Gives an empty list for an index out of range and for a tab whose group has not arrived.
std::vector<std::string> MFSDialog::groupIdsOfTab(size_t tab) const {
    if (tab >= 3) return {};
    auto it = _filterMappings.find(TAB_NAMES[tab]);
    return it == _filterMappings.end() ? std::vector<std::string>{} : it->second;
}

void MFSDialog::onFriendGroups(const FriendListBuf::Answer& groups) {
    _filterMappings.clear();
    m_user_order_dict.clear();
    norvo2::QSelectableButton* tabs[] = {btn_all_friend.get(), btn_likeGame_friend.get(), btn_kalith_friend.get()};
    // Groups are matched to tabs by position, not by name; the name only picks the label. Groups
    // beyond the third are ignored.
    for (size_t i = 0; i < groups.size() && i < 3; ++i) {
        _filterMappings[TAB_NAMES[i]] = groups[i].qids;
        if (auto* t = tabs[i]) {
            const std::string key = tabLabelKey(groups[i].name);
            t->setText(key.empty() ? "" : QLoc::t(DIALOGS, key));
            t->setVisible(true);
            t->setEnabled(true);
        }
        auto& order = m_user_order_dict[TAB_NAMES[i]];
        // emplace() keeps the first position if an id occurs twice, so the ids A, B, A give A 0
        // and B 1. sortCandidates() reads these positions.
        for (size_t k = 0; k < groups[i].qids.size(); ++k) order.emplace(groups[i].qids[k], static_cast<int>(k));
    }
    _currentFilter = groupIdsOfTab(0);
    m_friend_list_loaded = true;
    m_sorting_tab_btn_name = TAB_NAMES[0];
    // The exclusions have to be known before the first rebuild, which filters by them.
    computeExclusion();
    rebuildLists();
    // Default friends start out chosen. rebuildLists() has just listed them as candidates, so each
    // one's row is taken out there before it is added to the chosen list. Ids the social network
    // does not know, or that are already selected, are skipped, which also takes care of
    // duplicates.
    for (const auto& id : _defaultUids) {
        if (!knows(id) || _selected.count(id)) continue;
        auto& items = list->m_items;
        items.erase(std::remove_if(items.begin(), items.end(), [&](auto& e) { return uidOf(*e) == id; }), items.end());
        _selected.insert(id);
        m_selectedOrder.push_back(id);
        addChosenRow(id);
    }
    if (list) list->setSize(1, numRowsOfList());
    if (resultlist) resultlist->setSize(1, numRowsOfResultList());
    refreshScrollBars();
    updateInviteButtonEnabled();
}

// Collects the friends who may not receive a request under the current prefix. The set is a
// snapshot, so it has to be computed again when eligibility may have changed, as after a cancelled
// request.
void MFSDialog::computeExclusion() {
    m_excluded.clear();
    auto& sn = engine::GlobalEngine::socialNetwork;
    if (!sn) return;
    auto& mfs = MFSManager::getInstance();
    for (const auto& u : sn->getFriendUsers())
        if (!mfs.isFriendEligibleForRequest(u.uid(), m_prefix)) m_excluded.insert(u.uid());
}

void MFSDialog::addCandidateRow(const std::string& uid, bool atFront) {
    MFSListItemData record;
    record.user = userOf(uid);
    record.checked = false;
    record.preferred = _preferred.count(uid) > 0;
    record.highlighted = _highlighted.count(uid) > 0;
    std::weak_ptr<bool> alive = m_alive;
    record.callback = [this, alive](const std::string& id, bool ticked) {
        if (!alive.expired()) onRowTicked(id, ticked);
    };
    // The row's clip is made only when the list asks for it, from the copied record. The uid
    // passed beside it lets the lists be searched without building any clip.
    auto entry = std::make_shared<norvo2::ListItem>(
        [record]() -> std::shared_ptr<platform::DisplayObject> { return MFSListItem::make(record); }, uid);
    auto& items = list->m_items;
    if (atFront)
        items.insert(items.begin(), entry);
    else
        items.push_back(entry);
}

// The counterpart of addCandidateRow(): the record starts ticked, so a click on its box reports an
// untick and onRowTicked() moves the friend back. It adds the row only; the caller keeps _selected
// and m_selectedOrder in step.
void MFSDialog::addChosenRow(const std::string& uid) {
    MFSListItemData record;
    record.user = userOf(uid);
    record.checked = true;
    std::weak_ptr<bool> alive = m_alive;
    record.callback = [this, alive](const std::string& id, bool ticked) {
        if (!alive.expired()) onRowTicked(id, ticked);
    };
    resultlist->addItemLazy(
        [record]() -> std::shared_ptr<platform::DisplayObject> { return MFSListItem::make(record); }, uid);
}

// Builds both lists anew from the id sets. Candidates are the current tab's ids less those
// excluded, sent, selected or unknown, and less names without the search text; an empty search
// lets every name through. The chosen list ignores tab and search, so a choice survives a change
// of either.
void MFSDialog::rebuildLists(const std::string& search) {
    if (!list || !resultlist) return;
    list->clear();
    const std::string needle = lowered(search);
    for (const auto& id : _currentFilter) {
        if (m_excluded.count(id) || m_sent.count(id) || _selected.count(id) || !knows(id)) continue;
        if (!needle.empty() && lowered(nameOf(id)).find(needle) == std::string::npos) continue;
        // Preferred friends are put in front one at a time, which reverses them: A, B, C, D with B
        // and D preferred comes out as D, B, A, C until sortCandidates() restores the group order
        // within them.
        addCandidateRow(id, _preferred.count(id) > 0);
    }
    list->setSize(1, numRowsOfList());
    resultlist->clear();
    for (const auto& id : m_selectedOrder)
        if (knows(id) && !m_sent.count(id)) addChosenRow(id);
    resultlist->setSize(1, numRowsOfResultList());
}

std::vector<std::string> MFSDialog::candidateIds() const {
    std::vector<std::string> out;
    if (list)
        for (auto& e : list->m_items) out.push_back(uidOf(*e));
    return out;
}

std::vector<std::string> MFSDialog::chosenIds() const {
    std::vector<std::string> out;
    if (resultlist)
        for (auto& e : resultlist->m_items) out.push_back(uidOf(*e));
    return out;
}

void MFSDialog::onRowTicked(const std::string& uid, bool ticked) {
    if (!list || !resultlist) return;
    // Kept as the item itself, not as an index, because the sort below may move it before the list
    // scrolls to it.
    std::shared_ptr<norvo2::ListItem> readded;
    if (ticked) {
        auto& items = list->m_items;
        items.erase(std::remove_if(items.begin(), items.end(), [&](auto& e) { return uidOf(*e) == uid; }), items.end());
        addChosenRow(uid);
        // insert() reports whether the id is new, so the sequence never holds an id twice;
        // onSend() relies on that when it cuts off a batch.
        if (_selected.insert(uid).second) m_selectedOrder.push_back(uid);
        countEvent("add");
    } else if (_selected.count(uid)) {
        auto& items = resultlist->m_items;
        items.erase(std::remove_if(items.begin(), items.end(), [&](auto& e) { return uidOf(*e) == uid; }), items.end());
        addCandidateRow(uid);
        // addCandidateRow() appends by default, so the new row is the last item at this point,
        // before the sort.
        readded = list->m_items.back();
        _selected.erase(uid);
        m_selectedOrder.erase(std::remove(m_selectedOrder.begin(), m_selectedOrder.end(), uid), m_selectedOrder.end());
        countEvent("remove");
    }
    list->setSize(1, numRowsOfList());
    resultlist->setSize(1, numRowsOfResultList());
    sortCandidates();
    refreshSelectAll();
    refreshScrollBars();
    updateInviteButtonEnabled();
    if (ticked) {
        const int shown = numRowsOfResultList();
        const int n = static_cast<int>(resultlist->m_items.size());
        // Scrolls so that the newly added last row is in view: with 12 chosen and 8 rows shown,
        // the first visible index is 4.
        if (n > shown) resultlist->setCurrentIndex(n - shown);
    } else if (readded) {
        list->seekToItemByListItem(readded);
    }
}

// Orders candidates with preferred friends first, then by position in the active tab's group. With
// A, B, C, D and only D preferred, the result is D, A, B, C. An id missing from the group counts
// as position 0.
void MFSDialog::sortCandidates() {
    if (!list) return;
    const auto& order = m_user_order_dict[m_sorting_tab_btn_name];
    auto pos = [&](const std::string& id) {
        auto it = order.find(id);
        return it == order.end() ? 0 : it->second;
    };
    list->sort([&](const norvo2::ListItem& a, const norvo2::ListItem& b) {
        const std::string ia = uidOf(a), ib = uidOf(b);
        const bool pa = _preferred.count(ia) > 0, pb = _preferred.count(ib) > 0;
        // The comparator is three-way: negative puts a first, positive puts b first, zero ranks
        // them equal.
        if (pa != pb) return pa ? -1 : 1;
        return pos(ia) - pos(ib);
    });
}

// Derives the box from the lists instead of trusting its last click: it is ticked only when
// someone is chosen and no candidate is left. Each call also sends a counter event, "i" for all
// and "o" otherwise. The light plays only while not everyone is chosen.
void MFSDialog::refreshSelectAll() {
    const bool all = resultlist && list && !resultlist->m_items.empty() && list->m_items.empty();
    if (selectAllBox) {
        if (all)
            selectAllBox->setToggled();
        else
            selectAllBox->setUntoggled();
    }
    countEvent("select_all", all ? "i" : "o");
    if (light) {
        if (all)
            light->stop();
        else
            light->play();
        light->setVisible(!all);
    }
}

void MFSDialog::refreshScrollBars() {
    if (scrollGroup1 && list) scrollGroup1->setVisible(static_cast<int>(list->m_items.size()) > numRowsOfList());
    if (scrollGroup2 && resultlist)
        scrollGroup2->setVisible(static_cast<int>(resultlist->m_items.size()) > numRowsOfResultList());
}

void MFSDialog::updateInviteButtonEnabled() {
    if (btn_ok) btn_ok->setEnabled(resultlist && !resultlist->m_items.empty());
}

// Counts the friends who are not eligible under the prefix and moves the bar to their share of all
// friends: 30 of 120 gives a quarter of the full width. The text follows when the tween ends,
// through done().
void MFSDialog::refreshProgress() {
    m_sentCount = 0;
    auto& sn = engine::GlobalEngine::socialNetwork;
    if (sn && !m_prefix.empty()) {
        auto& mfs = MFSManager::getInstance();
        for (const auto& u : sn->getFriendUsers())
            if (!mfs.isFriendEligibleForRequest(u.uid(), m_prefix)) ++m_sentCount;
    }
    auto mask = progressBar ? progressBar->getChildByName("progressMask") : nullptr;
    const double to = m_allFriendNumber > 0 ? PROGRESS_MASK_WIDTH * m_sentCount / m_allFriendNumber : 0;
    std::weak_ptr<bool> alive = m_alive;
    auto done = [this, alive] {
        if (!alive.expired()) refreshSelectDesc();
    };
    // Without a bar or without friends there is nothing to animate, so the text is refreshed at
    // once. m_allFriendNumber is thus above zero for the tween.
    if (!mask || m_allFriendNumber <= 0) {
        done();
        return;
    }
    std::weak_ptr<platform::DisplayObject> weak = mask;
    // The tween reads and writes the mask through a weak pointer, so these functions do nothing
    // once the mask is gone. Writes are held at one percent of the full width or more, even when
    // the target is 0.
    auto accessor = platform::TweenAccessor::functions(
        [weak] {
            auto m = weak.lock();
            return m ? m->width() : 0.0;
        },
        [weak](double v) {
            if (auto m = weak.lock()) m->setWidth(std::max(v, PROGRESS_MASK_WIDTH * 0.01));
        },
        mask.get(), "width");
    platform::TweenVars vars;
    vars.onComplete = done;
    platform::Tween::to(platform::TweenTarget(mask), 0.5, {platform::TweenProp{accessor, to}}, vars);
}

void MFSDialog::refreshSelectDesc() {
    if (!selectDescTxt) return;
    // The total also selects the form of the word for "friend", so the translation can tell one
    // from many.
    selectDescTxt->setText(QLoc::t(DIALOGS, "MFS_SelectionTip",
                                   {{"selected", m_sentCount},
                                    {"all", m_allFriendNumber},
                                    {"friend", QLoc::tk(DIALOGS, "Friend", "", m_allFriendNumber)}}));
    // Longer texts (Japanese) would run past the panel's edge.
    norvo2::QuiUtil::shrinkFontToHSize(*selectDescTxt);
    layOut(selectDescTxt_EmptyCoatainer.get());
}

// The press is counted even if the tab has no group yet, but the lists then stay as they are. The
// index must be below 3, which the listeners set in initDisplay() keep to.
void MFSDialog::onTabReleased(size_t tab) {
    countEvent("tab", TAB_NAMES[tab]);
    if (!_filterMappings.count(TAB_NAMES[tab])) return;
    _currentFilter = groupIdsOfTab(tab);
    rebuildLists();
    refreshSelectAll();
    refreshScrollBars();
    // Must be set before sortCandidates(), which looks up the positions under this name.
    m_sorting_tab_btn_name = TAB_NAMES[tab];
    sortCandidates();
}

void MFSDialog::onSelectAll() {
    // Before the groups arrive there are no ids to choose from, so the press is only logged.
    if (!m_friend_list_loaded) {
        WebDebug::jslog(WebDebug::Json::array({"MFSDialog.onSelectAll", "pressed before list loaded"}));
        return;
    }
    if (!list || !resultlist) return;
    if (selectAllBox && selectAllBox->isToggled()) {
        list->clear();
        for (const auto& id : _currentFilter) {
            // The same four tests as in rebuildLists(), so an id that could not be a candidate
            // cannot be chosen this way either.
            if (m_excluded.count(id) || m_sent.count(id) || _selected.count(id) || !knows(id)) continue;
            _selected.insert(id);
            m_selectedOrder.push_back(id);
            addChosenRow(id);
        }
        list->setSize(1, numRowsOfList());
        resultlist->setSize(1, numRowsOfResultList());
    } else {
        // Unticking drops the whole choice, including friends picked on other tabs; the rebuild
        // then lists again those who belong to the current tab.
        _selected.clear();
        m_selectedOrder.clear();
        rebuildLists();
    }
    updateInviteButtonEnabled();
    refreshScrollBars();
    // Comes last because it reads both lists: if there was nobody to choose, the chosen list is
    // still empty and the box goes back to unticked.
    refreshSelectAll();
}

void MFSDialog::onSearchFocus(bool in) {
    if (!searchText) return;
    m_searchFocused = in;
    if (in) {
        // The field shows a prompt while unfocused, so taking the focus empties it and losing it
        // puts the prompt back.
        searchText->setText("");
        if (auto* st = searchText->stage()) st->setFocus(searchText.get());
    } else {
        searchText->setText(QLoc::t(DIALOGS, "MFS_Search"));
        // The stage's focus is cleared only if the search still holds it, so a focus that has
        // already moved elsewhere is left alone.
        if (auto* st = searchText->stage(); st && st->focus() == searchText.get()) st->setFocus(nullptr);
    }
}

void MFSDialog::onSearchKey(uint32_t charCode, uint32_t keyCode) {
    // Keys count only while the search has the focus; otherwise the prompt itself would be edited
    // and used as a search.
    if (!searchText || !m_searchFocused) return;
    std::string t = searchText->text();
    if (keyCode == platform::Keyboard::BACKSPACE)
        popCodePoint(t);
    else if (charCode >= 0x20 && charCode != 0x7F)
        appendCodePoint(t, charCode);
    else
        return;
    searchText->setText(t);
    onSearchEdited();
}

void MFSDialog::onSearchEdited() {
    countEvent("search");
    rebuildLists(searchText ? searchText->text() : "");
    refreshScrollBars();
}

void MFSDialog::onSend() {
    countEvent("send", m_counter_source);
    std::vector<std::string> batch;
    for (const auto& id : m_selectedOrder) {
        // Takes the earliest picks up to MAX_SEND; the rest stay selected for another send. If the
        // limit were 3, the picks A to E would send A, B, C and keep D, E.
        if (static_cast<int>(batch.size()) >= MAX_SEND) break;
        batch.push_back(id);
    }
    if (batch.empty()) return;
    // The batch is exactly the front of the sequence, so cutting off its length removes the same
    // ids.
    m_selectedOrder.erase(m_selectedOrder.begin(), m_selectedOrder.begin() + static_cast<long>(batch.size()));
    for (const auto& id : batch) {
        _selected.erase(id);
        // Marked as sent before the request goes out, so rebuilds triggered by its events do not
        // offer these friends again.
        m_sent.insert(id);
    }
    // Stays disabled until onRequestSending() or onRequestCancelled() checks whether friends are
    // still chosen.
    if (btn_ok) btn_ok->setEnabled(false);
    const std::string tab = m_tabGroup && m_tabGroup->selectedTab() == btn_all_friend ? TAB_ALL : TAB_LIKE_GAME;
    std::shared_ptr<RequestBase> request;
    if (m_messageType == MFSRequests::NEIGHBOR) {
        request = std::make_shared<NeighborRequest>(m_openFrom);
        StatsTrackingManager::instance().fireInvitePixels();
    } else if (m_messageType == MFSRequests::GAMEITEM) {
        request = MFSRequests::item(m_messageItem, m_openFrom, tab);
    } else {
        request = MFSRequests::gift(m_messageItem, m_openFrom, tab);
    }
    // Keeps a strong reference while the request is under way, and keeps it once even if the same
    // object is handed back for a second send.
    if (std::find(m_requests.begin(), m_requests.end(), request) == m_requests.end()) m_requests.push_back(request);
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<RequestBase> weak = request;
    // Builds a listener for one of the three handlers. It holds the request weakly, since a strong
    // reference stored in the request's own listeners would keep it alive forever, and calls the
    // handler only if both dialog and request still exist.
    auto on = [this, alive, weak](void (MFSDialog::*fn)(const std::shared_ptr<RequestBase>&)) {
        return [this, alive, weak, fn](platform::Event&) {
            auto r = weak.lock();
            if (!alive.expired() && r) (this->*fn)(r);
        };
    };
    auto& conns = m_requestConns[request.get()];
    conns += request->addEventListener(RequestEvent::REQUEST_SENDING, on(&MFSDialog::onRequestSending));
    conns += request->addEventListener(RequestEvent::REQUEST_CANCELLED, on(&MFSDialog::onRequestCancelled));
    conns += request->addEventListener(RequestEvent::REQUEST_SENT, on(&MFSDialog::onRequestSent));
    // Called last, with the listeners already in place, so events raised during the call itself
    // are not missed.
    MFSManager::getInstance().sendRequest(request, batch, m_prefix);
}

void MFSDialog::onRequestSending(const std::shared_ptr<RequestBase>&) {
    // The bar, the lists and the button are all worked out again here, because onSend() changed
    // only the id sets and disabled the button.
    refreshProgress();
    rebuildLists();
    refreshScrollBars();
    updateInviteButtonEnabled();
    // Goes up here and down only on a cancel, so it stays above zero after a request has been
    // sent; close() reads it to name its counter event.
    ++m_numRequestsSending;
}

// Drops the listeners and the strong reference together, so no entry stays behind under the
// address of a freed request. The listener's own locked pointer keeps `r` valid until the handler
// returns.
void MFSDialog::forgetRequest(const std::shared_ptr<RequestBase>& r) {
    m_requestConns.erase(r.get());
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), r), m_requests.end());
}

void MFSDialog::onRequestCancelled(const std::shared_ptr<RequestBase>& r) {
    forgetRequest(r);
    // The friends come back as candidates, not as chosen, because onSend() has already taken them
    // out of the selection. This and the new exclusions must precede the rebuild, which filters by
    // both.
    for (const auto& id : r->recipients()) m_sent.erase(id);
    computeExclusion();
    rebuildLists();
    refreshScrollBars();
    refreshProgress();
    updateInviteButtonEnabled();
    refreshSelectAll();
    --m_numRequestsSending;
}

void MFSDialog::onRequestSent(const std::shared_ptr<RequestBase>& r) {
    forgetRequest(r);
    // Closes by itself only when nothing is left to do: no candidate, nobody chosen and no other
    // request pending. That is why the request is forgotten first.
    if (list && resultlist && list->m_items.empty() && resultlist->m_items.empty() && m_requests.empty()) close();
}

void MFSDialog::countEvent(const std::string& action, const std::string& detail, bool withExtra) {
    // Until setData() has set a counter name there is nothing to count under.
    if (m_counter_func == "unknown") return;
    // Invitations place action and detail directly after the counter name, and can add the number
    // of default friends. The other kinds put the item word in between and ignore withExtra.
    if (m_counter_func == "invite_friend") {
        DialogCount::count("ui", "dialog", m_counter_func, action, detail,
                           withExtra ? std::to_string(_defaultUids.size()) : "");
        return;
    }
    // Stays empty for items outside these cases. The energy test matches any name containing
    // "energy", while the treasures must match exactly.
    std::string word;
    if (m_messageItem.find("energy") != std::string::npos)
        word = "energy";
    else if (m_messageItem == "treasure1")
        word = "emerald";
    else if (m_messageItem == "treasure2")
        word = "sapphire";
    DialogCount::count("ui", "dialog", m_counter_func, word, action, detail);
}

void MFSDialog::show() {
    DialogUtil::slideDownAndShow(getDisplayObject(), platform::Point{DEST_X, DEST_Y});
    countEvent("show", m_counter_source, true);
}

void MFSDialog::close() {
    // Both the user and onRequestSent() can lead here; the flag is set before the base call, so a
    // repeated or nested close does nothing.
    if (m_closed) return;
    m_closed = true;
    QBaseDialog::close();
    const bool logic = m_numRequestsSending > 0;
    // From here on no request event reaches the dialog, although it is still sliding out. The
    // requests themselves are not cancelled, only released.
    m_requestConns.clear();
    m_requests.clear();
    DialogUtil::slideUpAndClose(getDisplayObject(), 0.5, -UI::SIZE_NORMAL.y);
    countEvent(logic ? "closed_logic" : "close", m_counter_source, true);
}

}  // namespace qrx
