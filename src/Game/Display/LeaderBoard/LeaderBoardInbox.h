#pragma once
#include <memory>

namespace qrx {

/// What the message-centre button needs of the inbox: its waiting count and
/// opening it. Until the message centre exists the stand-in counts 0 and
/// opens nothing (and says so once in the log).
class LeaderBoardInbox {
public:
    virtual ~LeaderBoardInbox() = default;
    virtual int count() const;
    virtual void show();
    /// The inbox in use; a stand-in until one is installed.
    static LeaderBoardInbox& current();
    static void install(std::shared_ptr<LeaderBoardInbox> inbox);
};

}  // namespace qrx
