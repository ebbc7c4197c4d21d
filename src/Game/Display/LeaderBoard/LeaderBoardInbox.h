#pragma once
#include <memory>

namespace qrx {

/// What the message-centre button needs of the inbox: its waiting count and
/// opening it; by default the message centre (InboxManager).
class LeaderBoardInbox {
public:
    virtual ~LeaderBoardInbox() = default;
    virtual int count() const;
    virtual void show();
    /// The inbox in use.
    static LeaderBoardInbox& current();
    static void install(std::shared_ptr<LeaderBoardInbox> inbox);
};

}  // namespace qrx
