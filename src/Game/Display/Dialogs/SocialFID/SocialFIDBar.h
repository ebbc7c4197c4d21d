#pragma once
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform
namespace norvo2 {
class GridSkipList;
class QButton;
}  // namespace norvo2
namespace engine {
class SocialNetworkUser;
}

namespace qrx {

/// One friend of the friends-in-dirt bar: accepted (the friend's help is
/// held), unsent (can be asked now) or pending (asked within the cooldown).
class SocialFIDItem : public norvo2::EmptyContainer {
public:
    static constexpr const char* STATE_ACCEPTED = "state_accepted";
    static constexpr const char* STATE_UNSENT = "state_unsent";
    static constexpr const char* STATE_PENDING = "state_pending";

    SocialFIDItem();
    bool isOpen() const override { return true; }
    void init(const std::shared_ptr<engine::SocialNetworkUser>& user, const std::string& state,
              const std::string& npcId = "");
    const std::string& uid() const { return m_uid; }
    const std::string& state() const { return m_state; }

    std::shared_ptr<platform::TextField> txtName;
    std::shared_ptr<platform::DisplayObjectContainer> userPic;
    std::shared_ptr<norvo2::QButton> btnAsk;
    std::shared_ptr<platform::DisplayObject> getItMc;
    std::shared_ptr<platform::MovieClip> back;

private:
    void onClick();
    std::string m_uid, m_state;
    platform::ConnectionBag m_conns;
};

/// The side bar beside the power-up selection: the friends who will hide in
/// the next round's dirt (configured non-players first, then friends whose
/// help is held) and those who can be asked, with an Ask button.
class SocialFIDBar : public norvo2::QBaseDialog {
public:
    static constexpr double SHOW_X = 10, SHOW_Y = 108;

    SocialFIDBar();
    void initDisplay() override;
    void show() override;
    void hide() override;
    /// The non-players then the accepted friends, at most the per-round limit.
    std::vector<std::string> getFriendUidsCanHelp() const;
    /// Rebuilds the four lists and the entries.
    void initFriendList();

    const std::vector<std::string>& npcIds() const { return m_npcs; }
    const std::vector<std::string>& acceptedIds() const { return m_accepted; }
    const std::vector<std::string>& unsentIds() const { return m_unsent; }
    const std::vector<std::string>& pendingIds() const { return m_pending; }

    std::shared_ptr<platform::TextField> descTxt1, descTxt2;
    std::shared_ptr<platform::DisplayObject> descLayout, desc2Layout;
    std::shared_ptr<norvo2::QButton> btn, btnUp, btnDown;
    std::shared_ptr<norvo2::GridSkipList> list;

private:
    void listen(bool on);
    std::vector<std::string> m_npcs, m_accepted, m_unsent, m_pending;
    platform::ConnectionBag m_conns, m_changeConns;
};

}  // namespace qrx
